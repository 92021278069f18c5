#include "app/AppContext.h"
#include "app/Startup.h"
#include "app/frmSplash.h"
#include "platform/QtSoundPlayer.h"
#include "rules/Catalogue.h"
#include "table/QtPrompts.h"
#include "table/frmMain.h"
#include "table/help/HelpWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// With SILKROW_STARTUP_PROBE set the program reports on standard output when each of its windows
// has been shown and painted, skips the splash's wait as a click would, and ends once the main
// window is up with its game: the start-up benchmark times a real process this way.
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kav Technologies"));
    // The program ends when its shut-down says so, not when some last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);

    auto prompts = std::make_unique<QtPrompts>();
    QtPrompts* dialogs = prompts.get();
    AppContext context(SpecialFolders::FromEnvironment(), std::move(prompts),
                       std::make_unique<QtSoundPlayer>());
    QApplication::setApplicationName(context.data->ProdName());
    QtHelpViewer help(*context.data);
    Startup startup(context, &help, dialogs);
    QObject::connect(&startup, &Startup::Finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    startup.SkipSplash(QCoreApplication::arguments().contains(QStringLiteral("--no-splash")));
    startup.Start();
    if (qEnvironmentVariableIsSet("SILKROW_STARTUP_PROBE")) {
        RunStartupProbe(startup);
    }
    return QApplication::exec();
}
