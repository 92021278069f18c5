#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/CloseSignals.h"
#include "app/frmSplash.h"
#include "custom/Sound.h"
#include "platform/DeferringPrompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "session/RunRecovery.h"
#include "session/ui/frmSelect.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "table/QtPrompts.h"
#include "table/frmMain.h"
#include "table/outside/PictureLibrary.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <utility>

Startup::Startup(AppContext& context, HelpViewer* help, QtPrompts* prompts, bool listenForSignals)
    : m_context(context), m_help(help), m_prompts(prompts) {
    if (listenForSignals) {
        m_signals = new CloseSignals(this);
        connect(m_signals, &CloseSignals::CloseRequested, this, &Startup::RequestClose);
    }
}

Startup::~Startup() {
    if (m_prompts) {
        m_prompts->SetParentWindow(nullptr);
    }
    delete m_splash;
}

void Startup::Start(const QString& openFile) {
    m_openFile = openFile;
    if (m_skipSplash || m_context.preferences->GetShowSplash() != 1) {
        QTimer::singleShot(0, this, &Startup::ShowMainWindow);
        return;
    }
    auto* splash = new frmSplash(*m_context.data, *m_context.pictures);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash = splash;
    connect(splash, &frmSplash::Unloading, this, &Startup::ShowMainWindow);
    splash->show();
    // The event sounds are got ready while the splash is up.
    QTimer::singleShot(0, this, [this] { m_context.sound->PreloadAll(); });
}

void Startup::ShowMainWindow() {
    if (m_main || m_finished) {
        return;
    }
    m_main = std::make_unique<frmMain>(m_context.Services(m_help));
    if (m_prompts) {
        m_prompts->SetParentWindow(m_main.get());
    }
    connect(m_main.get(), &frmMain::Closed, this, [this] {
        m_finished = true;
        emit Finished();
    });
    m_main->Load(m_openFile);
    // What a close that could not wait had to keep for now.
    const QString notes = TakeCloseNotes(*m_context.folders);
    if (!notes.isEmpty() && m_main && !m_finished) {
        m_context.GetPrompts().Message(notes, PromptIcon::Exclamation, PromptButtons::Ok,
                                       m_context.data->ProdName());
    }
}

void Startup::OpenFromOutside(const QString& file) {
    if (m_finished) {
        return;
    }
    if (!m_main) {
        // The splash is up: the file is opened as one named on the command line.
        if (!file.isEmpty()) {
            m_openFile = file;
        }
        if (m_splash) {
            m_splash->raise();
            m_splash->activateWindow();
        }
        return;
    }
    if (m_main->isMinimized()) {
        m_main->showNormal();
    }
    m_main->raise();
    m_main->activateWindow();
    if (!file.isEmpty()) {
        m_handedFile = file;
        OpenHandedFile();
    }
}

void Startup::OpenHandedFile() {
    if (m_handedFile.isEmpty() || !m_main || m_finished) {
        return;
    }
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        if (auto* browser = qobject_cast<frmSelect*>(dialog)) {
            // The game browser only chooses a game, and the file is the game chosen.
            browser->Cancel();
            QMetaObject::invokeMethod(this, &Startup::OpenHandedFile, Qt::QueuedConnection);
            return;
        }
        dialog->raise();
        dialog->activateWindow();
        // The file waits for the dialog to close, then looks again (another may be open under it).
        const auto once = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection);
        if (auto* modal = qobject_cast<QDialog*>(dialog)) {
            connect(modal, &QDialog::finished, this, &Startup::OpenHandedFile, once);
        }
        connect(dialog, &QObject::destroyed, this, &Startup::OpenHandedFile, once);
        return;
    }
    m_context.play->PlayFile(std::exchange(m_handedFile, QString()), true);
}

void Startup::RequestClose() {
    if (m_finished) {
        return;
    }
    if (m_main) {
        // A signal or the end of the desktop session cannot wait for the player to answer a
        // message: what the close has to tell is kept and told at the next start.
        DeferringPrompts& messages = m_context.Messages();
        messages.SetDeferring(true);
        m_main->close();
        messages.SetDeferring(false);
        KeepCloseNotes(*m_context.folders, messages.TakeDeferred());
        return;
    }
    // Before the main window there is no game to keep: the splash simply goes.
    m_finished = true;
    if (m_splash) {
        m_splash->close();
    }
    m_context.play->Unload();
    emit Finished();
}
