#pragma once

#include <QString>
#include <vector>

class cData;
class cGames;

// What the deal of a game puts where, worked out from the game's definition alone (the deal
// itself lives in the engine; the help only needs the shape, which does not depend on the game
// number except where `randomPiles` says so).
struct DealPlan {
    struct Pile {
        int cards = 0;
        int faceDown = 0;
        bool operator==(const Pile&) const = default;
    };
    // One entry per tableau pile; empty when the piles' heights are left to chance.
    std::vector<Pile> piles;
    bool randomPiles = false;
    int tableauCards = 0;
    int foundationCards = 0; // placed on the foundations before anything else is dealt
    int reserveCards = 0;
    int stockCards = 0;
};
DealPlan PlanDeal(const cGames& games);

// The rules page of the game loaded in `games` (its name is the catalogue key), as HTML for a
// rich-text browser. Everything the page says is derived from the definition, so a change to a
// game's values changes its page with it.
QString RulesPage(const cGames& games, const cData& data);

// The help's front page: every game of the catalogue, linked to its rules page, under its kind
// ("Standard", "Original") and again under its deck.
QString ContentsPage(const cData& data);

// The link a help page uses for a game's rules page, and its reverse (0 for anything else).
QString RulesLink(int gameId);
int GameIdFromLink(const QString& link);
