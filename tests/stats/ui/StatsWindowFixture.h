#pragma once

#include "StorageFixture.h"
#include "platform/Outside.h"
#include "stats/Score.h"
#include "stats/ui/ScoreWindow.h"
#include "stats/ui/StatTableModel.h"

#include <QAbstractItemView>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

struct SoundRecorder : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

// One program run's score store over a temporary home, a clock that stands still on
// 2024-03-05 12:00 and the context the statistics windows are given.
struct StatsWindowFixture : StorageFixture {
    QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    cScore score{data, *dataFolders, *preferences, &prompts, [this] {
                     return now;
                 }};
    SoundRecorder sounds;

    StatsWindowFixture() {
        preferences->SetPlayer(1, QStringLiteral("Ann"));
        preferences->SetPlayer(2, QStringLiteral("Bob"));
        preferences->SetCurPlayer(QStringLiteral("Ann"));
    }

    StatsContext Context(const QString& currentGame = QString()) {
        StatsContext context{score, data, *preferences};
        context.prompts = &prompts;
        context.sounds = &sounds;
        context.currentGame = currentGame;
        context.clock = [this] {
            return now;
        };
        return context;
    }

    // Appends lines to a player's score file as they would have been written.
    void Lines(const char* player, const QByteArray& lines) {
        QFile file(score.ScoreFile(QString::fromUtf8(player)));
        QVERIFY(file.open(QIODevice::Append));
        file.write(lines);
    }
    // One stored line: "yyyy-MM-dd HH:mm:ss", game, number, seconds, moves, score, won.
    static QByteArray Line(const QDate& day, const char* game, int number, int time, int moves, int points,
                           bool won) {
        return "\"" + day.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 10:00:00\",\"" + game +
               "\"," + QByteArray::number(number) + ',' + QByteArray::number(time) + ',' +
               QByteArray::number(moves) + ',' + QByteArray::number(points) + ',' + (won ? "1" : "0") +
               "\r\n";
    }

    // Waits for a window to have read the records.
    static bool WaitLoaded(ScoreWindow& window) {
        if (window.IsLoaded()) {
            return true;
        }
        QSignalSpy loaded(&window, &ScoreWindow::Loaded);
        return loaded.wait(20000);
    }
};

// The rows of a list as shown, each its cells' texts joined by '|'.
inline QStringList Rows(const QAbstractItemView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells << model->index(row, column).data().toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// How a row's cells line up, one letter a cell: 'R' on the right, 'L' otherwise; the headings'
// when `row` is -1.
inline QString Alignments(const QAbstractItemView* list, int row) {
    QString letters;
    const QAbstractItemModel* model = list->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QVariant align = row < 0 ? model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                                       : model->index(row, column).data(Qt::TextAlignmentRole);
        letters += (align.toInt() & Qt::AlignRight) ? QLatin1Char('R') : QLatin1Char('L');
    }
    return letters;
}

inline QStringList Column(const QAbstractItemView* list, int column) {
    QStringList cells;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        cells << model->index(row, column).data().toString();
    }
    return cells;
}

inline QStringList Headers(const QAbstractItemView* list) {
    QStringList headers;
    const QAbstractItemModel* model = list->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        headers << model->headerData(column, Qt::Horizontal).toString();
    }
    return headers;
}
