#pragma once

#include "table/commands/CommandTable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
struct MenuState;

// The actions of the nine menus, the status items and the toolbar, made from the tables. A window
// puts them into its menu bar and toolbar as they come (a separator is a separator action), so
// captions, shortcuts, tags, icons and order are exactly those of the tables.
//
// Menu items are named as the menu-icon control addresses them ("mFile(1)") and carry their key as
// their data (the tag); toolbar buttons are separate actions named by their key ("New", "Sep1"),
// so that hiding a button leaves its menu item alone.
class CommandActions : public QObject {
    Q_OBJECT
public:
    struct Menu {
        QString arrayName;
        QString title;
        QList<QAction*> actions;
    };

    // Without a lookup the actions carry no icons. The main window is the parent: the menu-icon
    // control finds the items among the window's children by name.
    explicit CommandActions(const IconLookup& icons = {}, QObject* parent = nullptr);

    const QList<Menu>& Menus() const { return m_menus; }
    // mmm, mScore, mTime, mMoves, mCardsLeft.
    const QList<QAction*>& StatusActions() const { return m_status; }
    // Buttons and separators in display order.
    const QList<QAction*>& ToolbarActions() const { return m_toolbar; }

    // By name ("mGame(9)", "mScore"); null when there is none.
    QAction* MenuAction(const QString& name) const { return m_byName.value(name); }
    // The menu item that carries a key; null when none does.
    QAction* MenuActionOf(const QString& key) const;
    QAction* ToolbarAction(const QString& key) const { return m_byButtonKey.value(key); }

    // Enabled and checked states of items and buttons.
    void ApplyMenuState(const MenuState& state);
    // Shows and hides buttons and separators (the result of ApplyToolbar).
    void ApplyToolbarVisibility(const QHash<QString, bool>& shown);

signals:
    // A menu item or a toolbar button was chosen; the key is its tag.
    void Triggered(const QString& key);

private:
    QAction* MakeAction(const QString& name, const QString& key);

    QList<Menu> m_menus;
    QList<QAction*> m_status;
    QList<QAction*> m_toolbar;
    QHash<QString, QAction*> m_byName;
    QHash<QString, QAction*> m_byButtonKey;
};
