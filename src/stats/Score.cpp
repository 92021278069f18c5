/*
 * Records finished games in one score file per player, and loads, exports and clears those files;
 * the current session's games are also held in memory. Paths come from ScoreFile, and operations
 * on all players take their names from the preference slots. Failures go to the user through the
 * optional prompts, read and write problems once each, so that a lasting fault does not interrupt
 * after each game. An export runs in steps: ask for the path, gather sources and board details,
 * read and write, then tell the outcome.
 */
#include "stats/Score.h"

#include "platform/FileReader.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "stats/ScoreFile.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <limits>

namespace {

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// A player's name as a message shows it: what cannot be shown on a line is shown as '?'.
QString ShownName(const QString& name) {
    QString shown = name;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = QLatin1Char('?');
        }
    }
    return shown;
}

} // namespace

// Without a clock the system's local time is used. Prompts may be null: messages are then dropped
// and ClearStat refuses.
cScore::cScore(const cData& data, DataFolders& folders, Preferences& preferences, Prompts* prompts,
               Clock clock)
    : m_data(data), m_folders(folders), m_preferences(preferences), m_prompts(prompts),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

// A name that gives no stem gives an empty path, which AddScore, Sources and ClearStat check for
// before they use it. The stem is joined directly to the folder, so AppDir has to end in a
// separator.
QString cScore::ScoreFile(const QString& player) {
    const QString stem = ScoreFileFormat::PlayerFileStem(player);
    if (stem.isEmpty()) {
        return QString();
    }
    return m_folders.AppDir() + stem + QStringLiteral(".sre");
}

// Slots count from 1. A name held by two slots is listed once, or its games would be read and
// counted twice.
QStringList cScore::Players() {
    QStringList players;
    for (int slot = 1; slot <= Preferences::kPlayerSlots; ++slot) {
        const QString name = m_preferences.GetPlayer(slot);
        if (!name.isEmpty() && !players.contains(name)) {
            players.append(name);
        }
    }
    return players;
}

// Any nonzero mWon, -1 included, is stored as 1. The time of the game is not set here; AddScore
// stamps it.
ScoreRecord cScore::Record(const GameResult& game, int16_t mWon) const {
    ScoreRecord record;
    record.Game = game.Game;
    record.Number = game.Number;
    record.Time = game.Time;
    record.Moves = game.Moves;
    record.Score = game.Score;
    record.Won = mWon == 0 ? 0 : 1;
    record.Player = game.Player.isEmpty() ? m_preferences.GetCurPlayer() : game.Player;
    return record;
}

// Returns false in every case, so that a failing caller can return the call itself.
bool cScore::TellWriteFailure(const QString& text) {
    if (!m_toldWrite && m_prompts) {
        m_toldWrite = true;
        m_prompts->Message(text, PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
    return false;
}

// Appends one record, and returns true only when the whole line is written and the file has closed
// without error. A failed write is cut off again, so the file keeps its earlier records.
bool cScore::AddScore(const GameResult& game, int16_t mWon) {
    ScoreRecord record = Record(game, mWon);
    const QString path = ScoreFile(record.Player);
    if (path.isEmpty()) {
        return TellWriteFailure(
            QStringLiteral("The result of this game was not recorded because no player is chosen."));
    }
    const QDateTime now = m_clock();
    // The local clock reading is relabelled as UTC, not converted: 14:05:09.750 local is kept as
    // 14:05:09. UTC skips no hour, so every reading is a valid time.
    record.When = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()),
                            QTimeZone::utc());
    QByteArray line = ScoreFileFormat::FormatLine(record);

    QFile file(path);
    const auto fail = [&](const QString& why) {
        return TellWriteFailure(
            QStringLiteral("The result of this game could not be added to the score file %1: %2.")
                .arg(Shown(path), why));
    };
    // A pipe or a device in the file's place would swallow the record and report success.
    QString notAFile;
    if (!IsRegularFileOrAbsent(path, &notAFile)) {
        return fail(notAFile);
    }
    // Unbuffered, so that a write the disk refuses is known at once and can be taken back whole.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        return fail(file.errorString());
    }
    // Both the place to append at and the size to return to if the write fails.
    const qint64 oldSize = file.size();
    if (oldSize > 0) {
        // A line cut short by a crash would swallow the new record; it is ended first so that
        // only the broken line is lost.
        char last = 0;
        if (!file.seek(oldSize - 1) || !file.getChar(&last)) {
            return fail(file.errorString());
        }
        // After a lone carriage return only the line feed is missing; after any other byte but a
        // line feed, both are. The mending bytes join the record in a single write, so undoing it
        // removes them too.
        if (last == '\r') {
            line.prepend('\n');
        } else if (last != '\n') {
            line.prepend("\r\n");
        }
    }
    if (!file.seek(oldSize) || file.write(line) != line.size() || !file.flush()) {
        // The reason is fetched first, since resizing can replace the file's error. If 30 of 50
        // bytes reached a file of 1000, it goes back to 1000.
        const QString why = file.errorString();
        file.resize(oldSize);
        return fail(why);
    }
    file.close();
    // Closing can bring out an error of its own, so success is decided only after it.
    if (file.error() != QFileDevice::NoError) {
        return fail(file.errorString());
    }
    // A stem that differs from the name means the file is not called after the player as typed.
    // This is told once per player, and only after a record was stored.
    if (ScoreFileFormat::PlayerFileStem(record.Player) != record.Player &&
        !m_toldEncoded.contains(record.Player) && m_prompts) {
        m_toldEncoded.append(record.Player);
        m_prompts->Message(
            QStringLiteral("The player name \"%1\" cannot be part of a file name as it stands, so "
                           "this player's results are kept in the score file %2.")
                .arg(ShownName(record.Player), Shown(path)),
            PromptIcon::Information, PromptButtons::Ok, m_data.ProdName());
    }
    return true;
}

// Has its own flag, so an earlier write failure does not silence a read problem. An empty problem
// means there is nothing to tell and leaves the flag alone.
void cScore::TellReadProblem(const QString& problem) {
    if (!problem.isEmpty() && !m_toldRead && m_prompts) {
        m_toldRead = true;
        m_prompts->Message(problem, PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
}

QList<ScoreSource> cScore::Sources() {
    QList<ScoreSource> sources;
    for (const QString& player : Players()) {
        const QString path = ScoreFile(player);
        if (!path.isEmpty()) {
            sources.append({player, path});
        }
    }
    return sources;
}

// Loads a single player, who need not be in a preference slot.
void cScore::OpenScore(const QString& Player) {
    TellReadProblem(ReadScoreFile({Player, ScoreFile(Player)}, m_loaded, m_skipped));
}

void cScore::OpenAllScore() {
    Adopt(ReadScoreFiles(Sources()));
}

// Replaces the records held and their skipped count together, then tells what went wrong in
// reading them.
void cScore::Adopt(ScoreLoad load) {
    m_loaded = std::move(load.records);
    m_skipped = load.skipped;
    TellReadProblem(load.problem);
}

void cScore::CloseScore() {
    m_loaded.Clear();
    m_skipped = 0;
}

// Leaves the records opened by OpenScore or OpenAllScore as they are.
ScoreRecords cScore::ReadAllScores() {
    ScoreLoad load = ReadScoreFiles(Sources());
    TellReadProblem(load.problem);
    // A member of a local is not moved on return by itself; without the move the records would be
    // copied.
    return std::move(load.records);
}

QString cScore::DocumentsFolder() const {
    return m_folders.DocumentsFolder();
}

FileDialogRequest cScore::ExportRequest() const {
    FileDialogRequest request;
    request.title = QStringLiteral("Export Statistics");
    request.startFolder = DocumentsFolder();
    request.fileName = QStringLiteral("Scoreboard");
    request.filter = QStringLiteral("Text File (*.txt) |*.txt");
    request.defaultExtension = QStringLiteral("txt");
    request.confirmOverwrite = true;
    return request;
}

// An empty path means there is no file to export to, and ExportStat then ends without a message.
QString cScore::AskExportPath() {
    return m_prompts ? m_prompts->SaveFile(ExportRequest()) : QString();
}

ScoreboardInfo cScore::BoardInfo() {
    ScoreboardInfo info;
    info.prodName = m_data.ProdName();
    info.creator = m_preferences.GetCurPlayer();
    info.created = m_clock();
    info.players = Players();
    // Game ids start at 1, so the name of game 1 is at index 0 of the list.
    for (int id = 1; id <= m_data.TotalGames(); ++id) {
        info.games.append(m_data.GetGName(id));
    }
    return info;
}

// Works from its arguments alone and shows no message; the caller passes the outcome to
// TellExport. The cancel flag is atomic, so another thread can set it during the read.
FileWriteResult cScore::Export(const QString& path, const QList<ScoreSource>& sources,
                               const ScoreboardInfo& info, const QLocale& locale, QString& problem,
                               const std::atomic<bool>* cancel) {
    ScoreLoad load = ReadScoreFiles(sources, locale, cancel);
    problem = load.problem;
    // Checked before writing, so a stopped read does not leave a partial scoreboard at the path.
    if (load.cancelled) {
        return {false, QStringLiteral("the export was stopped")};
    }
    return WriteScoreboard(path, load.records, info, locale);
}

// The read problem comes first and does not decide the outcome: an export can succeed although
// some scores were not read. Reasons come without a full stop, as one is added here.
void cScore::TellExport(const QString& path, const FileWriteResult& result, const QString& problem) {
    TellReadProblem(problem);
    if (!m_prompts) {
        return;
    }
    if (result.ok) {
        m_prompts->Message(QStringLiteral("Statistics Successfully Exported to ") +
                               QDir::toNativeSeparators(path),
                           PromptIcon::Information, PromptButtons::Ok, m_data.ProdName());
    } else {
        m_prompts->Message(QStringLiteral("The statistics could not be exported. ") + result.reason +
                               QLatin1Char('.'),
                           PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
    }
}

// Runs the whole export on the calling thread. False covers both a dialog left without a path and
// a failed write.
bool cScore::ExportStat() {
    const QString path = AskExportPath();
    if (path.isEmpty()) {
        return false;
    }
    QString problem;
    const FileWriteResult result = Export(path, Sources(), BoardInfo(), QLocale(), problem);
    TellExport(path, result, problem);
    return result.ok;
}

bool cScore::ClearStat() {
    // Without prompts nobody can confirm, so nothing is deleted.
    if (!m_prompts ||
        m_prompts->Message(
            QStringLiteral("Are you sure you want to clear the Statistics, High Score and Log for "
                           "all Players and Games ?"),
            PromptIcon::Question, PromptButtons::YesNo, m_data.ProdName()) != PromptAnswer::Yes) {
        return false;
    }
    QStringList failed;
    for (const QString& player : Players()) {
        const QString path = ScoreFile(player);
        // A player without a file has nothing to clear and does not count as a failure.
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            continue;
        }
        QFile file(path);
        // A failure does not end the loop: the other players' files are still deleted, and the
        // failed ones are listed together afterwards.
        if (!file.remove()) {
            failed.append(Shown(path) + QStringLiteral(": ") + file.errorString());
        }
    }
    if (!failed.isEmpty()) {
        m_prompts->Message(
            QStringLiteral("These score files could not be deleted, so the statistics of their "
                           "players are kept:\n\n") +
                failed.join(QLatin1Char('\n')),
            PromptIcon::Exclamation, PromptButtons::Ok, m_data.ProdName());
        return false;
    }
    m_prompts->Message(QStringLiteral("Statistics, High Score and Log have been Cleared."),
                       PromptIcon::Information, PromptButtons::Ok, m_data.ProdName());
    return true;
}

void cScore::AddSesGame(const GameResult& game, int16_t mWon) {
    m_session.append(Record(game, mWon));
}

// Capped for the narrow return type: 40000 games give 32767 rather than a negative count.
int16_t cScore::SesTop() const {
    return static_cast<int16_t>(std::min<qsizetype>(m_session.size(), std::numeric_limits<int16_t>::max()));
}

// Counts from 1, so 1 to SesTop() are valid; an index outside the list gives a default record.
ScoreRecord cScore::SessionRecordAt(int32_t i) const {
    return i >= 1 && i <= m_session.size() ? m_session.at(i - 1) : ScoreRecord();
}
