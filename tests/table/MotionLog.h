#pragma once

#include "engine/EngineInterfaces.h"

#include <QHash>
#include <QPointF>

// Passes everything the engine announces on to the table, remembering where each card was last
// sent: that is where the table must end up showing it (a place's coordinates depend on the pile
// as it was when the card went there, so they cannot be worked out again afterwards).
struct MotionLog : EngineView {
    EngineView* table = nullptr;
    QHash<int, QPointF> target;

    void CardIdentity(int picId, int facePicture) override { table->CardIdentity(picId, facePicture); }
    void FacesDone() override { table->FacesDone(); }
    void CardTurned(int picId, bool faceDown) override { table->CardTurned(picId, faceDown); }
    void CardPlaced(const CardMotion& motion) override {
        target.insert(motion.picId, QPointF(motion.x, motion.y));
        table->CardPlaced(motion);
    }
    void MarkerShown(int cell, int pile, int picture) override { table->MarkerShown(cell, pile, picture); }
    void MarkersDone() override { table->MarkersDone(); }
    void TableCleared() override {
        target.clear();
        table->TableCleared();
    }
    void ProcessPendingEvents() override { table->ProcessPendingEvents(); }
};
