#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/SingleRun.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "platform/QtSoundPlayer.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "session/ui/frmSelect.h"
#include "table/FixedDialogFrames.h"
#include "table/QtPrompts.h"
#include "table/frmMain.h"
#include "table/help/HelpWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// With SILKROW_STARTUP_PROBE set the program reports on standard output when each of its windows
// has been shown and painted, skips the splash's wait as a click would, plays Spider from the game
// browser when that comes up, and ends once the main window is up with its game: the start-up
// benchmark times a real process this way.
// Waits until the window system shows the window, then paints it.
void PaintWhenExposed(QWidget* window) {
    QElapsedTimer waited;
    waited.start();
    while (window->windowHandle() && !window->windowHandle()->isExposed() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents,
                                        10);
    }
    window->repaint();
}

void RunStartupProbe(Startup& startup) {
    auto* browserWatch = new QTimer(&startup);
    browserWatch->setInterval(1);
    QObject::connect(browserWatch, &QTimer::timeout, browserWatch, [browserWatch] {
        auto* browser = qobject_cast<frmSelect*>(QApplication::activeModalWidget());
        if (browser == nullptr) {
            return;
        }
        browserWatch->stop();
        PaintWhenExposed(browser);
        std::printf("browser\n");
        std::fflush(stdout);
        browser->ClickCategory(BrowserCategory::All);
        browser->ChooseEntry(QStringLiteral("Spider"));
        browser->Play();
    });
    browserWatch->start();
    QTimer::singleShot(0, &startup, [&startup] {
        if (frmSplash* splash = startup.Splash()) {
            PaintWhenExposed(splash);
            std::printf("splash\n");
            std::fflush(stdout);
            splash->UnloadSplash();
        }
        if (frmMain* window = startup.MainWindow()) {
            PaintWhenExposed(window);
            std::printf("main\n");
            std::fflush(stdout);
        }
        startup.RequestClose();
    });
}

// Prints the text the command line asked for; the program's exit status.
int Answer(const CommandLine& line) {
    const bool refused = line.action == CommandLine::Action::Refuse;
    std::fputs(line.text.toLocal8Bit().constData(), refused ? stderr : stdout);
    return refused ? 2 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the window system is reached, so that help, version and
    // mistakes are answered on a console without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine line = ReadCommandLine(arguments);
    if (line.action != CommandLine::Action::Play) {
        return Answer(line);
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kav Technologies"));
    // The desktop matches the windows to the installed menu entry, and shows the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SILKROW_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/silkrow.svg")));
    FixedDialogFrames frames;
    app.installEventFilter(&frames);
    // The program ends when its shut-down says so, not when some last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);

    // One run for one set of data folders: a later start hands its file to the run already there.
    const SpecialFolders folders = SpecialFolders::FromEnvironment();
    SingleRun single(SingleRun::KeyOf(folders));
    if (!single.TakeOver()) {
        if (single.HandOver(line.file, 10000)) {
            return 0;
        }
        QMessageBox::warning(nullptr, QStringLiteral("Silkrow 5.0"),
                             QStringLiteral("Silkrow is already running with the same games and settings, "
                                            "but it does not answer.\n\nClose it, or end it if it hangs, and "
                                            "start Silkrow again."));
        return 1;
    }

    auto prompts = std::make_unique<QtPrompts>();
    QtPrompts* dialogs = prompts.get();
    AppContext context(folders, std::move(prompts), std::make_unique<QtSoundPlayer>());
    QApplication::setApplicationName(context.data->ProdName());
    QtHelpViewer help(*context.data);
    Startup startup(context, &help, dialogs);
    QObject::connect(&startup, &Startup::Finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    QObject::connect(&single, &SingleRun::Asked, &startup, &Startup::OpenFromOutside);
    // A saved game named on the command line is opened once the main window is up.
    startup.SkipSplash(line.noSplash);
    startup.Start(line.file);
    if (qEnvironmentVariableIsSet("SILKROW_STARTUP_PROBE")) {
        RunStartupProbe(startup);
    }
    return QApplication::exec();
}
