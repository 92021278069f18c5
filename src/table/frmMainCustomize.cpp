// The main window's side of the customization windows: each opens from its command, and what it
// stores shows on the open table at once.
#include "custom/SvgDecks.h"
#include "custom/ui/CustomizeContext.h"
#include "custom/ui/frmAnimation.h"
#include "custom/ui/frmBackGround.h"
#include "custom/ui/frmCardDeck.h"
#include "custom/ui/frmOptions.h"
#include "custom/ui/frmSounds.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "table/CardTable.h"
#include "table/LibraryPictures.h"
#include "table/commands/CommandDispatcher.h"
#include "table/frmMain.h"
#include "table/icons/CommandIcons.h"
#include "table/outside/PictureLibrary.h"

#include <QDir>

// Gathers what a customization window works with. The recent lists go in as a reference, so
// m_s.recent must be set before any of these windows opens. `pictures` may be null: the Sounds,
// Animation and Options windows get none.
CustomizeContext frmMain::CustomizeWindows(CustomPictures* pictures) const {
    return CustomizeContext{m_s.data,    m_s.prefs,  m_s.folders, m_s.lists, *m_s.recent,
                            m_s.prompts, m_s.sounds, m_s.player,  pictures,  &CommandIcon};
}

// Reads the folder setting afresh on each call. An empty setting skips ReadSvgDeck and, like a
// folder without a readable deck, passes on an empty file name.
void frmMain::ApplySvgDeck() {
    const QString folder = m_s.prefs.GetSvgDeck();
    const std::optional<SvgDeck> deck = folder.isEmpty() ? std::nullopt : ReadSvgDeck(folder);
    if (m_s.pictures.SetSvgDeck(deck ? deck->svgFile : QString())) {
        return;
    }
    // The deck was taken away or damaged since it was chosen: the program's own cards stand in.
    m_s.pictures.SetSvgDeck(QString());
    // Prompts are optional; without them the change of cards happens silently.
    if (m_s.prompts) {
        m_s.prompts->Message(
            QStringLiteral("The card deck in %1 can no longer be drawn; Silkrow's own cards are "
                           "shown instead.")
                .arg(QDir::toNativeSeparators(folder)),
            PromptIcon::Exclamation, PromptButtons::Ok, m_s.data.ProdName());
    }
}

// Each handler builds its dialog on the stack and blocks in exec(), so signals must be connected
// before it, and the connections end with the dialog.
void frmMain::RegisterCustomize() {
    const auto on = [this](const char* key, CommandDispatcher::Handler handler) {
        m_dispatcher->SetHandler(QLatin1String(key), std::move(handler));
    };
    on("Background", [this] {
        // Declared before the dialog, and so destroyed after it: the dialog holds a pointer to it.
        LibraryPictures pictures(m_s.pictures);
        frmBackGround dialog(CustomizeWindows(&pictures), this);
        connect(&dialog, &frmBackGround::Applied, this, &frmMain::ApplyBackground);
        dialog.exec();
    });
    on("Deck", [this] {
        LibraryPictures pictures(m_s.pictures);
        frmCardDeck dialog(CustomizeWindows(&pictures), this);
        // The card source is settled before the table takes the deck number, so the table never
        // takes it while the former source is still set.
        connect(&dialog, &frmCardDeck::DeckChanged, this, [this](int deck) {
            ApplySvgDeck();
            m_table->SetDeck(deck);
        });
        dialog.exec();
    });
    on("Sounds", [this] {
        frmSounds dialog(CustomizeWindows(nullptr), this);
        dialog.exec();
    });
    on("Animation", [this] {
        frmAnimation dialog(CustomizeWindows(nullptr), this);
        dialog.exec();
    });
    on("Options", [this] {
        frmOptions dialog(CustomizeWindows(nullptr), this);
        // Slots run in the order they were connected: states first, then the layout, then the
        // session's winnable deals.
        connect(&dialog, &frmOptions::SettingsChanged, this, &frmMain::RefreshState);
        // Fitting the table to the window, or not, shows at once.
        connect(&dialog, &frmOptions::SettingsChanged, this, &frmMain::LayoutTable);
        connect(&dialog, &frmOptions::SettingsChanged, &m_s.play, &cGamePlay::WinnableOptionChanged);
        dialog.exec();
    });
}
