#include "ToolCommands.h"

#include <vector>

namespace {

std::vector<ToolCommand> AllCommands() {
    std::vector<ToolCommand> all;
    for (auto group : {RulesCommands(), SettingsCommands(), EngineCommands(), SolverCommands()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

void PrintUsage(QTextStream& err) {
    err << "usage: silkrow-tool COMMAND [ARGUMENTS]\ncommands:\n";
    for (const ToolCommand& command : AllCommands()) {
        err << "  " << command.name;
        if (*command.usage) {
            err << ' ' << command.usage;
        }
        err << '\n';
    }
}

} // namespace

int RunTool(const QStringList& args, ToolIo& io) {
    if (args.isEmpty()) {
        PrintUsage(io.err);
        return ToolExit::Usage;
    }
    for (const ToolCommand& command : AllCommands()) {
        if (args.first() == QLatin1String(command.name)) {
            return command.run(args.mid(1), io);
        }
    }
    io.err << "silkrow-tool: unknown command \"" << args.first() << "\"\n";
    PrintUsage(io.err);
    return ToolExit::Usage;
}
