/*
 * Lets callers add, change and remove menu entries of a window by text key or numeric id. The
 * window's own actions and menus get a record when Find first meets their object name, while added
 * entries get one in AddItem. Two tables carry this state: m_items from id to record, and m_ids
 * from key to id; Register, AddItem and Forget keep them in step. A window must be attached before
 * its own items can be found, and a parent needs a record before it can take children. Clicks on
 * added entries come out as ItemClick with the id.
 */
#include "table/outside/KavMenuIcon.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Added captions are file paths and game names, which may hold '&'; doubled, it shows as itself
// instead of turning the next letter into a shortcut.
QString MenuText(const QString& caption) {
    QString text = caption;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    return text;
}

} // namespace

KavMenuIcon::KavMenuIcon(QObject* parent) : QObject(parent) {}

KavMenuIcon::~KavMenuIcon() = default;

void KavMenuIcon::SetImageList(const QList<QIcon>& images) {
    m_images = images;
}

void KavMenuIcon::Attach(QWidget* window) {
    // Items found in another window mean nothing in this one.
    const QList<int> ids = m_items.keys();
    for (int id : ids) {
        // Records with parent 0 are the roots, and forgetting one takes its descendants along. The
        // list of ids was taken beforehand, so an id in it may already be gone by its turn.
        if (m_items.contains(id) && m_items.value(id).parent == 0) {
            Forget(id);
        }
    }
    m_window = window;
    m_builtInIndexed = false;
}

bool KavMenuIcon::IsBuiltInName(const QString& name) const {
    if (m_window.isNull()) {
        return false;
    }
    // The names are gathered once per window, at the first question, and kept until Attach clears
    // the flag.
    if (!m_builtInIndexed) {
        m_builtInNames.clear();
        for (const QAction* action : m_window->findChildren<QAction*>()) {
            m_builtInNames.insert(action->objectName());
        }
        for (const QMenu* menu : m_window->findChildren<QMenu*>()) {
            m_builtInNames.insert(menu->objectName());
        }
        m_builtInNames.remove(QString());
        m_builtInIndexed = true;
    }
    return m_builtInNames.contains(name);
}

int KavMenuIcon::Register(QAction* action, QMenu* menu, const QString& name) const {
    const int id = m_nextId++;
    Item item;
    item.key = name;
    item.action = action;
    item.menu = menu;
    m_items.insert(id, item);
    m_ids.insert(name, id);
    return id;
}

// Tries the known keys first, then the window's children by object name, actions before menus, and
// records what it finds. The pointer leads into m_items, so it must not be used after a call that
// adds or forgets records. Null means an empty or unknown key.
KavMenuIcon::Item* KavMenuIcon::Find(const QString& nameOrKey) const {
    if (nameOrKey.isEmpty()) {
        return nullptr;
    }
    const auto known = m_ids.constFind(nameOrKey);
    if (known != m_ids.constEnd()) {
        const auto item = m_items.find(*known);
        if (item != m_items.end() && (item->added || !item->action.isNull())) {
            return &*item;
        }
        // A built-in item whose window part is gone: look for it afresh.
        const_cast<KavMenuIcon*>(this)->Forget(*known);
    }
    if (m_window.isNull()) {
        return nullptr;
    }
    int id = 0;
    const QList<QAction*> actions = m_window->findChildren<QAction*>(nameOrKey);
    if (!actions.isEmpty()) {
        id = Register(actions.first(), actions.first()->menu(), nameOrKey);
    } else {
        const QList<QMenu*> menus = m_window->findChildren<QMenu*>(nameOrKey);
        if (menus.isEmpty()) {
            return nullptr;
        }
        // A menu is recorded with its menuAction, so that caption, icon and visibility are handled
        // as for a plain action.
        id = Register(menus.first()->menuAction(), menus.first(), nameOrKey);
    }
    return &m_items[id];
}

int KavMenuIcon::ItemId(const QString& nameOrKey) const {
    if (Find(nameOrKey) == nullptr) {
        return 0;
    }
    // Find has just made or confirmed the record, so the key is certain to be in m_ids here.
    return m_ids.value(nameOrKey);
}

QString KavMenuIcon::ItemKey(int id) const {
    const auto item = m_items.constFind(id);
    return item == m_items.constEnd() ? QString() : item->key;
}

// Returns the item's menu, creating one if its action has none. Null comes back only when the
// action no longer exists.
QMenu* KavMenuIcon::SubmenuOf(Item& item) {
    if (!item.menu.isNull()) {
        return item.menu;
    }
    if (item.action.isNull()) {
        return nullptr;
    }
    if (QMenu* existing = item.action->menu()) {
        item.menu = existing;
        return existing;
    }
    // An item that receives its first child becomes a submenu; its menu lives with the menu
    // that shows the item.
    auto* owner = qobject_cast<QWidget*>(item.action->parent());
    auto* menu = new QMenu(owner != nullptr ? owner : m_window.data());
    menu->setTitle(item.action->text());
    item.action->setMenu(menu);
    item.menu = menu;
    return menu;
}

QIcon KavMenuIcon::Image(int imagePos) const {
    if (imagePos < 0 || imagePos >= m_images.size()) {
        return {};
    }
    return m_images.at(imagePos);
}

// Returns the new id, or 0 if the key is empty or taken, or the parent has no record or no action.
// A window's own item gets its record through a lookup such as ItemId, so that call must come
// before its id can serve as a parent.
int KavMenuIcon::AddItem(const QString& caption, const QString& key, int32_t code, int parentId,
                         int imagePos) {
    // Items added at run time have no object name, so a key that is in use is either known
    // already or the name of one of the window's own items.
    if (key.isEmpty() || m_ids.contains(key) || IsBuiltInName(key)) {
        return 0;
    }
    const auto parent = m_items.find(parentId);
    if (parent == m_items.end()) {
        return 0;
    }
    QMenu* menu = SubmenuOf(*parent);
    if (menu == nullptr) {
        return 0;
    }
    QAction* action = menu->addAction(Image(imagePos), MenuText(caption));
    const int id = m_nextId++;
    // Done before the insert below, while the parent iterator is still sure to be valid.
    parent->children.append(id);

    Item item;
    item.key = key;
    item.caption = caption;
    item.code = code;
    item.parent = parentId;
    item.added = true;
    item.action = action;
    m_items.insert(id, item);
    m_ids.insert(key, id);

    connect(action, &QAction::triggered, this, [this, id] { emit ItemClick(id); });
    // The window may clear a menu itself; the records of what it deleted go with it.
    connect(action, &QObject::destroyed, this, [this, id] { Forget(id); });
    return id;
}

void KavMenuIcon::Forget(int id) {
    const auto found = m_items.find(id);
    if (found == m_items.end()) {
        return;
    }
    // A copy, because erasing destroys the record while its key, children and parent are still
    // needed. With the record gone first, the calls for the children find no parent and leave the
    // list being walked alone.
    const Item item = *found;
    m_items.erase(found);
    // The key is released only if it still leads to this id, so a record that has since taken the
    // key keeps it.
    if (m_ids.value(item.key) == id) {
        m_ids.remove(item.key);
    }
    for (int child : item.children) {
        Forget(child);
    }
    const auto parent = m_items.find(item.parent);
    if (parent != m_items.end()) {
        parent->children.removeAll(id);
    }
}

void KavMenuIcon::RemoveItem(const QString& key) {
    const Item* item = Find(key);
    if (item == nullptr || !item->added) {
        return;
    }
    // Taken before Forget, which destroys the record that item points to. The guarded pointers
    // turn null by themselves if Qt deletes the objects.
    const QPointer<QAction> action = item->action;
    const QPointer<QMenu> submenu = item->menu;
    Forget(m_ids.value(key));
    // The item may be the one being clicked right now, so it leaves its menu at once and is
    // deleted once control is back in the event loop.
    if (!action.isNull()) {
        const QList<QObject*> shownIn = action->associatedObjects();
        for (QObject* widget : shownIn) {
            if (auto* menu = qobject_cast<QWidget*>(widget)) {
                menu->removeAction(action);
            }
        }
        action->deleteLater();
    }
    // The submenu belongs to a widget and not to the action, so it needs its own deletion. The
    // entries inside go with it, and their destroyed signals then find no record to forget.
    if (!submenu.isNull()) {
        submenu->deleteLater();
    }
}

void KavMenuIcon::RemoveChildren(const QString& key) {
    const Item* item = Find(key);
    if (item == nullptr) {
        return;
    }
    // A copy, since each removal strikes the child from the parent's own list.
    const QList<int> children = item->children;
    for (int child : children) {
        RemoveItem(ItemKey(child));
    }
}

int32_t KavMenuIcon::ItemCode(const QString& key) const {
    const Item* item = Find(key);
    return item == nullptr ? 0 : item->code;
}

QString KavMenuIcon::ItemTag(const QString& key) const {
    const Item* item = Find(key);
    return item == nullptr ? QString() : item->tag;
}

void KavMenuIcon::SetItemTag(const QString& key, const QString& tag) {
    if (Item* item = Find(key)) {
        item->tag = tag;
    }
}

QString KavMenuIcon::ItemCaption(const QString& key) const {
    const Item* item = Find(key);
    if (item == nullptr) {
        return {};
    }
    // Added items give back the caption as it was passed in, without doubled '&'; the window's own
    // items give their action's text as it stands, shortcut marks included.
    if (item->added) {
        return item->caption;
    }
    return item->action.isNull() ? QString() : item->action->text();
}

void KavMenuIcon::SetItemCaption(const QString& key, const QString& caption) {
    Item* item = Find(key);
    if (item == nullptr || item->action.isNull()) {
        return;
    }
    if (item->added) {
        item->caption = caption;
        item->action->setText(MenuText(caption));
    } else {
        item->action->setText(caption);
    }
    if (!item->menu.isNull()) {
        // Uses the action's text rather than the caption, so an added item's '&' stays doubled in
        // the title too.
        item->menu->setTitle(item->action->text());
    }
}

void KavMenuIcon::SetItemEnabled(const QString& key, bool enabled) {
    Item* item = Find(key);
    if (item != nullptr && !item->action.isNull()) {
        item->action->setEnabled(enabled);
    }
}

void KavMenuIcon::SetItemVisible(const QString& itemName, bool visible) {
    Item* item = Find(itemName);
    if (item != nullptr && !item->action.isNull()) {
        item->action->setVisible(visible);
    }
}

void KavMenuIcon::SetItemIcon(const QString& itemName, int imagePos) {
    Item* item = Find(itemName);
    if (item != nullptr && !item->action.isNull()) {
        // A position outside the image list gives an empty icon, which takes the current one away.
        item->action->setIcon(Image(imagePos));
    }
}

// Looks only at existing records and never searches the window. The result is null for an unknown
// id and also once the action has been deleted.
QAction* KavMenuIcon::Action(int id) const {
    const auto item = m_items.constFind(id);
    return item == m_items.constEnd() ? nullptr : item->action.data();
}
