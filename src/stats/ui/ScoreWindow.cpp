/*
 * Reads the score records on a background job and hands them to the window once they are in.
 * StartLoading shows the busy state and starts the job, which leaves its result in m_load; the
 * Finished signal then leads to Adopt, which moves that result into the context's score, ends the
 * busy state, calls Fill, plays the sound and emits Loaded. Closing or destroying the window
 * cancels the job.
 */
#include "stats/ui/ScoreWindow.h"

#include "platform/Outside.h"
#include "rules/Catalogue.h"
#include "stats/Score.h"

#include <QLabel>
#include <QProgressBar>

void StatsContext::PlaySound(const QString& event) const {
    if (sounds != nullptr) {
        sounds->PlayEvent(event);
    }
}

QStringList StatsContext::Games() const {
    QStringList games;
    // Game numbers run from 1 to TotalGames inclusive, so game n lands at index n - 1.
    for (int id = 1; id <= data.TotalGames(); ++id) {
        games.append(data.GetGName(id));
    }
    return games;
}

ScoreWindow::ScoreWindow(const StatsContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    connect(&m_job, &BackgroundJob::Finished, this, &ScoreWindow::Adopt);
}

ScoreWindow::~ScoreWindow() {
    m_job.Cancel();
}

void ScoreWindow::SetBusyParts(QWidget* content, QLabel* label, QProgressBar* bar) {
    m_content = content;
    m_busyLabel = label;
    m_busyBar = bar;
    if (m_busyBar != nullptr) {
        m_busyBar->setRange(0, 0); // moving without an end: the count of records is not known
        m_busyBar->setTextVisible(false);
    }
    // Brings the new parts to the current state, even if loading began before they were set.
    SetBusy(m_busyText);
}

void ScoreWindow::SetBusy(const QString& text) {
    m_busyText = text;
    const bool busy = !text.isEmpty();
    if (m_content != nullptr) {
        m_content->setEnabled(!busy);
    }
    if (m_busyLabel != nullptr) {
        m_busyLabel->setText(text);
        m_busyLabel->setVisible(busy);
    }
    if (m_busyBar != nullptr) {
        m_busyBar->setVisible(busy);
    }
    if (busy) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
    BusyChanged(busy);
}

void ScoreWindow::StartLoading(const QString& sound) {
    m_sound = sound;
    SetBusy(QStringLiteral("Reading the score records..."));
    // Sources, locale and reader are captured by value, so the job works on its own copies.
    const QList<ScoreSource> sources = m_context.score.Sources();
    const QLocale locale;
    ScoreReader read = m_context.readScores;
    if (!read) {
        read = &ReadScoreFiles;
    }
    m_job.Start([this, read, sources, locale](const std::atomic<bool>& cancel) {
        m_load = read(sources, locale, &cancel);
    });
}

void ScoreWindow::Adopt() {
    m_context.score.Adopt(std::move(m_load));
    m_load = ScoreLoad();
    m_loaded = true;
    // The busy state ends before Fill, which thus finds the content enabled and IsLoaded already
    // true.
    SetBusy(QString());
    Fill();
    m_context.PlaySound(m_sound);
    emit Loaded();
}

void ScoreWindow::done(int result) {
    m_job.Cancel();
    m_context.score.CloseScore();
    QDialog::done(result);
}
