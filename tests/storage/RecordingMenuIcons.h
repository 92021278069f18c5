/*
 * Keeps a menu as a name-to-id map plus a flat list, where each added item points to its parent by
 * id. Built-in and added items draw ids from one counter, so a parent id can refer to either kind.
 * Calls that take a key resolve it by searching this state, and an unknown key gives 0 or an empty
 * string, or leaves the items' fields as they were.
 */
#pragma once

#include "platform/MenuIcons.h"

#include <QList>
#include <QMap>
#include <QStringList>

// A menu-icon control without a window: built-in items are registered by name, added items are
// kept with everything they were given, in the order added, so a test reads back each submenu.
class RecordingMenuIcons : public MenuIconControl {
public:
    struct Item {
        int id = 0;
        QString caption;
        QString key;
        int32_t code = 0;
        int parent = 0;
        int image = 0;
        QString tag;
        bool enabled = true;
    };

    QMap<QString, int> builtIn;
    QMap<QString, bool> visible; // built-in items shown or hidden by name
    QList<Item> items;
    QStringList removedChildrenOf;

    explicit RecordingMenuIcons(const QStringList& names) {
        for (const QString& name : names) {
            // Counting up before use makes the first id 1, which leaves 0 free to mean "not found"
            // in ItemId.
            builtIn.insert(name, ++m_lastId);
        }
    }

    QList<Item> Children(const QString& name) const {
        QList<Item> children;
        // An unknown name resolves to 0, so the result is then the items added with parent id 0.
        const int parent = ItemId(name);
        for (const Item& item : items) {
            if (item.parent == parent) {
                children.append(item);
            }
        }
        return children;
    }

    // Built-in names are tried first, so an added item with the same key is hidden here, though
    // Find still reaches it.
    int ItemId(const QString& nameOrKey) const override {
        if (builtIn.contains(nameOrKey)) {
            return builtIn.value(nameOrKey);
        }
        const Item* item = Find(nameOrKey);
        return item ? item->id : 0;
    }
    QString ItemKey(int id) const override {
        for (auto it = builtIn.begin(); it != builtIn.end(); ++it) {
            if (it.value() == id) {
                return it.key();
            }
        }
        for (const Item& item : items) {
            if (item.id == id) {
                return item.key;
            }
        }
        return QString();
    }
    int AddItem(const QString& caption, const QString& key, int32_t code, int parentId,
                int imagePos) override {
        // Ids continue after the built-in ones and are not reused after a removal: with two
        // built-in names, the first added item gets 3.
        items.append({++m_lastId, caption, key, code, parentId, imagePos, QString(), true});
        return m_lastId;
    }
    void RemoveChildren(const QString& key) override {
        // Logged before the lookup, so the call is recorded even when nothing is removed.
        removedChildrenOf.append(key);
        const int parent = ItemId(key);
        items.removeIf([parent](const Item& item) { return item.parent == parent; });
    }
    // An item goes together with the items under it.
    void RemoveItem(const QString& key) override {
        const Item* item = Find(key);
        if (!item) {
            return;
        }
        // The id is copied because the recursive calls below change the list, after which the
        // pointer may no longer be valid.
        const int id = item->id;
        // Keys are gathered first, since removing items inside the loop would invalidate its
        // iterators.
        QStringList below;
        for (const Item& child : items) {
            if (child.parent == id) {
                below << child.key;
            }
        }
        for (const QString& child : below) {
            RemoveItem(child);
        }
        items.removeIf([id](const Item& i) { return i.id == id; });
    }
    int32_t ItemCode(const QString& key) const override {
        const Item* item = Find(key);
        return item ? item->code : 0;
    }
    QString ItemTag(const QString& key) const override {
        const Item* item = Find(key);
        return item ? item->tag : QString();
    }
    void SetItemTag(const QString& key, const QString& tag) override {
        if (Item* item = Find(key)) {
            item->tag = tag;
        }
    }
    QString ItemCaption(const QString& key) const override {
        const Item* item = Find(key);
        return item ? item->caption : QString();
    }
    void SetItemCaption(const QString& key, const QString& caption) override {
        if (Item* item = Find(key)) {
            item->caption = caption;
        }
    }
    void SetItemEnabled(const QString& key, bool enabled) override {
        if (Item* item = Find(key)) {
            item->enabled = enabled;
        }
    }
    // The last call for a name wins, and names are not checked against the built-in ones.
    void SetItemVisible(const QString& itemName, bool shown) override { visible.insert(itemName, shown); }
    void SetItemIcon(const QString&, int) override {}

private:
    // Searches added items only and returns the first match. The pointer refers into the list, so
    // use it before anything is added or removed.
    const Item* Find(const QString& key) const {
        for (const Item& item : items) {
            if (item.key == key) {
                return &item;
            }
        }
        return nullptr;
    }
    Item* Find(const QString& key) {
        // The cast to const selects the other overload; without it this function would call itself
        // endlessly.
        return const_cast<Item*>(static_cast<const RecordingMenuIcons*>(this)->Find(key));
    }

    int m_lastId = 0;
};
