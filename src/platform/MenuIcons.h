#pragma once

#include <QString>
#include <cstdint>

// The menu-icon control as the program's logic sees it: menu items addressed by name ("mFile(1)",
// "mFavMain") or by the key given when an item was added at run time. Added items keep their key,
// code, tag and caption, and appear in their parent's submenu in the order added. The window's
// implementation reports clicks on added items by id; tests use a recording implementation.
class MenuIconControl {
public:
    virtual ~MenuIconControl() = default;

    // Id of a built-in item (by name) or of an added item (by key); 0 when there is none.
    virtual int ItemId(const QString& nameOrKey) const = 0;
    // Key of an added item, or the name of a built-in one; empty for an unknown id.
    virtual QString ItemKey(int id) const = 0;

    // Adds an item as the last child of parentId and returns its id.
    virtual int AddItem(const QString& caption, const QString& key, int32_t code, int parentId,
                        int imagePos) = 0;
    // Removes every added child of the item with this key or name.
    virtual void RemoveChildren(const QString& key) = 0;
    virtual void RemoveItem(const QString& key) = 0;

    virtual int32_t ItemCode(const QString& key) const = 0;
    virtual QString ItemTag(const QString& key) const = 0;
    virtual void SetItemTag(const QString& key, const QString& tag) = 0;
    virtual QString ItemCaption(const QString& key) const = 0;
    virtual void SetItemCaption(const QString& key, const QString& caption) = 0;
    virtual void SetItemEnabled(const QString& key, bool enabled) = 0;
    // Shows or hides a built-in item (the separator above a run-time list).
    virtual void SetItemVisible(const QString& itemName, bool visible) = 0;
    // Puts image imagePos (from 0) of the menu image list beside a built-in item.
    virtual void SetItemIcon(const QString& itemName, int imagePos) = 0;
};
