// The main window's side of choosing a game and a player: the game browser (at start-up, from the
// "Select" command, "New" before any game was played and the finish window), the number chooser,
// the hot games and the players, and the previews the browser shows.
#include "platform/Outside.h"
#include "rules/GameNumber.h"
#include "select/ui/SelectWindows.h"
#include "select/ui/frmHotGames.h"
#include "select/ui/frmPlayers.h"
#include "session/GamePlay.h"
#include "session/ui/SessionWindows.h"
#include "session/ui/frmChoose.h"
#include "session/ui/frmSelect.h"
#include "stats/Score.h"
#include "storage/Preferences.h"
#include "table/GamePreviews.h"
#include "table/commands/CommandDispatcher.h"
#include "table/frmMain.h"
#include "table/outside/PictureLibrary.h"

void frmMain::RegisterSelect() {
    if (m_s.score == nullptr) {
        m_ownScore = std::make_unique<cScore>(m_s.data, m_s.folders, m_s.prefs, m_s.prompts);
        m_s.score = m_ownScore.get();
    }
    SessionWindows& windows = *m_windows;
    windows.score = m_s.score;
    windows.preview = [this](const QString& game, const GameNumber& number, QSize size, qreal dpr) {
        return DrawDealPreview(m_s.pictures, game, number.Value(), size, dpr, m_s.prefs.GetDeckIndex());
    };
    windows.finishPreviews = [this] {
        m_s.pictures.FinishPreviews();
        // The cards drawn at the previews' size go too; those at the table's size stay.
        m_s.pictures.FinishCardFaces();
        m_s.pictures.FinishSlotPictures();
    };
    windows.showGameBrowser = [this](QWidget* owner) {
        ::ShowGameBrowser(*m_windows, owner);
    };

    const auto on = [this](const char* key, CommandDispatcher::Handler handler) {
        m_dispatcher->SetHandler(QLatin1String(key), std::move(handler));
    };
    on("Select", [this] { ShowGameBrowser(); });
    on("SelNum", [this] { ShowGameNumberChooser(*m_windows, this); });
    on("Hot", [this] { ShowHotGamesWindow(SelectContext(), this); });
    on("Players", [this] {
        ShowPlayersWindow(SelectContext(), this);
        // The title names the current player, who may have been chosen or renamed.
        m_s.play.ShowTitle();
    });
}

SelectWindows frmMain::SelectContext() const {
    return SelectWindows{m_s.data, m_s.prefs, *m_s.score, m_s.prompts, m_s.sounds};
}

void frmMain::ShowGameBrowser() {
    m_windows->showGameBrowser(this);
}
