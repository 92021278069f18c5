#pragma once

#include "StorageFixture.h"
#include "engine/Engine.h"
#include "platform/Random.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "session/SessionInterfaces.h"

#include <QDir>
#include <QFile>

// Records what the session asked of its collaborators.
struct SessionLog : ScoreRecorder, AutoSaver, PendingMenu, SessionView {
    QStringList calls;
    QString title;
    void AddScore(bool won) override { calls << QStringLiteral("AddScore %1").arg(won); }
    void AddSesGame(bool won) override { calls << QStringLiteral("AddSesGame %1").arg(won); }
    void AutoSaveGame(bool finished) override { calls << QStringLiteral("AutoSave %1").arg(finished); }
    void MarkNowPlaying(const QString&) override { calls << QStringLiteral("MarkNowPlaying"); }
    void RebuildPendingMenu() override { calls << QStringLiteral("RebuildPendingMenu"); }
    void SetTitle(const QString& caption) override { title = caption; }
    void StartForwardReplay() override { calls << QStringLiteral("StartForwardReplay"); }
    void ShowFinish() override { calls << QStringLiteral("ShowFinish"); }
};

// One program run's game objects over a temporary home.
struct SessionFixture : StorageFixture {
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
    SessionLog log;
    cGamePlay play{data, games, engine, random, *preferences, *dataFolders, *recent, &prompts};

    SessionFixture() {
        play.SetView(&log);
        play.SetScoreRecorder(&log);
        play.SetAutoSaver(&log);
        play.SetPendingMenu(&log);
        preferences->SetCurPlayer(QStringLiteral("Ann"));
    }

    // Presses the stock: a Spider game deals a row onto the piles (ten records in one group).
    void DealRow() {
        const int pos = engine.GetTop(Area::Stock, 0);
        engine.PickCard(engine.GetPicID(Area::Stock, 0, pos), Area::Stock, 0, pos);
    }

    // Every card object's place and face, to compare positions.
    QList<QList<int>> Position() const {
        QList<QList<int>> cards;
        for (int i = 0; i < engine.TotalCards(); ++i) {
            const CardObject& c = engine.Card(i);
            cards << QList<int>{c.Cell(), c.Pile(), c.Pos(), c.FaceMode(), c.Num(), c.Suitpile()};
        }
        return cards;
    }

    // Copies a saved game of the test data into the temporary home.
    QString DataFile(const QString& name) {
        const QString target = Path(name);
        QFile::remove(target);
        QFile::copy(QStringLiteral(SILKROW_TEST_DATA "/saved/") + name, target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // Drags the run that starts at a tableau place onto another tableau pile, as the mouse would.
    bool Drag(int pile, int pos, int dPile) {
        const int picId = engine.GetPicID(Area::Home, pile, pos);
        if (!engine.PickCard(picId, Area::Home, pile, pos)) {
            return false;
        }
        const int dPos = engine.GetTop(Area::Home, dPile);
        return engine.DropCard(picId, Area::Home, pile, pos, games.GetCordX(Area::Home, dPile, dPos),
                               games.GetCordY(Area::Home, dPile, dPos));
    }

    static GameNumber Number(double n) { return GameNumber::FromNumber(n); }
};
