#include "stats/ScoreLoad.h"

#include "platform/FileReader.h"
#include "stats/ScoreFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <limits>

namespace {

// More than a lifetime of games (a record takes about 70 bytes); a larger file is not ours.
constexpr qint64 kMaxScoreFileBytes = 64LL * 1024 * 1024;

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

} // namespace

QString ReadScoreFile(const ScoreSource& source, ScoreRecords& into, int32_t& skipped, const QLocale& locale,
                      const std::atomic<bool>* cancel, bool* cancelled) {
    if (source.path.isEmpty()) {
        return QString();
    }
    // Only an ordinary file is read: a pipe or a device in its place would block the reader or
    // feed it without end, and a file far larger than a lifetime of games is not ours.
    FileReadResult file = ReadRegularFile(source.path, kMaxScoreFileBytes);
    if (file.status == FileReadResult::Status::Missing) {
        return QString();
    }
    if (!file.ok()) {
        return QStringLiteral("The score file %1 could not be read: %2. Its games are left out of the "
                              "statistics.")
            .arg(Shown(source.path), file.reason);
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    const ScoreFileFormat::ReadStatus status =
        ScoreFileFormat::ReadInto(buffer, source.player, into, locale, cancel);
    skipped = static_cast<int32_t>(
        std::min<int64_t>(int64_t{skipped} + status.skipped, std::numeric_limits<int32_t>::max()));
    if (cancelled != nullptr) {
        *cancelled = status.cancelled;
    }
    if (status.failed) {
        return QStringLiteral("The score file %1 could not be read to its end: %2. Its later games are left "
                              "out of the statistics.")
            .arg(Shown(source.path), buffer.errorString());
    }
    return QString();
}

ScoreLoad ReadScoreFiles(const QList<ScoreSource>& sources, const QLocale& locale,
                         const std::atomic<bool>* cancel) {
    ScoreLoad load;
    for (const ScoreSource& source : sources) {
        const QString problem =
            ReadScoreFile(source, load.records, load.skipped, locale, cancel, &load.cancelled);
        if (load.problem.isEmpty()) {
            load.problem = problem;
        }
        if (load.cancelled || (cancel && cancel->load(std::memory_order_relaxed))) {
            load.cancelled = true;
            break;
        }
    }
    return load;
}

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    Cancel();
}

bool BackgroundJob::Start(Work work) {
    if (m_thread) {
        return false;
    }
    m_cancel.store(false);
    const quint64 generation = ++m_generation;
    m_thread.reset(QThread::create([this, work = std::move(work)] { work(m_cancel); }));
    // The thread object lives here, so its end is told here, queued behind the worker's last act.
    // A notice of an earlier work that was waited for or cancelled meanwhile is let pass.
    connect(m_thread.get(), &QThread::finished, this, [this, generation] {
        if (generation == m_generation) {
            Done();
        }
    });
    m_thread->start();
    return true;
}

void BackgroundJob::Done() {
    if (!m_thread) {
        return;
    }
    m_thread->wait();
    m_thread.reset();
    emit Finished();
}

void BackgroundJob::Cancel() {
    if (!m_thread) {
        return;
    }
    m_cancel.store(true);
    ++m_generation;
    m_thread->wait();
    m_thread.reset();
}

void BackgroundJob::Wait() {
    if (!m_thread) {
        return;
    }
    m_thread->wait();
    ++m_generation;
    Done();
}
