#include "app/CommandLine.h"

#include "rules/Catalogue.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

CommandLine ReadCommandLine(const QStringList& arguments) {
    cData product;
    product.RegisterCatalogue();
    QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    if (program.isEmpty()) {
        program = QStringLiteral("silkrow");
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(product.ProdName() + QStringLiteral(", ") +
                                     QString::number(product.TotalGames()) +
                                     QStringLiteral(" patience games of the Spider family."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and end."));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Start without the splash screen."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(noSplash);
    // The toolkit's own options are taken as the toolkit takes them (-platform offscreen), so that
    // the line is read once, before the window system is reached: help, version and mistakes are
    // answered on a console without a display too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
          "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"}) {
        QCommandLineOption option{QString(QLatin1String(name)), QString(), QStringLiteral("value")};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option{QString(QLatin1String(name))};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A saved game to open (") + product.IncExt() +
                                     QStringLiteral(" incomplete, ") + product.FinExt() +
                                     QStringLiteral(" finished)."),
                                 QStringLiteral("[file]"));

    CommandLine line;
    const bool parsed = parser.parse(arguments.isEmpty() ? QStringList{program} : arguments);
    // Help and version win over everything else on the line, mistakes included.
    if (parser.isSet(help)) {
        // The parser names the program by the path it was started with (or not at all without an
        // application object); the usage line names it as a player types it.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [file]"));
        line.action = CommandLine::Action::ShowText;
        line.text = text;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowText;
        line.text = product.ProdName() + QLatin1Char('\n');
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (!parsed || files.size() > 1) {
        line.action = CommandLine::Action::Refuse;
        line.text =
            program + QStringLiteral(": ") +
            (parsed ? QStringLiteral("only one saved game can be opened at a time.") : parser.errorText()) +
            QStringLiteral("\nTry '") + program + QStringLiteral(" --help' for more information.\n");
        return line;
    }
    line.noSplash = parser.isSet(noSplash);
    if (!files.isEmpty()) {
        const QUrl url(files.first());
        line.file = QFileInfo(url.isLocalFile() ? url.toLocalFile() : files.first()).absoluteFilePath();
    }
    return line;
}
