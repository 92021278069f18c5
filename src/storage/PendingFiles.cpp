/*
 * Turns the files of the pending folder into menu entries. ListPendingFiles gives the paths,
 * ReadPendingEntries adds a shown name and the header of each, and BuildPendingMenu makes one menu
 * item per entry, keyed by path. The folder is read again on each call; what PendingMenus
 * remembers is the keys it added, which the next build removes and MarkNowPlaying checks.
 */
#include "storage/PendingFiles.h"

#include "platform/MenuIcons.h"
#include "storage/DataFolders.h"
#include "storage/MenuItemCodes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file's name without its four-character extension; a name that short is shown whole.
QString ShownName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The last four characters go whatever they are: "Spider-77.abc" has 13, so 9 stay. A
    // four-character name would come out empty here, hence the length test below.
    const QString shown = name.left(name.size() - 4);
    return name.size() > 4 ? shown : name;
}

} // namespace

QStringList ListPendingFiles(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase)) {
        paths.append(info.filePath());
    }
    return paths;
}

// The name is only found, not reserved: until a file is created there, the next call gives the
// same path. Gaps are reused, so with "Spider-77" and "Spider-77-2" taken the result is
// "Spider-77-1".
QString NextPendingFile(const QString& folder, const QString& gameName, const QString& gameNo,
                        const QString& ext) {
    const QDir dir(folder);
    const QString stem = gameName + QLatin1Char('-') + gameNo;
    QString path = dir.filePath(stem + ext);
    for (int i = 1; QFileInfo::exists(path); ++i) {
        path = dir.filePath(stem + QLatin1Char('-') + QString::number(i) + ext);
    }
    return path;
}

QString PendingEntry::MenuCaption() const {
    if (!header) {
        return displayName + QStringLiteral(" (unreadable)");
    }
    return displayName + QStringLiteral(" (") + QString::number(header->Percentage) +
           QStringLiteral("% Completed)");
}

QString PendingEntry::ListCaption() const {
    if (!header) {
        return displayName + QStringLiteral(" (unreadable)");
    }
    return displayName + QStringLiteral(" (") + QString::number(header->Percentage) + QStringLiteral("%)");
}

QList<PendingEntry> ReadPendingEntries(const QString& folder, const cData& catalogue) {
    QList<PendingEntry> entries;
    for (const QString& path : ListPendingFiles(folder)) {
        entries.append({path, ShownName(path), SavedGameFile::ReadHeader(path, catalogue)});
    }
    return entries;
}

PendingMenus::PendingMenus(const cData& data, DataFolders& folders) : m_data(data), m_folders(folders) {}

void PendingMenus::SetMenus(MenuIconControl* menus, int gameImage) {
    m_menus = menus;
    m_gameImage = gameImage;
    // The keys belong to the previous control, and the next build must not try to remove them from
    // the new one.
    m_menuKeys.clear();
}

QString PendingMenus::Folder() {
    return m_folders.PendingFolder();
}

QList<PendingEntry> PendingMenus::Entries() {
    return ReadPendingEntries(Folder(), m_data);
}

void PendingMenus::BuildPendingMenu() {
    if (!m_menus) {
        return;
    }
    // The old items go before new ones are added, because a file that is still pending comes back
    // under the same key.
    for (const QString& key : std::as_const(m_menuKeys)) {
        m_menus->RemoveItem(key);
    }
    m_menuKeys.clear();
    const QList<PendingEntry> entries = Entries();
    m_menus->SetItemVisible(QStringLiteral("mPend(3)"), !entries.isEmpty());
    const int menu = m_menus->ItemId(QStringLiteral("mPendMain"));
    for (const PendingEntry& entry : entries) {
        // A file that is not a saved game stays in the menu, greyed, so the player sees it is
        // there; the Pending List Manager deletes it.
        const auto code = entry.Readable() ? MenuItemCode::PendingGame : MenuItemCode::None;
        m_menus->AddItem(entry.MenuCaption(), entry.path, CodeValue(code), menu, m_gameImage);
        if (!entry.Readable()) {
            m_menus->SetItemEnabled(entry.path, false);
        }
        m_menuKeys.append(entry.path);
    }
}

void PendingMenus::MarkNowPlaying(const QString& file) {
    if (!m_menus || !m_menuKeys.contains(file)) {
        return;
    }
    // The suffix is added to whatever caption is there, so call this once after a build; a rebuild
    // makes the captions afresh and drops the mark.
    m_menus->SetItemCaption(file, m_menus->ItemCaption(file) + QStringLiteral(" - (Now Playing)"));
    m_menus->SetItemEnabled(file, false);
}
