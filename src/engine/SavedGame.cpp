#include "engine/SavedGame.h"

#include "engine/MoveCheck.h"
#include "platform/AtomicFile.h"
#include "platform/FileReader.h"
#include "platform/Random.h"
#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <limits>

namespace SavedGameFile {

namespace {

// Far more than the longest game needs (32,767 records of at most 80 characters).
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
constexpr int kHeaderLines = 6;
// Far longer than any header line (a game name, or a number).
constexpr qint64 kMaxHeaderLine = 4096;
constexpr int kRecordFields = 10;

QString RecordLine(const MoveRecord& r) {
    QString line;
    for (const qint64 value :
         {qint64{r.PicID}, qint64{r.SCell}, qint64{r.SPile}, qint64{r.SPos}, qint64{r.DCell}, qint64{r.DPile},
          qint64{r.DPos}, qint64{r.mCards}, qint64{r.tMod}, qint64{r.Multi}}) {
        line += NumberForm(value);
    }
    return line;
}

template <typename T> std::optional<T> ParseInt(const QString& field) {
    bool ok = false;
    const qlonglong value = field.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(value);
}

bool Refuse(QString* reason, const QString& why) {
    if (reason) {
        *reason = why;
    }
    return false;
}

QString CreationTime(const QString& path) {
    const QFileInfo info(path);
    QDateTime created = info.birthTime();
    if (!created.isValid()) {
        created = info.lastModified();
    }
    return QLocale::system().toString(created, QLocale::ShortFormat);
}

// The lines of a saved game (without their line ends), or nothing when it cannot be one.
std::optional<QStringList> SplitLines(const QByteArray& bytes, QString* reason) {
    if (bytes.size() > kMaxFileSize) {
        Refuse(reason, QStringLiteral("The file is far too large to be a saved game."));
        return std::nullopt;
    }
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    if (lines.size() < kHeaderLines) {
        Refuse(reason, QStringLiteral("The file is not a saved game: its header is incomplete."));
        return std::nullopt;
    }
    return lines;
}

std::optional<QByteArray> ReadBytes(const QString& path, QString* reason) {
    FileReadResult read = ReadRegularFile(path, kMaxFileSize);
    switch (read.status) {
    case FileReadResult::Status::Ok:
        return std::move(read.bytes);
    case FileReadResult::Status::TooLarge:
        Refuse(reason, QStringLiteral("The file is far too large to be a saved game."));
        break;
    case FileReadResult::Status::Missing:
        Refuse(reason, QStringLiteral("The file cannot be opened: %1.").arg(read.reason));
        break;
    default:
        Refuse(reason, QStringLiteral("The file cannot be read: %1.").arg(read.reason));
        break;
    }
    return std::nullopt;
}

// The header lines only: the lists of saved games read hundreds of headers at a time, and a
// long game's moves are most of its file.
std::optional<QByteArray> ReadHeaderBytes(const QString& path, QString* reason) {
    // A pipe or a device is refused before it is opened: an ordinary open of a pipe with no writer
    // would wait for ever.
    const FileKind kind = ExamineFile(path);
    if (kind.kind == FileKind::Kind::Other) {
        Refuse(reason, QStringLiteral("The file cannot be read: %1.").arg(kind.reason));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(reason, QStringLiteral("The file cannot be opened: %1.").arg(file.errorString()));
        return std::nullopt;
    }
    if (file.size() > kMaxFileSize) {
        Refuse(reason, QStringLiteral("The file is far too large to be a saved game."));
        return std::nullopt;
    }
    QByteArray bytes;
    for (int line = 0; line < kHeaderLines && !file.atEnd(); ++line) {
        bytes += file.readLine(kMaxHeaderLine);
    }
    if (file.error() != QFileDevice::NoError) {
        Refuse(reason, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

std::optional<SavedHeader> ParseHeader(const QStringList& lines, const cData& catalogue, QString* reason) {
    SavedHeader h;
    h.GameName = lines[0].trimmed();
    if (catalogue.GetGameID(h.GameName) == 0) {
        // The line is not quoted: it may hold anything at all.
        Refuse(reason, QStringLiteral("Line 1 of the file does not name a game that Silkrow knows."));
        return std::nullopt;
    }
    // A game number becomes part of file names and list entries: only a plain decimal number.
    const auto number = GameNumber::FromText(lines[1]);
    if (!number) {
        Refuse(reason,
               QStringLiteral("Line 2 of the file does not hold a game number that is a plain number."));
        return std::nullopt;
    }
    h.GameNo = GameNumber::FromNumber(number->Value());
    const auto time = ParseInt<int32_t>(lines[2]);
    const auto moves = ParseInt<int16_t>(lines[3]);
    const auto score = ParseInt<int16_t>(lines[4]);
    const auto percentage = ParseInt<int16_t>(lines[5]);
    const std::pair<bool, const char*> figures[] = {{time.has_value(), "time"},
                                                    {moves.has_value(), "move count"},
                                                    {score.has_value(), "score"},
                                                    {percentage.has_value(), "percentage"}};
    for (int i = 0; i < 4; ++i) {
        if (!figures[i].first) {
            Refuse(reason,
                   QStringLiteral("Line %1 of the file does not hold a valid number for the game's %2.")
                       .arg(i + 3)
                       .arg(QLatin1String(figures[i].second)));
            return std::nullopt;
        }
    }
    h.Time = *time;
    h.Moves = *moves;
    h.Score = *score;
    h.Percentage = *percentage;
    return h;
}

// Why a record cannot belong to this game, or an empty text.
QString RecordProblem(const MoveRecord& r, const cGames& games) {
    const int total = games.TotalCards();
    const auto pileLimit = [&](int cell) {
        switch (cell) {
        case Area::Stock:
        case Area::Waste:
            return games.Piles(cell) > 0 ? 1 : 0;
        case Area::Goal:
            // Several foundation piles may share one spot, so every suit group has a pile.
            return games.Piles(cell) > 0 ? AreaLimit::Goal : 0;
        default:
            return static_cast<int>(games.Piles(cell));
        }
    };
    const auto placeOk = [&](int cell, int pile, int pos) {
        return cell >= 0 && cell < Area::Count && pile >= 0 && pile < pileLimit(cell) && pos >= 0 &&
               pos < total;
    };
    if (r.PicID < 0 || r.PicID >= total) {
        return QStringLiteral("names card %1 of a %2-card game").arg(r.PicID).arg(total);
    }
    if (!placeOk(r.SCell, r.SPile, r.SPos) || !placeOk(r.DCell, r.DPile, r.DPos)) {
        return QStringLiteral("names a place this game does not have");
    }
    if (r.mCards < 0 || r.mCards >= total || r.tMod < 0 || r.tMod > 3 || r.Multi < 0 || r.Multi > 1) {
        return QStringLiteral("holds a value out of range");
    }
    return {};
}

} // namespace

QByteArray Format(const SavedHeader& header, std::span<const MoveRecord> records) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    text.reserve(static_cast<qsizetype>(records.size()) * 40 + 100);
    text += header.GameName + crlf;
    text += header.GameNo.FileField() + crlf;
    text += NumberForm(header.Time) + crlf;
    text += NumberForm(header.Moves) + crlf;
    text += NumberForm(header.Score) + crlf;
    text += NumberForm(header.Percentage) + crlf;
    for (const MoveRecord& r : records) {
        text += RecordLine(r) + crlf;
    }
    return text.toLatin1();
}

bool Write(const QString& path, const SavedHeader& header, std::span<const MoveRecord> records,
           QString* reason) {
    const FileWriteResult result = WriteFileAtomically(path, Format(header, records));
    if (!result.ok) {
        return Refuse(reason, result.reason);
    }
    return true;
}

std::optional<SavedHeader> ReadHeader(const QString& path, const cData& catalogue, QString* reason) {
    const auto bytes = ReadHeaderBytes(path, reason);
    const auto lines = bytes ? SplitLines(*bytes, reason) : std::nullopt;
    if (!lines) {
        return std::nullopt;
    }
    auto header = ParseHeader(*lines, catalogue, reason);
    if (header) {
        header->Created = CreationTime(path);
    }
    return header;
}

std::optional<SavedGame> Read(const QString& path, const cData& catalogue, QString* reason) {
    const auto bytes = ReadBytes(path, reason);
    auto game = bytes ? Parse(*bytes, catalogue, reason) : std::nullopt;
    if (game) {
        game->header.Created = CreationTime(path);
    }
    return game;
}

std::optional<SavedGame> Parse(const QByteArray& bytes, const cData& catalogue, QString* reason) {
    const auto lines = SplitLines(bytes, reason);
    if (!lines) {
        return std::nullopt;
    }
    auto header = ParseHeader(*lines, catalogue, reason);
    if (!header) {
        return std::nullopt;
    }

    // Fields are separated by blanks, commas and line ends, so a record may run over several
    // lines; each keeps the line it is on, for messages.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    QStringList fields;
    std::vector<int32_t> fieldLines;
    // Silkrow writes a record to a line: where the fields do not come out whole, the first line
    // that holds part of a record is the one to name.
    int32_t partLine = 0;
    qsizetype partFields = 0;
    for (int i = kHeaderLines; i < lines->size(); ++i) {
        const QStringList onLine = (*lines)[i].split(separators, Qt::SkipEmptyParts);
        fields += onLine;
        fieldLines.insert(fieldLines.end(), static_cast<size_t>(onLine.size()), i + 1);
        if (partLine == 0 && onLine.size() % kRecordFields != 0) {
            partLine = i + 1;
            partFields = onLine.size();
        }
    }
    if (fields.size() % kRecordFields != 0) {
        Refuse(reason, QStringLiteral("The move record on line %1 of the file is incomplete: it holds %2 "
                                      "numbers, and a move has %3.")
                           .arg(partLine)
                           .arg(partFields)
                           .arg(kRecordFields));
        return std::nullopt;
    }
    const qsizetype count = fields.size() / kRecordFields;
    if (count > cEngine::MaxRecords) {
        Refuse(reason, QStringLiteral("The file holds more moves than a game can have."));
        return std::nullopt;
    }

    cGames games;
    LoadGameDefinition(games, header->GameName);
    SavedGame game;
    game.header = *header;
    game.records.reserve(static_cast<size_t>(count));
    game.lines.reserve(static_cast<size_t>(count));
    for (qsizetype k = 0; k < count; ++k) {
        const QString* f = fields.constData() + k * kRecordFields;
        const int32_t line = fieldLines[static_cast<size_t>(k * kRecordFields)];
        std::optional<int16_t> v[kRecordFields];
        for (int i = 0; i < kRecordFields; ++i) {
            if (i != 8) {
                v[i] = ParseInt<int16_t>(f[i]);
            }
        }
        const auto tMod = ParseInt<int32_t>(f[8]);
        bool numbers = tMod.has_value();
        for (int i = 0; i < kRecordFields; ++i) {
            numbers = numbers && (i == 8 || v[i].has_value());
        }
        if (!numbers) {
            Refuse(reason,
                   QStringLiteral("Move %1 of the file (line %2) holds something that is not a valid number.")
                       .arg(k + 1)
                       .arg(line));
            return std::nullopt;
        }
        const MoveRecord r{*v[0], *v[1], *v[2], *v[3], *v[4], *v[5], *v[6], *v[7], *tMod, *v[9]};
        const QString problem = RecordProblem(r, games);
        if (!problem.isEmpty()) {
            Refuse(reason,
                   QStringLiteral("Move %1 of the file (line %2) %3.").arg(k + 1).arg(line).arg(problem));
            return std::nullopt;
        }
        game.records.push_back(r);
        game.lines.push_back(line);
    }
    // The header counts the moves the file was saved with: a file cut short at a line end still
    // reads as records, but not as many as it says.
    if (header->Moves != count) {
        Refuse(reason, QStringLiteral("Line 4 of the file says the game has %1 moves, but the file holds %2.")
                           .arg(header->Moves)
                           .arg(count));
        return std::nullopt;
    }
    return game;
}

QString ReplayCheck(const SavedGame& game) {
    cGames games;
    if (!LoadGameDefinition(games, game.header.GameName)) {
        return QStringLiteral("The file names a game that Silkrow does not know.");
    }
    // A private generator gives the same deal: every shuffle starts by resetting it.
    RandomGenerator random;
    cEngine engine(games, random);
    engine.DealGame(game.header.GameNo.Value());
    if (!engine.LoadRecords(game.records)) {
        return QStringLiteral("The file's moves do not belong to this game.");
    }
    // Every move must be one the game itself could have made from the position before it, or a
    // file with another game number (or a hand-made one) would carry cards to places the rules
    // never let them go.
    for (size_t k = 0; k < game.records.size(); ++k) {
        const QString where =
            k < game.lines.size() ? QStringLiteral(" (line %1)").arg(game.lines[k]) : QString();
        const QString problem = MoveRuleProblem(engine, games, game.records[k]);
        if (!problem.isEmpty()) {
            return QStringLiteral("Move %1 of the file%2 %3.").arg(k + 1).arg(where, problem);
        }
        int16_t speed = 0;
        if (!engine.RedoRecord(speed)) {
            return QStringLiteral("Move %1 of the file%2 cannot be made from the position before it.")
                .arg(k + 1)
                .arg(where);
        }
    }
    return {};
}

} // namespace SavedGameFile
