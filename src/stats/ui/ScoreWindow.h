#pragma once

#include "stats/ScoreLoad.h"
#include "stats/ui/StatsContext.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// A statistics window over every player's score records. It opens at once and reads the records
// in the background, showing that it is busy meanwhile; once they are read it fills its lists and
// plays its sound. Closing it lets go of the records.
class ScoreWindow : public QDialog {
    Q_OBJECT
public:
    ~ScoreWindow() override;

    bool IsLoaded() const { return m_loaded; }
    bool IsBusy() const { return !m_busyText.isEmpty(); }
    const StatsContext& Context() const { return m_context; }

    void done(int result) override;

signals:
    // The records are read and the window shows them.
    void Loaded();

protected:
    ScoreWindow(const StatsContext& context, QWidget* parent);

    // The part of the window that waits for the records, and the line that says so.
    void SetBusyParts(QWidget* content, QLabel* label, QProgressBar* bar);
    // Starts reading; Fill runs once every file is read, then `sound` plays.
    void StartLoading(const QString& sound);
    virtual void Fill() = 0;
    // Shows the busy line with `text` and holds the window's controls; an empty text ends it.
    void SetBusy(const QString& text);
    // For controls outside the waiting part that must wait too.
    virtual void BusyChanged(bool /*busy*/) {}

    StatsContext m_context;

private:
    void Adopt();

    BackgroundJob m_job;
    ScoreLoad m_load;
    QString m_sound;
    QString m_busyText;
    QWidget* m_content = nullptr;
    QLabel* m_busyLabel = nullptr;
    QProgressBar* m_busyBar = nullptr;
    bool m_loaded = false;
};
