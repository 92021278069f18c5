#include "table/StatusLine.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

StatusLine::StatusLine(QMainWindow& window, QList<QAction*> items)
    : QObject(&window), m_window(window), m_menus(window.menuBar()), m_items(std::move(items)) {
    m_bar = new QStatusBar(&window);
    m_bar->setObjectName(QStringLiteral("StatusBar1"));
    m_bar->setSizeGripEnabled(false);
    for (const QAction* item : m_items) {
        auto* label = new QLabel(m_bar);
        // sbScore, sbTime, ...: the items' own names with the bar's prefix.
        label->setObjectName(QStringLiteral("sb") + item->objectName().mid(1));
        label->setContentsMargins(6, 0, 6, 0);
        m_bar->addWidget(label);
        m_labels.append(label);
    }
    window.setStatusBar(m_bar);
    m_bar->hide();
    m_watched = m_menus.data();
    m_menus->installEventFilter(this);
}

QLabel* StatusLine::Label(int item) const {
    return item >= 0 && item < m_labels.size() ? m_labels.at(item) : nullptr;
}

bool StatusLine::FitInMenuBar() const {
    const QMenuBar* menus = m_menus;
    if (menus == nullptr) {
        return true;
    }
    const QRect room = menus->contentsRect();
    for (const QAction* item : m_items) {
        if (item->isVisible() && !room.contains(menus->actionGeometry(const_cast<QAction*>(item)))) {
            return false;
        }
    }
    return true;
}

void StatusLine::Place() {
    if (m_placing) {
        return;
    }
    m_placing = true;
    // An item with a text is to be read; one without stays out of sight in both places.
    bool any = false;
    for (int i = 0; i < m_items.size(); ++i) {
        const QString text = m_items.at(i)->text();
        m_items.at(i)->setVisible(!text.isEmpty());
        m_labels.at(i)->setText(text);
        m_labels.at(i)->setVisible(!text.isEmpty());
        any = any || !text.isEmpty();
    }
    // The menu bar lays its items out at once when asked where one lies.
    const bool inBar = any && !FitInMenuBar();
    if (inBar) {
        for (QAction* item : m_items) {
            item->setVisible(false);
        }
    }
    if (inBar != m_inBar) {
        m_inBar = inBar;
        m_bar->setVisible(inBar);
        // The window's central area gives the bar its room (or takes it back) at once.
        if (m_window.layout()) {
            m_window.layout()->activate();
        }
    }
    m_placing = false;
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Resize) {
        // Not from inside the window's layout, which is what resizes the menu bar.
        QMetaObject::invokeMethod(this, &StatusLine::Place, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
