/*
 * Runs the solver on one deal or on a range of deals and prints the results as text. Parse turns
 * the arguments into SolveOptions and has already told the user what is wrong when it returns
 * nothing. SolveCommand then chooses by whether a game number is set: SolveOne prints a verdict
 * and the winning moves, SolveMany prints a line per deal followed by a summary. Lines starting
 * with # carry headings and figures around the plain data lines.
 */
#include "ToolCommands.h"
#include "rules/GameNumber.h"
#include "solver/SolverMoves.h"
#include "solver/SolverRange.h"

#include <QRegularExpression>
#include <optional>

namespace {

// Searches of one deal at once (--searches).
constexpr int kMostSearches = 16;

// Parse returns this with either number set, or both from and to. SolveOne and SolveMany
// dereference their own fields without checking, so that rule must hold.
struct SolveOptions {
    QString game;
    std::optional<GameNumber> number;
    std::optional<qint64> from;
    std::optional<qint64> to;
    int jobs = 1;
    // Optional so that Parse can tell "not given" from an explicit 1 and refuse the option for a
    // range.
    std::optional<int> searches;
    SolveBudget budget;
};

// Counts 1024 * 1024 bytes to the megabyte, with one decimal: 1572864 bytes give "1.5".
QString Megabytes(size_t bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// Short times keep a second decimal: 3.456 gives "3.46", while 12.34 gives "12.3".
QString Milliseconds(double ms) {
    return QString::number(ms, 'f', ms < 10 ? 2 : 1);
}

// A whole number from `low` on, and up to `high` where given, or an explanation on err.
std::optional<qint64> Whole(const QString& option, const QString& text, qint64 low, ToolIo& io,
                            std::optional<qint64> high = std::nullopt) {
    // Fifteen digits always fit in a qint64, so the conversions below cannot overflow. A minus
    // sign or a decimal point does not match and is refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(text).hasMatch() || text.toLongLong() < low) {
        io.err << "silkrow-tool: " << option << " needs a whole number from " << low << ", not \"" << text
               << "\"\n";
        return std::nullopt;
    }
    if (high && text.toLongLong() > *high) {
        io.err << "silkrow-tool: " << option << " is at most " << *high << "\n";
        return std::nullopt;
    }
    return text.toLongLong();
}

std::optional<SolveOptions> Parse(const QStringList& args, ToolIo& io) {
    SolveOptions o;
    // The time limit that applies unless --budget-ms replaces it.
    o.budget.milliseconds = 10000;
    QStringList plain;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Words without the two dashes are collected separately, so options may stand before,
        // between or after the name and number.
        if (!arg.startsWith(QLatin1String("--"))) {
            plain << arg;
            continue;
        }
        // The one option without a value, so it must be handled before the check that a value
        // follows.
        if (arg == QLatin1String("--processor-time")) {
            o.budget.processorTime = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            io.err << "silkrow-tool: " << arg << " needs a value\n";
            return std::nullopt;
        }
        // Moves past the value, so the loop does not look at it as an option. In "--from --to 9"
        // the text "--to" becomes the value of --from, and Whole refuses it.
        const QString value = args[++i];
        std::optional<qint64> n;
        if (arg == QLatin1String("--budget-ms")) {
            n = Whole(arg, value, 1, io);
            // The fallback is only a filler here and in the branches below: when Whole gives
            // nothing, the check of n after the chain ends the parse.
            o.budget.milliseconds = n.value_or(0);
        } else if (arg == QLatin1String("--max-mb")) {
            // The upper limit is 1048576 megabytes, so the shift to bytes gives at most 2 to the
            // power of 40. A value of 512 becomes 536870912 bytes.
            n = Whole(arg, value, 1, io, qint64{1} << 20);
            o.budget.bytes = static_cast<size_t>(n.value_or(0)) << 20;
        } else if (arg == QLatin1String("--positions")) {
            n = Whole(arg, value, 1, io);
            o.budget.positions = static_cast<uint64_t>(n.value_or(0));
        } else if (arg == QLatin1String("--from")) {
            n = Whole(arg, value, 0, io);
            o.from = n;
        } else if (arg == QLatin1String("--to")) {
            n = Whole(arg, value, 0, io);
            o.to = n;
        } else if (arg == QLatin1String("--jobs")) {
            n = Whole(arg, value, 1, io, 256);
            o.jobs = static_cast<int>(n.value_or(1));
        } else if (arg == QLatin1String("--searches")) {
            n = Whole(arg, value, 1, io, kMostSearches);
            o.searches = static_cast<int>(n.value_or(1));
        } else {
            io.err << "silkrow-tool: solve does not know the option " << arg << "\n";
            return std::nullopt;
        }
        if (!n) {
            return std::nullopt;
        }
    }
    // Either bound makes it a range, and the check below then wants both bounds and the name
    // alone. "NAME 5 --from 1" is therefore refused.
    const bool range = o.from || o.to;
    if (plain.size() != (range ? 1 : 2) || (range && (!o.from || !o.to))) {
        io.err << "silkrow-tool: usage: solve NAME NUMBER [--budget-ms N] [--max-mb N] [--positions N] "
                  "[--searches N]\n"
                  "       or: solve NAME --from A --to B [--jobs N] [--budget-ms N] [--max-mb N] "
                  "[--positions N]\n";
        return std::nullopt;
    }
    if (range && o.searches) {
        io.err
            << "silkrow-tool: --searches is for one deal; a range solves several deals at once with --jobs\n";
        return std::nullopt;
    }
    o.game = plain[0];
    if (!range) {
        o.number = GameNumber::FromText(plain[1]);
        if (!o.number) {
            io.err << "silkrow-tool: \"" << plain[1]
                   << "\" is not a game number (digits, at most one decimal point)\n";
            return std::nullopt;
        }
    } else if (*o.to < *o.from) {
        // Equal bounds do not get here: they are accepted as a range of one deal.
        io.err << "silkrow-tool: --to " << *o.to << " lies before --from " << *o.from << "\n";
        return std::nullopt;
    }
    return o;
}

void UnknownGame(const QString& game, ToolIo& io) {
    io.err << "silkrow-tool: there is no game named \"" << game << "\" (silkrow-tool games lists them)\n";
}

int SolveOne(const SolveOptions& o, ToolIo& io) {
    bool known = false;
    const SolveResult r =
        SolveDeal(o.game, o.number->Value(), o.budget, true, &known, o.searches.value_or(1));
    // Whether the name exists is learned from SolveDeal itself, so this must be checked before the
    // result is used.
    if (!known) {
        UnknownGame(o.game, io);
        return ToolExit::Usage;
    }
    // Every line but the moves is a comment to `play`, so the output can be piped into it.
    io.out << "# " << o.game << ' ' << o.number->Display() << ": " << VerdictName(r.verdict) << '\n';
    io.out << "# positions " << r.positions << " (" << r.distinct << " distinct), time "
           << Milliseconds(r.milliseconds) << " ms (processor " << Milliseconds(r.processorMilliseconds)
           << " ms), peak memory " << Megabytes(r.peakBytes) << " MB\n";
    if (r.verdict == SolveVerdict::Won) {
        io.out << "# " << r.moves.size() << " moves\n";
        for (const SolverMove& move : r.moves) {
            io.out << PlayCommand(move) << '\n';
        }
    }
    // A lost deal and an undecided one share this status; the verdict on the first line tells them
    // apart.
    return r.verdict == SolveVerdict::Won ? ToolExit::Ok : ToolExit::NoValue;
}

int SolveMany(const SolveOptions& o, ToolIo& io) {
    bool known = false;
    // A search cut down to one position, run only to learn whether the game exists; its result is
    // dropped. An unknown name thus ends the command before the heading is printed. The first
    // number has at most 15 digits, so it converts to double exactly.
    SolveBudget probe = o.budget;
    probe.positions = 1;
    SolveDeal(o.game, static_cast<double>(*o.from), probe, true, &known);
    if (!known) {
        UnknownGame(o.game, io);
        return ToolExit::Usage;
    }
    io.out << "# number verdict positions milliseconds peak-MB moves\n";
    io.out.flush();
    const std::vector<DealVerdict> verdicts =
        SolveRange(o.game, *o.from, *o.to, o.jobs, o.budget, [&](const DealVerdict& v) {
            io.out << v.number << ' ' << VerdictName(v.verdict) << ' ' << v.positions << ' '
                   << Milliseconds(v.Time(o.budget.processorTime)) << ' ' << Megabytes(v.peakBytes) << ' '
                   << v.moves << '\n';
            // Flushed per deal, so a reader of a pipe can follow a long range and keeps the lines
            // already reported if the run is stopped.
            io.out.flush();
        });
    // Gets the same choice of clock as the time column above, so the summary and the deal lines
    // agree.
    const RangeSummary s = Summarize(verdicts, o.budget.processorTime);
    const auto percent = [](double p) {
        return QString::number(p, 'f', 1);
    };
    io.out << "# " << o.game << ' ' << *o.from << '-' << *o.to << ": " << s.deals << " deals, won "
           << percent(s.Percent(s.won)) << "%, lost " << percent(s.Percent(s.lost)) << "%, unknown "
           << percent(s.Percent(s.unknown)) << "%\n";
    // The rate is positions divided by milliseconds, times 1000: 50000 positions in 2000 ms give
    // 25000 per second. A total time of zero prints 0 and avoids the division.
    io.out << "# time median " << Milliseconds(s.medianMs) << " ms, 95th percentile " << Milliseconds(s.p95Ms)
           << " ms; peak memory " << Megabytes(s.peakBytes) << " MB per thread; "
           << QString::number(s.totalMs > 0 ? static_cast<double>(s.positions) / s.totalMs * 1000.0 : 0, 'f',
                              0)
           << " positions per second per thread\n";
    // A finished range counts as success even if no deal was won, unlike a single deal.
    return ToolExit::Ok;
}

int SolveCommand(const QStringList& args, ToolIo& io) {
    const std::optional<SolveOptions> o = Parse(args, io);
    if (!o) {
        return ToolExit::Usage;
    }
    return o->number ? SolveOne(*o, io) : SolveMany(*o, io);
}

constexpr ToolCommand kCommands[] = {
    {"solve",
     "NAME NUMBER [--budget-ms N] [--max-mb N] [--positions N] [--searches N]  (or NAME --from A --to B "
     "[--jobs N] ...)",
     SolveCommand},
};

} // namespace

std::span<const ToolCommand> SolverCommands() {
    return kCommands;
}
