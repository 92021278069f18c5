/*
 * Deals, plays and replays games without a window and prints positions as JSON. Deal checks the
 * name and number and lays out the cards for the deal and play commands; replay takes both from a
 * saved file, deals again and redoes the recorded moves. During play, PlayCommand reads one
 * command per line, passes it to the engine and answers with a line on the output. The engine and
 * the loop share the status held by ToolHost: once it is no longer Playing, commands that would
 * change the position are refused. The engine's move log feeds saving as well as the figures
 * printed with a position.
 */
#include "ListCommands.h"
#include "ToolCommands.h"
#include "engine/Engine.h"
#include "engine/SavedGame.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameNumber.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "session/GamePlay.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>

namespace {

// The session as far as the command line plays one: the game is in play from the deal until it
// is won, when the finish ends it.
class ToolHost : public EngineHost {
public:
    // Keeps a reference, so the engine must outlive the host. PlayCommand declares its Game before
    // the host and thereby keeps that order.
    explicit ToolHost(const cEngine& engine) : m_engine(engine) {}
    GameStatus Game_Status() const override { return status; }
    bool AutoPlayOption() const override { return autoPlay; }
    // The game is won when no card is left off the goal, for example 52 of 52 in a one-deck game.
    bool CheckWin() override { return m_engine.TotalGoalCards() == m_engine.TotalCards(); }
    // Dropping the status is all that ends a game here. PlayCommand then refuses moves and undo,
    // while print still shows the final position.
    void FinishGame() override { status = GameStatus::None; }

    GameStatus status = GameStatus::None;
    bool autoPlay = true;

private:
    const cEngine& m_engine;
};

// The order of the members matters: engine is constructed from games and random, so both must be
// declared before it. The definition is loaded into games afterwards, before the deal.
struct Game {
    QString name;
    GameNumber number;
    cGames games;
    RandomGenerator random;
    cEngine engine{games, random};
};

// Loads and deals the game named on the command line, or explains on err why it cannot.
bool Deal(const QStringList& args, const char* command, Game& game, ToolIo& io) {
    // The command word is not among args, so exactly two are expected, and a name with spaces must
    // arrive as one argument. On false the reason is already on err and game may be half filled,
    // so the callers return at once.
    if (args.size() != 2) {
        io.err << "silkrow-tool: usage: " << command << " NAME NUMBER\n";
        return false;
    }
    game.name = args[0];
    if (!LoadGameDefinition(game.games, game.name)) {
        io.err << "silkrow-tool: there is no game named \"" << game.name
               << "\" (silkrow-tool games lists them)\n";
        return false;
    }
    const std::optional<GameNumber> number = GameNumber::FromText(args[1]);
    if (!number) {
        io.err << "silkrow-tool: \"" << args[1]
               << "\" is not a game number (digits, at most one decimal point)\n";
        return false;
    }
    game.number = *number;
    game.engine.DealGame(game.number.Value());
    // Clearing follows the deal, so that the records Save writes, from 1 up to GetTransID, begin
    // with the first move made on the table.
    game.engine.ClearTRANS();
    return true;
}

// Prints a whole number as an integer and leaves a fraction alone: 3.0 becomes 3 and 12.5 stays
// 12.5. The limit of 9e15 lies just under 2^53, up to which a double holds each integer exactly,
// and it also keeps the cast within the range of qint64.
QJsonValue NumberJson(double value) {
    if (value == std::floor(value) && std::fabs(value) < 9e15) {
        return QJsonValue(static_cast<qint64>(value));
    }
    return QJsonValue(value);
}

QJsonObject PositionJson(const Game& game) {
    const cEngine& e = game.engine;
    QJsonArray cards;
    // Cards are appended in order of picId from 0, so a card's index in the array equals its PicID
    // and two positions can be compared entry by entry.
    for (int picId = 0; picId < e.TotalCards(); ++picId) {
        const CardObject& c = e.Card(picId);
        cards.append(QJsonObject{{QStringLiteral("PicID"), picId},
                                 {QStringLiteral("Suit"), c.Suit()},
                                 {QStringLiteral("Num"), c.Num()},
                                 {QStringLiteral("Suitpile"), c.Suitpile()},
                                 {QStringLiteral("Cell"), c.Cell()},
                                 {QStringLiteral("Pile"), c.Pile()},
                                 {QStringLiteral("Pos"), c.Pos()},
                                 {QStringLiteral("FaceMode"), c.FaceMode()}});
    }
    QJsonArray markers;
    for (const cEngine::Marker& m : e.VisibleMarkers()) {
        markers.append(QJsonObject{{QStringLiteral("Cell"), m.cell},
                                   {QStringLiteral("Pile"), m.pile},
                                   {QStringLiteral("Picture"), m.picture}});
    }
    return QJsonObject{{QStringLiteral("game"), game.name},
                       {QStringLiteral("number"), NumberJson(game.number.Value())},
                       {QStringLiteral("GoalBase"), game.games.GoalBase()},
                       {QStringLiteral("EmptyNum"), game.games.EmptyNum()},
                       {QStringLiteral("StockNum"), game.games.StockNum()},
                       {QStringLiteral("cards"), cards},
                       {QStringLiteral("markers"), markers}};
}

void PrintJson(const QJsonObject& object, ToolIo& io) {
    // The compact form has no line breaks of its own, so each printed object takes exactly one
    // line.
    io.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
}

// The position with the move log's state, as "print" and "replay" show it.
QJsonObject PlayedPositionJson(const Game& game) {
    const cEngine& e = game.engine;
    QJsonObject o = PositionJson(game);
    o.insert(QStringLiteral("TransID"), e.GetTransID());
    o.insert(QStringLiteral("TransTop"), e.GetTransTop());
    o.insert(QStringLiteral("RedealsComp"), e.RedealsComp());
    o.insert(QStringLiteral("TotalGoalCards"), e.TotalGoalCards());
    // The same test as ToolHost::CheckWin, worked out here because replay runs without a host.
    o.insert(QStringLiteral("Won"), e.TotalGoalCards() == e.TotalCards());
    return o;
}

// Saves the game as the program does: name, number, figures (no clock runs here) and the
// applied moves.
bool Save(const Game& game, const QString& path, ToolIo& io) {
    const cEngine& e = game.engine;
    SavedHeader header;
    header.GameName = game.name;
    header.GameNo = game.number;
    header.Moves = e.GetTransID();
    // The 0 is the playing time, since no clock runs; the header's time is not set either.
    header.Score = ComputeScore(e.TotalGoalCards(), 0, e.GetTransID());
    header.Percentage = ComputePercentage(e.TotalGoalCards(), e.TotalCards());
    std::vector<MoveRecord> records;
    // Records are counted from 1, not 0. Moves that were undone lie beyond GetTransID and are left
    // out, so they cannot be redone from the saved file.
    for (int k = 1; k <= e.GetTransID(); ++k) {
        records.push_back(e.Record(k));
    }
    QString why;
    if (!SavedGameFile::Write(path, header, records, &why)) {
        io.err << "silkrow-tool: cannot save \"" << path << "\": " << why << '\n';
        return false;
    }
    return true;
}

int DealCommand(const QStringList& args, ToolIo& io) {
    Game game;
    if (!Deal(args, "deal", game, io)) {
        return ToolExit::Usage;
    }
    // Leaves out the figures of the move log, since nothing has been played yet.
    PrintJson(PositionJson(game), io);
    return ToolExit::Ok;
}

// One line of "play": the command word and its whole-number arguments.
struct Line {
    QString word;
    QList<int> numbers;
};

// Gives nothing for an unknown word, a wrong number of arguments or an argument that is not a
// whole number. Ranges are not checked, except for autoplay: "move 0 1 2 0 -1" is read, and Move
// refuses the pile of -1.
std::optional<Line> ParseLine(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Line line;
    line.word = words.value(0);
    for (int i = 1; i < words.size(); ++i) {
        bool ok = false;
        const int value = words[i].toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
        line.numbers << value;
    }
    // "save" and "pend" are missing because PlayCommand handles them before it calls ParseLine. A
    // word added here also needs a branch there, or it would end up in the last one and print the
    // position.
    static const QList<std::pair<QString, int>> arity{
        {QStringLiteral("move"), 5},    {QStringLiteral("stock"), 0},  {QStringLiteral("slot"), 0},
        {QStringLiteral("undo"), 0},    {QStringLiteral("redo"), 0},   {QStringLiteral("undoall"), 0},
        {QStringLiteral("redoall"), 0}, {QStringLiteral("moveto"), 1}, {QStringLiteral("autoplay"), 1},
        {QStringLiteral("print"), 0}};
    for (const auto& [word, count] : arity) {
        if (line.word == word) {
            if (line.numbers.size() != count) {
                return std::nullopt;
            }
            if (word == QLatin1String("autoplay") && line.numbers[0] != 0 && line.numbers[0] != 1) {
                return std::nullopt;
            }
            return line;
        }
    }
    return std::nullopt;
}

// Presses the card at a place and, when a drag starts, releases it with its corner exactly on the
// place the drop tests for the destination pile.
bool Move(Game& game, const QList<int>& n) {
    cEngine& e = game.engine;
    const int sCell = n[0];
    const int sPile = n[1];
    const int sPos = n[2];
    const int dCell = n[3];
    const int dPile = n[4];
    const int picId = e.GetPicID(sCell, sPile, sPos);
    if (picId < 0) {
        return false;
    }
    // PickCard returns false both for a refused press and for one that acts on the stock.
    // Comparing the log before and after the press tells the two apart.
    const int logId = e.GetTransID();
    const int logTop = e.GetTransTop();
    if (!e.PickCard(picId, sCell, sPile, sPos)) {
        // A press on the stock deals or turns a card instead of starting a drag.
        return e.GetTransID() != logId || e.GetTransTop() != logTop;
    }
    // The numbers come straight from the input, so the pile is checked before it serves as an
    // index for GetTop and the coordinates. Only home, goal and reserve piles are accepted as
    // destinations.
    const bool target = (dCell == Area::Home || dCell == Area::Goal || dCell == Area::Res) && dPile >= 0 &&
                        dPile < cEngine::MaxPiles;
    if (!target) {
        return false;
    }
    // On a home pile the place to aim at depends on the cards already lying there, so the top
    // position is used; goal and reserve piles use position 0.
    const int dPos = dCell == Area::Home ? e.GetTop(Area::Home, dPile) : 0;
    return e.DropCard(picId, sCell, sPile, sPos, game.games.GetCordX(dCell, dPile, dPos),
                      game.games.GetCordY(dCell, dPile, dPos));
}

int PlayCommand(const QStringList& args, ToolIo& io) {
    Game game;
    if (!Deal(args, "play", game, io)) {
        return ToolExit::Usage;
    }
    cEngine& e = game.engine;
    ToolHost host(e);
    e.SetHost(&host);
    // The host starts with no game in play, so without this line the loop would refuse each move.
    host.status = GameStatus::Playing;

    int lineNumber = 0;
    bool saveFailed = false;
    bool pended = false; // the game went to the pending list and left the table
    while (!io.in.atEnd()) {
        const QString text = io.in.readLine();
        // Skipped lines are counted too, so the number in an error message matches the line of the
        // script.
        ++lineNumber;
        // Blank lines and comments ("# ...", as solve prints around its moves) are skipped.
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Handled before ParseLine because a path is not a number and may contain spaces: "save my
        // game" writes to "my game".
        if (text.startsWith(QLatin1String("save "))) {
            const QString path = text.mid(5).trimmed();
            if (path.isEmpty()) {
                io.err << "silkrow-tool: line " << lineNumber << ": save needs a file name\n";
                return ToolExit::Usage;
            }
            const bool saved = Save(game, path, io);
            // A failed save does not stop the script. It is remembered until the end, and a later
            // save that succeeds does not clear it.
            saveFailed = saveFailed || !saved;
            io.out << (saved ? "saved" : "failed") << '\n';
            // Flushing after each answer lets a program that drives the tool through a pipe read
            // the reply before it sends its next command.
            io.out.flush();
            continue;
        }
        if (text.trimmed() == QLatin1String("pend")) {
            // Moves the game to the pending list, where it ends on the table.
            if (host.status != GameStatus::Playing) {
                io.out << "refused\n";
            } else if (const QString path = NextPendingPathForTool(game.name, game.number.Display());
                       Save(game, path, io)) {
                host.status = GameStatus::None;
                pended = true;
                io.out << QFileInfo(path).fileName() << '\n';
            } else {
                io.out << "failed\n";
            }
            io.out.flush();
            continue;
        }
        const std::optional<Line> line = ParseLine(text);
        if (!line) {
            // An unreadable line ends the session, as the commands after it may depend on it.
            // Answers already given stay on the output.
            io.err << "silkrow-tool: line " << lineNumber << ": cannot read \"" << text << "\"\n";
            return ToolExit::Usage;
        }
        const QString& word = line->word;
        // Taken before the command runs, so the move that wins the game is still answered "moved"
        // and only the next one is refused.
        const bool playing = host.status == GameStatus::Playing;
        const auto answer = [&](bool done, const char* yes, const char* no) {
            io.out << (done ? yes : no) << '\n';
        };
        // The undo and redo calls want this argument; nothing is animated here, so its value is
        // not looked at afterwards.
        int16_t speed = 0;
        if (word == QLatin1String("move")) {
            answer(playing && Move(game, line->numbers), "moved", "refused");
        } else if (word == QLatin1String("stock")) {
            const int top = e.GetTop(Area::Stock, 0);
            const int logId = e.GetTransID();
            bool done = false;
            // Presses the top stock card. Success needs both no drag started and a changed log,
            // since a press that had no effect returns false too.
            if (playing && top >= 0 && !e.PickCard(e.GetTopPicID(Area::Stock, 0), Area::Stock, 0, top)) {
                done = e.GetTransID() != logId;
            }
            answer(done, "done", "refused");
        } else if (word == QLatin1String("slot")) {
            // The slot can be clicked only when no stock card covers it.
            answer(playing && e.GetTop(Area::Stock, 0) < 0 && e.Redeal(), "done", "refused");
        } else if (word == QLatin1String("undo")) {
            answer(playing && e.Undo(speed), "done", "nothing");
        } else if (word == QLatin1String("redo")) {
            answer(playing && e.Redo(speed), "done", "nothing");
        } else if (word == QLatin1String("undoall")) {
            answer(playing && e.UndoAll(speed), "done", "nothing");
        } else if (word == QLatin1String("redoall")) {
            answer(playing && e.RedoAll(speed), "done", "nothing");
        } else if (word == QLatin1String("moveto")) {
            answer(playing && e.MoveTo(line->numbers[0]), "done", "nothing");
        } else if (word == QLatin1String("autoplay")) {
            // As the option's command does: switching it on plays what can go up at once.
            const bool on = line->numbers[0] == 1;
            // Compared before the option is overwritten. The option starts on, so "autoplay 1" as
            // the first command plays nothing, while "autoplay 0" followed by "autoplay 1" plays
            // the waiting cards at once.
            const bool switchedOn = on && !host.autoPlay;
            host.autoPlay = on;
            if (switchedOn && playing) {
                e.AutoMoves();
            }
            // Only "print" gets this far, as ParseLine lets no other word through. It asks for
            // pended and not for playing, so a won game can still be shown.
            answer(true, "done", "done");
        } else if (!pended) {
            PrintJson(PlayedPositionJson(game), io);
        } else {
            // The game went to the pending list and left the table, as in the program.
            io.out << "no game\n";
        }
        io.out.flush();
    }
    // A script must learn that a save it asked for is not on disk.
    return saveFailed ? ToolExit::Failed : ToolExit::Ok;
}

int ReplayCommand(const QStringList& args, ToolIo& io) {
    if (args.size() != 1) {
        io.err << "silkrow-tool: usage: replay FILE\n";
        return ToolExit::Usage;
    }
    cData catalogue;
    catalogue.RegisterCatalogue();
    QString why;
    auto saved = SavedGameFile::Read(args[0], catalogue, &why);
    // The check dereferences the result, so it runs only after a successful read. It reuses why,
    // where an empty text means the moves can be replayed.
    if (saved) {
        why = SavedGameFile::ReplayCheck(*saved);
    }
    if (!saved || !why.isEmpty()) {
        io.err << "silkrow-tool: cannot replay \"" << args[0] << "\": " << why << '\n';
        return ToolExit::Usage;
    }
    Game game;
    game.name = saved->header.GameName;
    game.number = saved->header.GameNo;
    LoadGameDefinition(game.games, game.name);
    // The order is fixed: the deal restores the starting layout from the number, the records are
    // loaded on top of it, and RedoAll then applies them. The printed figures come from the
    // engine, not from the file's header.
    game.engine.DealGame(game.number.Value());
    game.engine.LoadRecords(saved->records);
    int16_t speed = 0;
    game.engine.RedoAll(speed);
    PrintJson(PlayedPositionJson(game), io);
    return ToolExit::Ok;
}

constexpr ToolCommand kCommands[] = {
    {"deal", "NAME NUMBER", DealCommand},
    {"play",
     "NAME NUMBER  (commands on standard input: move SCELL SPILE SPOS DCELL DPILE, stock, slot, "
     "undo, redo, undoall, redoall, moveto N, autoplay 0|1, print, save PATH, pend)",
     PlayCommand},
    {"replay", "FILE", ReplayCommand},
};

} // namespace

std::span<const ToolCommand> EngineCommands() {
    // The table has static storage, so the span stays valid for as long as the program runs.
    return kCommands;
}
