#pragma once

#include "SessionFixture.h"
#include "platform/Outside.h"
#include "session/ReplayController.h"
#include "table/dialogs/DialogContext.h"

#include <QStringList>

struct SoundLog : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

// A Spider game with a log of 21 moves: a row dealt from the stock (moves 1-10, one group), one
// single move (11) and another row (12-21).
struct DialogFixture : SessionFixture {
    SoundLog sounds;
    ReplayController replay{engine, *preferences};

    DialogFixture() {
        play.Play(QStringLiteral("Spider"), Number(31));
        DealRow();
        MoveOneCard();
        DealRow();
    }

    // The top card of the first tableau pile onto the second, whatever the rules say.
    void MoveOneCard() {
        const int from = engine.GetTop(Area::Home, 0);
        int32_t mod = 0;
        engine.MoveCard(engine.GetPicID(Area::Home, 0, from), Area::Home, 1, engine.GetTop(Area::Home, 1) + 1,
                        mod, 0, 0, 0);
    }

    DialogContext Context() {
        DialogContext c;
        c.engine = &engine;
        c.play = &play;
        c.preferences = preferences.get();
        c.folders = dataFolders.get();
        c.data = &data;
        c.prompts = &prompts;
        c.sounds = &sounds;
        c.replay = &replay;
        return c;
    }
};
