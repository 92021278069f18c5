#include "table/GamePreviews.h"

#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// Keeps the last place of every card and marker, in the order the cards were last laid down.
class DealRecorder : public EngineView {
public:
    explicit DealRecorder(const cGames& games) : m_games(games) {}

    void CardIdentity(int picId, int facePicture) override { m_faces.insert(picId, facePicture); }
    void CardTurned(int picId, bool faceDown) override { m_down.insert(picId, faceDown); }
    void CardPlaced(const CardMotion& motion) override {
        m_order.erase(std::remove(m_order.begin(), m_order.end(), motion.picId), m_order.end());
        m_order.push_back(motion.picId);
        m_at.insert(motion.picId, QPoint(motion.x, motion.y));
        m_down.insert(motion.picId, motion.faceDown);
    }
    void MarkerShown(int cell, int pile, int picture) override {
        m_places.append(
            PreviewPlace{m_games.GetCordX(cell, pile, 0), m_games.GetCordY(cell, pile, 0), picture});
    }

    PreviewLayout Layout() const {
        PreviewLayout layout;
        layout.places = m_places;
        for (const int picId : m_order) {
            const QPoint at = m_at.value(picId);
            layout.cards.append(PreviewCard{at.x(), at.y(), Face(picId), m_down.value(picId, true)});
        }
        return layout;
    }

private:
    int Face(int picId) const { return m_faces.value(picId, 1); }

    const cGames& m_games;
    QHash<int, int> m_faces;
    QHash<int, QPoint> m_at;
    QHash<int, bool> m_down;
    std::vector<int> m_order;
    QVector<PreviewPlace> m_places;
};

} // namespace

PreviewSource EnginePreviewSource(const cData& data) {
    return [&data](int gameId) -> std::optional<PreviewLayout> {
        const QString name = data.GetGName(gameId);
        cGames games;
        if (name.isEmpty() || !LoadGameDefinition(games, name)) {
            return std::nullopt;
        }
        RandomGenerator random;
        cEngine engine(games, random);
        DealRecorder recorder(games);
        engine.SetView(&recorder);
        engine.DealGame(1);
        engine.SetView(nullptr);
        return recorder.Layout();
    };
}
