// The game left unfinished at the last exit, as the start-up reopens it, under arbitrary bytes:
// whatever the file holds, the start goes on. Either the game is on the table with every card in
// exactly one place and the saved moves applied, or the file is set aside as ".bad" and the
// player is told exactly once.
#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "platform/Prompts.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "rules/Games.h"
#include "session/GamePlay.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Answers each dialog at once so that a run never waits for a player, and counts the messages so
// that the target can tell whether the player was told.
struct CountingPrompts : Prompts {
    int messages = 0;
    PromptAnswer Message(const QString& text, PromptIcon, PromptButtons, const QString&) override {
        Check(!text.isEmpty());
        ++messages;
        return PromptAnswer::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString OpenFile(const FileDialogRequest&) override { return {}; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    QString ChooseFolder(const QString&, const QString&, const QString&) override { return {}; }
};

// One program run's session over a temporary home.
struct Session {
    // Members are destroyed in reverse order, so each object goes before those it was built on,
    // and the temporary home goes last, after everything that keeps files in it.
    QTemporaryDir home;
    cData data;
    CountingPrompts prompts;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<RecentLists> recent;
    cGames games;
    RandomGenerator random;
    std::unique_ptr<cEngine> engine;
    std::unique_ptr<cGamePlay> play;

    // Each object is made after the ones it is handed. The catalogue is registered first because
    // opening the settings store already draws on it.
    Session() {
        data.RegisterCatalogue();
        const SpecialFolders special = SpecialFolders::UnderHome(home.path());
        store = OpenSettingsStore(special, data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data, &prompts);
        folders = std::make_unique<DataFolders>(data, special, *settings, &prompts);
        func = std::make_unique<cFunc>(*settings);
        preferences = std::make_unique<Preferences>(*settings, *folders, *func);
        recent = std::make_unique<RecentLists>(*func);
        engine = std::make_unique<cEngine>(games, random);
        play = std::make_unique<cGamePlay>(data, games, *engine, random, *preferences, *folders, *recent,
                                           &prompts);
        preferences->SetCurPlayer(QStringLiteral("Ann"));
    }
};

// Every card object at exactly one place of the matrix, and every place holding the card that
// says it lies there.
bool EveryCardOnce(const cEngine& e) {
    // One counter for each card, indexed by its picture number.
    std::vector<int> seen(static_cast<size_t>(e.TotalCards()), 0);
    for (int cell = 0; cell < Area::Count; ++cell) {
        for (int pile = 0; pile < cEngine::MaxPiles; ++pile) {
            // GetTop gives the position of the top card, not a count, so the loop includes it: a
            // top of 2 means positions 0, 1 and 2.
            for (int pos = 0; pos <= e.GetTop(cell, pile); ++pos) {
                const int picId = e.GetPicID(cell, pile, pos);
                // The range is tested first because the number then indexes both the engine's
                // cards and the counters.
                if (picId < 0 || picId >= e.TotalCards()) {
                    return false;
                }
                const CardObject& c = e.Card(picId);
                // The matrix and the card's own record of its place must agree, in cell, pile and
                // position.
                if (c.Cell() != cell || c.Pile() != pile || c.Pos() != pos) {
                    return false;
                }
                ++seen[static_cast<size_t>(picId)];
            }
        }
    }
    // A card found at two places has already failed above, since its own record can match only one
    // of them. What is left to catch here is a count of 0, a card that lies nowhere.
    for (const int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the application itself.
    static int argc = 1;
    static char name[] = "fuzz_unfinished";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Built once and reused by later inputs, so each input has to reset what it depends on. Being
    // made after the application, it is also destroyed before it.
    static Session s;

    const QString file = s.folders->UnFinFile();
    // A ".bad" file left by an earlier input would otherwise satisfy the check at the end without
    // this one having been set aside.
    QFile::remove(file + QStringLiteral(".bad"));
    {
        // The block closes the file, and so flushes its bytes, before the session opens it by
        // name.
        QFile out(file);
        Check(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // Both values are set afresh because the session outlives the input. The message count must
    // start at 0 for the checks below to speak of this input alone.
    s.preferences->SetUnFin(1);
    s.prompts.messages = 0;

    if (s.play->ResumeUnfinished()) {
        Check(s.play->Game_Status() == GameStatus::Playing || s.play->Game_Status() == GameStatus::None);
        Check(s.prompts.messages == 0);
        Check(EveryCardOnce(*s.engine));
        // The current move is also the last one, so the saved moves have been replayed to their
        // end.
        Check(s.engine->GetTransID() == s.engine->GetTransTop());
        // The resumed game is taken off the table so that the next input starts without one.
        s.play->ClearArea();
    } else {
        Check(s.play->Game_Status() == GameStatus::None);
        // Exactly one message is expected, and the file must have been moved rather than copied:
        // the old name is gone and the ".bad" one exists.
        Check(s.prompts.messages == 1);
        Check(!QFile::exists(file) && QFile::exists(file + QStringLiteral(".bad")));
    }
    return 0;
}
