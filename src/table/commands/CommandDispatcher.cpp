/*
 * Maps a command key to calls on the game, the engine, the replay and the settings, followed by an
 * optional handler from the window. DoAction is the way in for fixed commands: it checks the key
 * against the command table, and the result of RunOwnPart decides whether the handler follows.
 * ItemClick is a separate way in for items added to the menus at run time; it goes straight to the
 * game, with no handler. The services are borrowed pointers and must outlive the dispatcher.
 */
#include "table/commands/CommandDispatcher.h"

#include "engine/Engine.h"
#include "platform/MenuIcons.h"
#include "platform/Outside.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "session/ReplayController.h"
#include "storage/MenuItemCodes.h"
#include "storage/Preferences.h"
#include "table/commands/CommandTable.h"

namespace {

// The game dealt by "New" before any game was played, while there is no game browser to choose one.
const QString kFirstGame = QStringLiteral("Spider");

} // namespace

CommandDispatcher::CommandDispatcher(const CommandServices& services) : m_services(services) {}

// Registering a key again replaces its earlier handler. "Recent" is refused although menu items
// carry it, because the command list leaves it out.
bool CommandDispatcher::SetHandler(const QString& key, Handler handler) {
    if (FindCommand(key) == nullptr) {
        return false;
    }
    m_handlers.insert(key, std::move(handler));
    return true;
}

void CommandDispatcher::DoAction(const QString& key) {
    // For "Stop" this call is the whole work done here, as RunOwnPart has no branch for it.
    // "Forward" and "Back" also pass through it, so they start anew rather than join a replay
    // already under way.
    if (m_services.replay != nullptr) {
        m_services.replay->StopReplay();
    }
    if (FindCommand(key) == nullptr) {
        return;
    }
    if (RunOwnPart(key)) {
        CallHandler(key);
    }
}

// A missing service usually just skips its step and the handler still runs. "Close", "MovesMan"
// and "AddFav" differ: without the service they depend on they return false, which holds the
// handler back. A key with no branch here returns true and is left wholly to its handler.
bool CommandDispatcher::RunOwnPart(const QString& key) {
    cGamePlay* play = m_services.play;
    cEngine* engine = m_services.engine;
    Preferences* prefs = m_services.preferences;
    ReplayController* replay = m_services.replay;
    const auto is = [&key](const char* k) {
        return key == QLatin1String(k);
    };

    if (is("New")) {
        if (play != nullptr) {
            // With a last game known, another deal is started directly. Otherwise the player
            // chooses through the "Select" handler, called without DoAction, and only when none is
            // registered is the fixed first game dealt.
            if (!play->LastGName().isEmpty()) {
                play->PlayRandom();
            } else if (HasHandler(QStringLiteral("Select"))) {
                CallHandler(QStringLiteral("Select"));
            } else {
                play->PlayRandom(kFirstGame);
            }
        }
    } else if (is("Restart")) {
        if (play != nullptr) {
            play->Restart();
        }
    } else if (is("Close")) {
        if (play == nullptr || play->Game_Status() == GameStatus::None) {
            return false; // nothing to end: no lost game may be recorded for an empty table
        }
        if (play->Game_Status() == GameStatus::Replaying) {
            // A finished game that is only being watched was recorded when it was won.
            play->ClearArea();
        } else {
            play->EndGame(false, false);
        }
        Play("Close");
    } else if (is("Undo") || is("Redo") || is("UndoAll") || is("RedoAll")) {
        if (engine != nullptr && prefs != nullptr) {
            const bool all = is("UndoAll") || is("RedoAll");
            // The single and the "all" commands have separate speed settings, read anew at each
            // use.
            int16_t speed = all ? prefs->GetUndoallSpeed() : prefs->GetUndoSpeed();
            if (is("Undo")) {
                engine->Undo(speed);
            } else if (is("Redo")) {
                engine->Redo(speed);
            } else if (is("UndoAll")) {
                engine->UndoAll(speed);
            } else {
                engine->RedoAll(speed);
            }
        }
    } else if (is("AutoPlay")) {
        if (prefs != nullptr) {
            // Any stored value but 1 counts as off, so 0 and 2 both turn to 1. Turning it on also
            // starts AutoMoves at once; turning it off only stores 0.
            if (prefs->GetAutoPlay() == 1) {
                prefs->SetAutoPlay(0);
            } else {
                prefs->SetAutoPlay(1);
                if (engine != nullptr) {
                    engine->AutoMoves();
                }
            }
        }
    } else if (is("Pause")) {
        if (play != nullptr) {
            play->PauseGame(!play->PauseStatus());
            Play("Pause");
        }
    } else if (is("ViewTool")) {
        if (prefs != nullptr) {
            // Flipped before DoAction calls the handler, so a layout done there reads the new
            // value.
            prefs->SetShowToolbar(prefs->GetShowToolbar() == 1 ? 0 : 1);
        }
    } else if (is("Forward")) {
        if (replay != nullptr) {
            replay->StartForward();
        }
    } else if (is("Back")) {
        if (replay != nullptr) {
            replay->StartBackward();
        }
    } else if (is("ReplayAll")) {
        if (replay != nullptr) {
            replay->ReplayAll();
        }
    } else if (is("MovesMan")) {
        // The handler may run only with at least one entry in the move log; a count of 0 or no
        // engine stops the command here.
        return engine != nullptr && engine->GetTransTop() >= 1;
    } else if (is("AddFav")) {
        return play != nullptr && play->Game_Status() != GameStatus::None;
    } else if (is("Rules")) {
        if (m_services.data != nullptr) {
            // The rules shown are those of the running game; with none running the help contents
            // take their place.
            if (play != nullptr && play->Game_Running()) {
                m_services.data->ShowRules(play->GameName());
            } else {
                m_services.data->ShowContents();
            }
        }
    } else if (is("Contents")) {
        if (m_services.data != nullptr) {
            m_services.data->ShowContents();
        }
    }
    return true;
}

void CommandDispatcher::CallHandler(const QString& key) {
    const auto handler = m_handlers.constFind(key);
    // An empty function may have been registered; calling it would throw, so it is passed over.
    if (handler != m_handlers.constEnd() && *handler) {
        // A copy: the handler may register handlers anew while it runs.
        const Handler run = *handler;
        run();
    }
}

void CommandDispatcher::Play(const char* event) const {
    if (m_services.sounds != nullptr) {
        m_services.sounds->PlayEvent(QLatin1String(event));
    }
}

void CommandDispatcher::ItemClick(const MenuIconControl& icons, int id) {
    cGamePlay* play = m_services.play;
    // The id is only a way to the item's key; the code and the tag are then read by that key. An
    // id without a key ends the click here.
    const QString key = icons.ItemKey(id);
    if (play == nullptr || key.isEmpty()) {
        return;
    }
    const auto code = static_cast<MenuItemCode>(icons.ItemCode(key));
    const QString text = icons.ItemTag(key);
    // Recent games and files are named by the item's tag, while pending and favourite games are
    // found by the item's key.
    switch (code) {
    case MenuItemCode::RecentlyPlayed:
        play->PlayString(text);
        break;
    case MenuItemCode::RecentlySaved:
    case MenuItemCode::RecentlyOpened:
        play->PlayFile(text, true);
        break;
    case MenuItemCode::PendingGame:
        play->PlayPendFile(key);
        break;
    case MenuItemCode::FavoriteGame:
        play->PlayFavFile(key);
        break;
    case MenuItemCode::None:
    default:
        break; // a folder or a placeholder such as "None"
    }
}
