#include "table/TableFit.h"

#include "rules/Cards.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TableFit {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

bool FansSideways(const cGames& games) {
    const int32_t order = games.HomePileOrder();
    return order == 2 || order == 3;
}

QRectF Place(const cGames& games, int cell, int pile, int pos) {
    return QRectF(games.GetCardCordX(cell, pile, pos, 0), games.GetCardCordY(cell, pile, pos, 0), CardWidth,
                  CardHeight);
}

// Every place of the game where a card may lie at rest before it is moved: the first place of
// every pile of every area, the far end of a deep stock or waste, and a foundation's last card.
std::vector<QRectF> Places(const cGames& games) {
    std::vector<QRectF> places;
    for (const int cell : {Area::Home, Area::Stock, Area::Waste, Area::Goal, Area::Res}) {
        for (int pile = 0; pile < games.Piles(cell); ++pile) {
            places.push_back(Place(games, cell, pile, 0));
            if (cell == Area::Stock || cell == Area::Waste) {
                places.push_back(Place(games, cell, pile, std::max(0, games.TotalCards() - 1)));
            } else if (cell == Area::Goal) {
                places.push_back(Place(games, cell, pile, 12));
            }
        }
    }
    return places;
}

// The coordinate the pile's last card must stay clear of: the nearest place in the pile's way.
double NextPlace(const std::vector<QRectF>& places, const QRectF& first, bool sideways) {
    double limit = kNoLimit;
    for (const QRectF& place : places) {
        if (sideways) {
            if (place.top() < first.bottom() && place.bottom() > first.top() && place.left() > first.left()) {
                limit = std::min(limit, place.left() - Gap);
            }
        } else if (place.left() < first.right() && place.right() > first.left() &&
                   place.top() > first.top()) {
            limit = std::min(limit, place.top() - Gap);
        }
    }
    return limit;
}

std::vector<PileRoom> Rooms(const cGames& games, double visibleEnd) {
    const std::vector<QRectF> places = Places(games);
    const bool sideways = FansSideways(games);
    std::vector<PileRoom> rooms;
    for (int pile = 0; pile < games.Piles(Area::Home); ++pile) {
        const QRectF first = Place(games, Area::Home, pile, 0);
        PileRoom room;
        room.start = first.topLeft();
        room.sideways = sideways;
        room.limit = std::min(NextPlace(places, first, sideways), visibleEnd);
        rooms.push_back(room);
    }
    return rooms;
}

struct Steps {
    double down = 0;
    double up = 0;
};

} // namespace

QRectF GameArea(const cGames& games) {
    QRectF area;
    for (const QRectF& place : Places(games)) {
        area = area.isNull() ? place : area.united(place);
    }
    const int posWidth = games.Def(Area::Home).PosWidth;
    for (const PileRoom& room : Rooms(games, kNoLimit)) {
        const double length = (room.sideways ? CardWidth : CardHeight) + RunSteps * std::max(0, posWidth);
        const double startAt = room.sideways ? room.start.x() : room.start.y();
        const double end = std::max(startAt, std::min(startAt + length, room.limit));
        const QRectF grown = room.sideways ? QRectF(room.start, QPointF(end, room.start.y() + CardHeight))
                                           : QRectF(room.start, QPointF(room.start.x() + CardWidth, end));
        area = area.isNull() ? grown : area.united(grown);
    }
    if (area.isNull()) {
        return {};
    }
    return area.adjusted(-Margin, -Margin, Margin, Margin);
}

Fit FitToView(const QRectF& area, QSizeF view) {
    Fit fit;
    const double width = std::max(1.0, view.width());
    const double height = std::max(1.0, view.height());
    if (area.isEmpty()) {
        fit.visible = QRectF(0, 0, width / fit.scale, height / fit.scale);
        return fit;
    }
    fit.scale = std::max(MinScale, std::min(width / area.width(), height / area.height()));
    const double shownWidth = width / fit.scale;
    const double shownHeight = height / fit.scale;
    // Across, the game sits in the middle; down, it starts at the top, so that whatever height
    // is left over lies below the piles, where they grow.
    fit.visible = QRectF(area.center().x() - shownWidth / 2.0, area.top(), shownWidth, shownHeight);
    return fit;
}

std::vector<PileRoom> PileRooms(const cGames& games, const QRectF& visible) {
    const double end = FansSideways(games) ? visible.right() - Margin : visible.bottom() - Margin;
    return Rooms(games, end);
}

cGames::FanSteps StepsFor(const PileRoom& room, int cards, int faceDown, int posWidth) {
    const Steps spec{static_cast<double>(cGames::FaceDownStep), static_cast<double>(posWidth)};
    if (posWidth <= 0) {
        return {static_cast<int16_t>(cGames::FaceDownStep), static_cast<int16_t>(posWidth)};
    }
    // Widest: face-down cards as far apart as the game's face-up ones, face-up a quarter more.
    const Steps widest{static_cast<double>(posWidth), posWidth * 1.25};
    // Tightest that still shows a sliver of every card.
    const Steps tightest{20.0, posWidth * 0.4};

    const auto result = [](const Steps& s) {
        return cGames::FanSteps{static_cast<int16_t>(std::floor(s.down)),
                                static_cast<int16_t>(std::floor(s.up))};
    };
    if (cards <= 1) {
        return result(widest);
    }
    // The cards beneath the last one: the face-down ones lie at the bottom of a pile.
    const int down = std::clamp(faceDown, 0, cards - 1);
    const int up = cards - 1 - down;
    const double length = room.sideways ? CardWidth : CardHeight;
    const double space = room.limit - (room.sideways ? room.start.x() : room.start.y()) - length;
    const auto extent = [down, up](const Steps& s) {
        return down * s.down + up * s.up;
    };
    // Between two spacings, the widest that fits.
    const auto between = [&](const Steps& narrow, const Steps& wide) {
        const double span = extent(wide) - extent(narrow);
        const double t = span > 0 ? std::clamp((space - extent(narrow)) / span, 0.0, 1.0) : 1.0;
        return Steps{narrow.down + t * (wide.down - narrow.down), narrow.up + t * (wide.up - narrow.up)};
    };
    if (extent(widest) <= space) {
        return result(widest);
    }
    if (extent(spec) <= space) {
        return result(between(spec, widest));
    }
    return result(between(tightest, spec));
}

} // namespace TableFit
