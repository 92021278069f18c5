#pragma once

#include "stats/ScoreRecords.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// One player's score file.
struct ScoreSource {
    QString player;
    QString path;
};

// What reading the score files gave: the records in load order and what went wrong on the way.
struct ScoreLoad {
    ScoreRecords records;
    int32_t skipped = 0; // lines that could not be read and were left out
    // The first file that could not be read, in words for the player; empty when every file read.
    QString problem;
    bool cancelled = false;
};

// Appends the records of one score file to `into`; a missing file adds nothing. Returns what went
// wrong, in words for the player, or an empty text. Safe on any thread.
QString ReadScoreFile(const ScoreSource& source, ScoreRecords& into, int32_t& skipped,
                      const QLocale& locale = QLocale(), const std::atomic<bool>* cancel = nullptr,
                      bool* cancelled = nullptr);

// Reads the files in the order given into one set of records. Safe on any thread.
ScoreLoad ReadScoreFiles(const QList<ScoreSource>& sources, const QLocale& locale = QLocale(),
                         const std::atomic<bool>* cancel = nullptr);

// Something that reads score files as ReadScoreFiles does.
using ScoreReader =
    std::function<ScoreLoad(const QList<ScoreSource>&, const QLocale&, const std::atomic<bool>*)>;

// Runs one piece of work in a thread of its own, so that a window stays responsive while many
// score records are read or written. `Finished` comes on the job's own thread once the work has
// returned; the work looks at its cancel flag to stop early. Destroying the job (or Cancel) stops
// the work and waits for it, and then no Finished comes.
class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& cancel)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    // Starts `work`; false while an earlier work still runs.
    bool Start(Work work);
    bool Running() const { return m_thread != nullptr; }
    void Cancel();
    // Blocks until the running work is done and Finished has been sent (for tools and tests).
    void Wait();

signals:
    void Finished();

private:
    void Done();

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancel{false};
    quint64 m_generation = 0;
};
