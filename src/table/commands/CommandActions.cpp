/*
 * Turns the menu, status and toolbar tables into QAction objects and keeps them in step with the
 * program's state. The constructor builds everything once, and a chosen item or button leaves
 * through the single signal Triggered with its key. Enabled, checked and visible states come back
 * later through the two Apply methods, which find the actions by key in the hashes filled during
 * construction.
 */
#include "table/commands/CommandActions.h"

#include "table/commands/MenuState.h"

#include <QAction>

namespace {

// Items whose state is a tick, and the toolbar's two-state buttons.
bool Checkable(const QString& key) {
    // Pause and AutoPlay are two-state in the toolbar table as well; ViewTool has no button, so
    // its tick exists only in the menu.
    return key == QStringLiteral("AutoPlay") || key == QStringLiteral("Pause") ||
           key == QStringLiteral("ViewTool");
}

} // namespace

CommandActions::CommandActions(const IconLookup& icons, QObject* parent) : QObject(parent) {
    for (const MenuSpec& spec : MainMenus()) {
        Menu menu{spec.arrayName, spec.caption, {}};
        for (const MenuItemSpec& item : spec.items) {
            // Separators are named too, so one that starts hidden, such as mFav(3), can be found
            // later through MenuAction.
            QAction* action = MakeAction(MenuItemName(spec.arrayName, item.index), item.key);
            if (item.IsSeparator()) {
                action->setSeparator(true);
            } else {
                action->setText(item.caption);
                action->setShortcut(item.Shortcut());
                action->setCheckable(Checkable(item.key));
                if (item.hasIcon && icons) {
                    action->setIcon(icons(item.key));
                }
                // The key is captured by value because the connection outlives this loop.
                connect(action, &QAction::triggered, this, [this, key = item.key] { emit Triggered(key); });
            }
            action->setVisible(item.visible);
            action->setEnabled(item.enabled);
            menu.actions.append(action);
        }
        m_menus.append(menu);
    }
    for (const StatusItemSpec& spec : StatusItems()) {
        QAction* action = MakeAction(spec.name, QString());
        action->setText(spec.caption);
        action->setEnabled(spec.enabled);
        m_status.append(action);
    }
    for (const ToolbarEntry& entry : ToolbarLayout()) {
        // Made without MakeAction on purpose of lookup: a button goes into m_byButtonKey only, so
        // MenuAction("New") finds nothing while ToolbarAction("New") does.
        auto* action = new QAction(this);
        action->setObjectName(entry.key);
        action->setData(entry.key);
        if (entry.IsSeparator()) {
            action->setSeparator(true);
        } else {
            action->setText(entry.toolTip);
            action->setToolTip(entry.toolTip);
            action->setCheckable(entry.twoState);
            if (icons) {
                action->setIcon(icons(entry.key));
            }
            connect(action, &QAction::triggered, this, [this, key = entry.key] { emit Triggered(key); });
        }
        // The Stop button starts disabled like its menu item.
        action->setEnabled(entry.key != QStringLiteral("Stop"));
        m_toolbar.append(action);
        m_byButtonKey.insert(entry.key, action);
    }
}

QAction* CommandActions::MakeAction(const QString& name, const QString& key) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setData(key);
    m_byName.insert(name, action);
    return action;
}

QAction* CommandActions::MenuActionOf(const QString& key) const {
    // Where several items share a key this is the first of them: "Recent" gives mFile(12).
    const QString name = MenuItemNameOf(key);
    return name.isEmpty() ? nullptr : MenuAction(name);
}

// Keys without an action are skipped, and actions the state does not mention keep what they had.
// Setting a tick here emits toggled but not triggered, so applying a state does not run the
// command again.
void CommandActions::ApplyMenuState(const MenuState& state) {
    for (auto it = state.items.cbegin(); it != state.items.cend(); ++it) {
        if (QAction* action = MenuActionOf(it.key())) {
            action->setEnabled(it->enabled);
            if (action->isCheckable()) {
                action->setChecked(it->checked);
            }
        }
    }
    for (auto it = state.buttons.cbegin(); it != state.buttons.cend(); ++it) {
        if (QAction* action = ToolbarAction(it.key())) {
            action->setEnabled(it->enabled);
            if (action->isCheckable()) {
                action->setChecked(it->checked);
            }
        }
    }
}

// Only the keys present in the hash change. Separators are reached the same way as buttons, under
// keys such as "Sep1".
void CommandActions::ApplyToolbarVisibility(const QHash<QString, bool>& shown) {
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (QAction* action = ToolbarAction(it.key())) {
            action->setVisible(it.value());
        }
    }
}
