#pragma once

#include <QStringList>
#include <QTextStream>
#include <span>

// Exit statuses of silkrow-tool.
namespace ToolExit {
inline constexpr int Ok = 0;
inline constexpr int NoValue = 1; // a query found nothing (not an error)
inline constexpr int Usage = 2;   // malformed command, unknown game, refused input
inline constexpr int Failed = 3;  // the command could not do its work (a store or file refused)
} // namespace ToolExit

// Where a command reads and writes; the program passes the process's streams, tests pass strings.
struct ToolIo {
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
};

struct ToolCommand {
    const char* name;
    const char* usage; // the arguments, for the usage text
    int (*run)(const QStringList& args, ToolIo& io);
};

// Each area of the program contributes its commands.
std::span<const ToolCommand> RulesCommands();
std::span<const ToolCommand> SettingsCommands();
std::span<const ToolCommand> EngineCommands();
std::span<const ToolCommand> ListCommands();
std::span<const ToolCommand> StatsCommands();
std::span<const ToolCommand> PlayersCommands();
std::span<const ToolCommand> SolverCommands();

// Runs one command line (without the program name) and returns the exit status.
int RunTool(const QStringList& args, ToolIo& io);
