#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class AppContext;
class CloseSignals;
class HelpViewer;
class QtPrompts;
class frmMain;
class frmSplash;

// The program's start and end: the splash, then the main window with its load sequence, and the
// orderly shut-down on every request to close, whether it comes from the window, a signal or the
// end of the desktop session.
class Startup : public QObject {
    Q_OBJECT
public:
    // `prompts` (may be null) gets the main window as the parent of its dialogs. With
    // `listenForSignals` the process's termination signals become close requests.
    Startup(AppContext& context, HelpViewer* help, QtPrompts* prompts, bool listenForSignals = true);
    ~Startup() override;

    // Shows the splash; the program then runs on events. A saved game named in `openFile` is
    // opened when the main window has loaded, as File > Open would open it. Without the splash
    // (the "ShowSplash" option off, or SkipSplash) the main window comes at once, from the event
    // loop.
    void Start(const QString& openFile = QString());
    // The command line's --no-splash: the next Start goes straight to the main window.
    void SkipSplash(bool skip) { m_skipSplash = skip; }
    // A request to end the program from outside the main window: the main window is closed as
    // its close box would, or, before it is shown, the splash. Such a close cannot wait for the
    // player, so what it has to tell is kept and told at the next start.
    void RequestClose();

    // A later start of the program handed over `file` (empty: it only asked to be seen): the
    // window comes to the front and opens the file as File > Open would, once no dialog is open
    // over it (the file waits for that; the last one handed over is opened). The game browser
    // gives way at once: the file is the game chosen.
    void OpenFromOutside(const QString& file);

    frmSplash* Splash() const { return m_splash; }
    frmMain* MainWindow() const { return m_main.get(); }

signals:
    // The program has shut down; nothing is left to do but leave the event loop.
    void Finished();

private:
    void ShowMainWindow();
    void OpenHandedFile();

    AppContext& m_context;
    HelpViewer* m_help;
    QtPrompts* m_prompts;
    QString m_openFile;
    QString m_handedFile; // handed over by a later start, waiting for the dialogs to close
    QPointer<frmSplash> m_splash;
    std::unique_ptr<frmMain> m_main;
    CloseSignals* m_signals = nullptr;
    bool m_finished = false;
    bool m_skipSplash = false;
};
