#pragma once

#include "platform/AtomicFile.h"
#include "stats/ScoreLoad.h"
#include "stats/ScoreRecords.h"
#include "stats/Scoreboard.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class DataFolders;
class Preferences;
class Prompts;
class cData;
struct FileDialogRequest;

// The score records: one score file per player, a line appended for every game that ends, loaded
// on demand while a statistics window is open; and the session list of the games ended during
// this run, which is never written to disk.
class cScore {
public:
    using Clock = std::function<QDateTime()>;

    // `clock` gives the local date and time written with each record (the system clock when
    // empty). Without `prompts` nothing is asked or told, and ClearStat deletes nothing.
    cScore(const cData& data, DataFolders& folders, Preferences& preferences, Prompts* prompts = nullptr,
           Clock clock = {});

    // The player's score file: the data folder's path with the name and ".sre" appended directly,
    // so the file lies beside the folder and is named after it ("Silkrow 5.0Ann.sre"). A name that
    // cannot be part of a file name is encoded safely ("Silkrow 5.0%2Fx.sre"). Empty when no
    // player is named.
    QString ScoreFile(const QString& player);
    // The players whose files are loaded and cleared: the filled player slots in order, each name
    // once.
    QStringList Players();

    // Appends the ended game to the current player's score file, creating it when needed, with
    // the current date and time; `mWon` 1 (or any value other than 0) records a won game. On
    // failure the player is told (once per run) and nothing else changes. A player whose results
    // go to an encoded file name is told so once per run.
    bool AddScore(const GameResult& game, int16_t mWon);
    // Appends the records of `Player`'s score file to the loaded records. A missing file adds
    // nothing; a line that cannot be read is skipped.
    void OpenScore(const QString& Player);
    // Loads every player's file afresh, grouped by player in player-list order, oldest first.
    void OpenAllScore();
    void CloseScore();
    // The files OpenAllScore reads, in its order, for reading them on another thread.
    QList<ScoreSource> Sources();
    // Takes what ReadScoreFiles read as the loaded records, as OpenAllScore would have.
    void Adopt(ScoreLoad load);
    // Tells a file that could not be read, once per run.
    void TellReadProblem(const QString& problem);
    int32_t ScoreTop() const { return m_loaded.Count(); }
    // Lines of the loaded files that could not be read and were left out.
    int32_t SkippedLines() const { return m_skipped; }

    void Sort(const QString& gName, const QString& Player, int16_t Won) { m_loaded.Sort(gName, Player, Won); }
    void FinSort(int16_t Time, int16_t Moves) { m_loaded.FinSort(Time, Moves); }

    // Asks, then deletes every listed player's score file. The loaded records and the session
    // list stay as they are. False when the player said no or a file could not be deleted (the
    // player is then told which).
    bool ClearStat();

    // Appends the ended game to the session list, for the current player and without a date.
    void AddSesGame(const GameResult& game, int16_t mWon);
    int16_t SesTop() const;

    ScoreRecord RecordAt(int32_t i) const { return m_loaded.RecordAt(i); }
    ScoreRecord TopAt(int i) const { return m_loaded.TopAt(i); }
    ScoreRecord GameRecordAt(const QString& gName, int32_t n) const {
        return m_loaded.GameRecordAt(gName, n);
    }
    StatTotals TotalsAll() const { return m_loaded.TotalsAll(); }
    StatTotals TotalsByGame(const QString& gName) const { return m_loaded.TotalsByGame(gName); }
    StatTotals TotalsByPlayer(const QString& Player) const { return m_loaded.TotalsByPlayer(Player); }
    PeriodTotals TotalsByPeriod(const QDate& day, const QString& interval) const {
        return m_loaded.TotalsByPeriod(day, interval);
    }
    ScoreRecord SessionRecordAt(int32_t i) const;
    const QList<ScoreRecord>& Session() const { return m_session; }
    StatTotals SessionTotals() const { return ScoreRecords::Totals(m_session); }

    const ScoreRecords& Loaded() const { return m_loaded; }
    // Every listed player's records, read afresh into a separate set (the report uses it while a
    // window keeps its own records).
    ScoreRecords ReadAllScores();

    // --- The "Score Board" report ------------------------------------------------------------------
    // Asks where to write it, reads every listed player's file afresh and writes the report there;
    // the loaded records stay as they are. Cancelling writes and tells nothing; otherwise the
    // player is told where the report went, or why it could not be written. True when written.
    bool ExportStat();
    // The save dialog's request, and the answer; empty when cancelled.
    FileDialogRequest ExportRequest() const;
    // Where the statistics windows offer to save what they write (the report, a chart).
    QString DocumentsFolder() const;
    QString AskExportPath();
    // What the report names besides the records, as of now.
    ScoreboardInfo BoardInfo();
    // The export's work, safe on any thread: `problem` gets a file that could not be read.
    static FileWriteResult Export(const QString& path, const QList<ScoreSource>& sources,
                                  const ScoreboardInfo& info, const QLocale& locale, QString& problem,
                                  const std::atomic<bool>* cancel = nullptr);
    // Tells how the export went (and a file that could not be read).
    void TellExport(const QString& path, const FileWriteResult& result, const QString& problem);

private:
    ScoreRecord Record(const GameResult& game, int16_t mWon) const;
    bool TellWriteFailure(const QString& text);

    const cData& m_data;
    DataFolders& m_folders;
    Preferences& m_preferences;
    Prompts* m_prompts;
    Clock m_clock;
    ScoreRecords m_loaded;
    QList<ScoreRecord> m_session;
    int32_t m_skipped = 0;
    bool m_toldWrite = false;
    bool m_toldRead = false;
    QStringList m_toldEncoded;
};
