/*
 * Takes a silkrow-tool command line, finds the command it names and runs it. RunTool first lets
 * Qt's parser handle the tool's own options, then compares the first remaining word with the table
 * that AllCommands gathers from the command groups. The chosen function gets the words after its
 * name and the caller's streams, and its return value becomes the exit status.
 */
#include "ToolCommands.h"

#include "rules/Catalogue.h"

#include <QCommandLineParser>
#include <vector>

namespace {

std::vector<ToolCommand> AllCommands() {
    std::vector<ToolCommand> all;
    // The order of the groups is the order in the usage text. It also decides which entry RunTool
    // would find first if two shared a name.
    for (auto group : {RulesCommands(), SettingsCommands(), EngineCommands(), ListCommands(), StatsCommands(),
                       PlayersCommands(), SolverCommands()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

// The stream is a parameter because help goes to out, while the same list after a mistake goes to
// err.
void PrintUsage(QTextStream& to) {
    to << "usage: silkrow-tool [--help | --version] COMMAND [ARGUMENTS]\ncommands:\n";
    for (const ToolCommand& command : AllCommands()) {
        to << "  " << command.name;
        if (*command.usage) {
            to << ' ' << command.usage;
        }
        to << '\n';
    }
}

void PrintHelp(QTextStream& out) {
    // Help needs only the catalogue, so it works without opening the settings store.
    cData product;
    product.RegisterCatalogue();
    out << "Plays and inspects " << product.ProdName() << "'s games without a window.\n\n";
    PrintUsage(out);
    out << "options:\n"
           "  -h, --help     show this help and end\n"
           "  -v, --version  show the program's version and end\n"
           "Set SILKROW_HOME to keep the settings and files under that folder. A malformed command, an\n"
           "unknown game or a refused file is reported on standard error with exit status 2.\n";
}

} // namespace

int RunTool(const QStringList& args, ToolIo& io) {
    // Options come before the command; whatever follows the command is the command's own.
    QCommandLineParser parser;
    // Without this mode the parser would take the --text in "settings set --text A B C" for an
    // unknown option of its own and fail.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    // The parser skips the first entry as the program name, so one is put in front. parse reports
    // failure by returning false, whereas process would print and end the program itself,
    // bypassing io.
    const bool parsed = parser.parse(QStringList{QStringLiteral("silkrow-tool")} + args);
    // Tested before the version, so help wins when both options are given.
    if (parsed && parser.isSet(help)) {
        PrintHelp(io.out);
        return ToolExit::Ok;
    }
    if (parsed && parser.isSet(version)) {
        cData product;
        product.RegisterCatalogue();
        io.out << "silkrow-tool " << product.Version() << '\n';
        return ToolExit::Ok;
    }
    if (!parsed) {
        io.err << "silkrow-tool: " << parser.errorText() << '\n';
        PrintUsage(io.err);
        return ToolExit::Usage;
    }
    const QStringList line = parser.positionalArguments();
    if (line.isEmpty()) {
        PrintUsage(io.err);
        return ToolExit::Usage;
    }
    for (const ToolCommand& command : AllCommands()) {
        if (line.first() == QLatin1String(command.name)) {
            // The command's own name is dropped, so its arguments start at index 0.
            return command.run(line.mid(1), io);
        }
    }
    io.err << "silkrow-tool: unknown command \"" << line.first() << "\"\n";
    PrintUsage(io.err);
    return ToolExit::Usage;
}
