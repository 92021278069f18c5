#pragma once

#include "platform/MenuIcons.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAction;
class QMenu;
class QWidget;

// The menu-icon control over Qt's own menus. Built-in items are the window's actions and menus,
// found by their object name ("mFile(12)", "mFavMain"); an item that is a submenu is addressed
// by its menu's or its menu action's name. Items added at run time are actions of their parent's
// submenu (an added item that receives children becomes a submenu itself). Ids are handed out
// from 1 as items are first addressed or added; 0 means none.
class KavMenuIcon : public QObject, public MenuIconControl {
    Q_OBJECT
public:
    explicit KavMenuIcon(QObject* parent = nullptr);
    ~KavMenuIcon() override;

    // The menu image list; image positions count from 0.
    void SetImageList(const QList<QIcon>& images);
    // The window whose menus hold the built-in items; needed before any item operation.
    void Attach(QWidget* window);

    int ItemId(const QString& nameOrKey) const override;
    QString ItemKey(int id) const override;
    // A key already in use, an empty key or an unknown parent adds nothing and gives 0, so every
    // key names one item.
    int AddItem(const QString& caption, const QString& key, int32_t code, int parentId,
                int imagePos) override;
    void RemoveChildren(const QString& key) override;
    void RemoveItem(const QString& key) override;
    int32_t ItemCode(const QString& key) const override;
    QString ItemTag(const QString& key) const override;
    void SetItemTag(const QString& key, const QString& tag) override;
    QString ItemCaption(const QString& key) const override;
    void SetItemCaption(const QString& key, const QString& caption) override;
    void SetItemEnabled(const QString& key, bool enabled) override;
    void SetItemVisible(const QString& itemName, bool visible) override;
    void SetItemIcon(const QString& itemName, int imagePos) override;

    // The action that shows an item, or null.
    QAction* Action(int id) const;

signals:
    // The user chose an item added at run time.
    void ItemClick(int id);

private:
    struct Item {
        QString key;
        QString tag;
        QString caption; // added items only: the text exactly as given
        int32_t code = 0;
        int parent = 0;
        bool added = false;
        QPointer<QAction> action;
        QPointer<QMenu> menu; // the submenu that holds the item's children, once there is one
        QList<int> children;  // added children, in the order added
    };

    Item* Find(const QString& nameOrKey) const;
    // Whether a name is taken by one of the window's own items, from an index made once per window
    // (a run-time list adds hundreds of items, and searching the whole window for each would cost
    // more than everything else its build does).
    bool IsBuiltInName(const QString& name) const;
    int Register(QAction* action, QMenu* menu, const QString& name) const;
    QMenu* SubmenuOf(Item& item);
    void Forget(int id);
    QIcon Image(int imagePos) const;

    QPointer<QWidget> m_window;
    QList<QIcon> m_images;
    mutable QHash<int, Item> m_items;
    mutable QHash<QString, int> m_ids; // key or name -> id
    mutable int m_nextId = 1;
    mutable QSet<QString> m_builtInNames;
    mutable bool m_builtInIndexed = false;
};
