#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QMainWindow;
class QMenuBar;
class QStatusBar;

// Keeps the status items readable. While the menu bar has room for them they are its last items;
// when it has not (a narrow window), the menu bar would fold them away behind its overflow
// arrow, so they leave it and show the same texts in a status bar at the bottom of the window,
// until the menu bar has room again.
class StatusLine : public QObject {
    Q_OBJECT
public:
    // `items` are the menu bar's status items, in order; their texts are the status.
    StatusLine(QMainWindow& window, QList<QAction*> items);

    // Puts the items where they can be read: after their texts changed, and whenever the menu bar
    // changes its width (this watches it).
    void Place();
    bool InStatusBar() const { return m_inBar; }
    QStatusBar* Bar() const { return m_bar; }
    QLabel* Label(int item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FitInMenuBar() const;

    QMainWindow& m_window;
    // Asked for once: the window's menu bar accessor would make a new one while the window goes.
    QPointer<QMenuBar> m_menus;
    // What the filter watches, as a plain object: it still sees events while the bar is destroyed.
    const QObject* m_watched = nullptr;
    QList<QAction*> m_items;
    QStatusBar* m_bar = nullptr;
    QList<QLabel*> m_labels;
    bool m_inBar = false;
    bool m_placing = false;
};
