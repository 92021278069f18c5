/*
 * Reports on the recorded scores: "scoreboard" writes them to a file, and "stats" prints summary
 * figures that can be narrowed to a player, a game or both. Both commands check the form of their
 * arguments, open the storage through Scores and load the records with Read. From there the
 * records go to WriteScoreboard, or through TotalsFor to the summary lines.
 */
#include "ToolCommands.h"
#include "ToolStorage.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "stats/Score.h"
#include "stats/ScoreLoad.h"
#include "stats/Scoreboard.h"
#include "stats/StatFigures.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QDir>
#include <memory>
#include <optional>

namespace {

// The program's score files and player list.
struct Scores : ToolStorage {
    // Every listed player's records; a file that cannot be read is told and left out.
    ScoreRecords Read(ToolIo& io) {
        ScoreLoad load = ReadScoreFiles(score->Sources());
        // A problem is only reported, not returned, so callers go on with the records that were
        // read and can still exit with 0.
        if (!load.problem.isEmpty()) {
            io.err << "silkrow-tool: " << load.problem << '\n';
        }
        // The records are a member of a local object, which a plain return would copy; std::move
        // hands them over.
        return std::move(load.records);
    }
};

int Scoreboard(const QStringList& args, ToolIo& io) {
    if (args.size() != 1 || args.first().isEmpty()) {
        io.err << "silkrow-tool: usage: scoreboard PATH\n";
        return ToolExit::Usage;
    }
    Scores scores;
    const ScoreRecords records = scores.Read(io);
    // Runs even if Read reported a problem, so the file then holds the records that could be read.
    const FileWriteResult written = WriteScoreboard(args.first(), records, scores.score->BoardInfo());
    if (!written.ok) {
        io.err << "silkrow-tool: " << written.reason << '\n';
        return ToolExit::Failed;
    }
    return ToolExit::Ok;
}

int Stats(const QStringList& args, ToolIo& io) {
    // Each option at most once, and always with its name.
    std::optional<QString> player;
    std::optional<QString> game;
    // Steps over pairs, with the option at i and its name at i + 1.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString& option = args.at(i);
        // Points at the variable the option fills, or at nothing for an unknown word. The null
        // test must therefore stay first in the condition below, which also refuses a repeated
        // option and a missing name.
        std::optional<QString>* given = option == QLatin1String("--player") ? &player
                                        : option == QLatin1String("--game") ? &game
                                                                            : nullptr;
        if (given == nullptr || given->has_value() || i + 1 >= args.size()) {
            io.err << "silkrow-tool: usage: stats [--player NAME] [--game NAME]\n";
            return ToolExit::Usage;
        }
        *given = args.at(i + 1);
    }
    Scores scores;
    // An id of 0 means the catalogue has no such name. Checking here gives a mistyped name an
    // error instead of a set of figures.
    if (game && scores.data.GetGameID(*game) == 0) {
        io.err << "silkrow-tool: there is no game named \"" << *game << "\"\n";
        return ToolExit::Usage;
    }
    // Checked against the score object's player list before the score files are read.
    if (player && !scores.score->Players().contains(*player)) {
        io.err << "silkrow-tool: there is no player named \"" << *player << "\"\n";
        return ToolExit::Usage;
    }
    const ScoreRecords records = scores.Read(io);
    // An option that was not given is passed on as an empty name.
    const StatTotals totals = records.TotalsFor(game.value_or(QString()), player.value_or(QString()));
    for (const QString& line : StatFigures::SummaryLines(totals)) {
        io.out << line << '\n';
    }
    return ToolExit::Ok;
}

const ToolCommand kCommands[] = {
    {"scoreboard", "PATH", &Scoreboard},
    {"stats", "[--player NAME] [--game NAME]", &Stats},
};

} // namespace

std::span<const ToolCommand> StatsCommands() {
    return kCommands;
}
