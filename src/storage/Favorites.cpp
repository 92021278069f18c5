/*
 * Keeps favorites as one-line files, with the disk as the only record of what exists. Format and
 * Parse turn an entry into its line and back, CheckFavName decides whether a name may be used in a
 * folder, and ListFavorites reads the tree afresh on each call. The operations of the class first
 * test that the path still lies in the favorites folder or that the name is allowed, then change
 * the disk, then rebuild the menu from it. The rebuild follows a failed change as well, so the
 * menu shows what is really there.
 */
#include "storage/Favorites.h"

#include "platform/AtomicFile.h"
#include "platform/MenuIcons.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "storage/DataFolders.h"
#include "storage/MenuItemCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A favorite is a single short line; anything much longer is not one.
constexpr qint64 kMaxFavoriteSize = 4096;

const QString kForbidden = QStringLiteral("/\\:*?\"<>|");

// Names the file systems keep for devices, with or without an extension.
bool IsDeviceName(const QString& name) {
    // Only the part before the first dot counts, so "com1.old.txt" gives COM1 and is a device
    // name, while "COM10" has five characters and "COM0" lacks a digit from 1 to 9, so both pass.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    if (fixed.contains(stem)) {
        return true;
    }
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

// What a quoted field can hold: a quote or a line break inside it could only break the line, so
// they become an apostrophe and a blank.
QString Printable(const QString& text) {
    // Characters are replaced one for one, so the length stays the same.
    QString clean = text;
    for (QChar& c : clean) {
        if (c == QLatin1Char('"')) {
            c = QLatin1Char('\'');
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = QLatin1Char(' ');
        }
    }
    return clean;
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + Printable(text) + QLatin1Char('"');
}

QString DateField(const QDateTime& added) {
    // An entry without a valid date is stamped with the present moment, so the field always holds
    // a date that Parse can read.
    const QDateTime at = added.isValid() ? added : QDateTime::currentDateTime();
    const QTime time = at.time();
    // Milliseconds are not looked at and not written: 00:00:00.400 counts as midnight and comes
    // back as 00:00:00.
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    return QLatin1Char('#') +
           at.toString(midnight ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QLatin1Char('#');
}

// The delimiter is kept beside the text because Parse needs it to tell "10231" from 10231 and a
// date from a text. For a plain value it stays the null character.
struct Field {
    QString text;
    QChar delimiter; // '"', '#' or nothing
};

// The result is always false, so that a caller can record the reason and return in one statement.
// A null reason means that the caller does not want the text.
bool Fail(QString* reason, const QString& why) {
    if (reason) {
        *reason = why;
    }
    return false;
}

// The comma-separated fields of the line: quoted texts, #dates# and plain values.
bool SplitFields(const QString& line, QList<Field>& fields, QString* reason) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Each round reads one field and stops at the comma after it or at the end of the line. In
    // "Arena",10231 the first round ends on the comma behind the closing quote, the second runs to
    // the end and returns. A line ending in a comma yields one more, empty field.
    while (true) {
        while (i < n && line.at(i) == QLatin1Char(' ')) {
            ++i;
        }
        Field field;
        if (i < n && (line.at(i) == QLatin1Char('"') || line.at(i) == QLatin1Char('#'))) {
            field.delimiter = line.at(i);
            // The field ends at the next character like the one that opened it, and there is no
            // escape for it; this is why Printable takes quotes out before writing. Commas inside
            // the delimiters belong to the text.
            const qsizetype close = line.indexOf(field.delimiter, i + 1);
            if (close < 0) {
                return Fail(reason, QStringLiteral("a field is not closed"));
            }
            field.text = line.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && line.at(i) == QLatin1Char(' ')) {
                ++i;
            }
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field.text = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields.append(field);
        if (i >= n) {
            return true;
        }
        // Can only fail after a delimited field, as in "Arena"x, because a plain value runs up to
        // a comma or the end.
        if (line.at(i) != QLatin1Char(',')) {
            return Fail(reason, QStringLiteral("the fields are not separated by commas"));
        }
        ++i;
    }
}

// Favorites are written in UTF-8; bytes that are not valid UTF-8 (a file from an older version,
// written in a single-byte code page) are read as Latin-1, which maps every byte to a character.
QString DecodeLine(const QByteArray& bytes) {
    // Stateless makes a multi-byte character cut off at the end of the bytes count as an error
    // instead of being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type has to be QString here: decode returns a proxy that converts only when it is turned
    // into a string, and hasError means nothing before that.
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

// Hidden and system entries are included, so a name they occupy is found by the checks for a name
// already taken.
QList<QFileInfo> Entries(const QString& folder, QDir::Filters kind) {
    return QDir(folder).entryInfoList(kind | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name | QDir::IgnoreCase);
}

// Makes the path absolute and folds "." and ".." on the text alone, so that two spellings of one
// path can be compared as strings.
QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

namespace FavoriteFile {

QByteArray Format(const FavoriteEntry& entry) {
    // The quotes carry the kind of the number: Parse looks at them to decide whether to bring back
    // a text or a plain number.
    const QString number = entry.GameNo.IsText() ? Quoted(entry.GameNo.Display()) : entry.GameNo.Display();
    const QString line = Quoted(entry.GameName) + QLatin1Char(',') + number + QLatin1Char(',') +
                         Quoted(entry.Player) + QLatin1Char(',') + DateField(entry.Added) +
                         QStringLiteral("\r\n");
    // UTF-8, so that a player's name outside Latin-1 comes back as it was typed.
    return line.toUtf8();
}

std::optional<FavoriteEntry> Parse(const QByteArray& bytes, QString* reason) {
    const auto refuse = [reason](const QString& why) -> std::optional<FavoriteEntry> {
        Fail(reason, QStringLiteral("It is not a favorite file: ") + why + QLatin1Char('.'));
        return std::nullopt;
    };
    // Read tests the file size before loading; this test covers bytes handed in directly.
    if (bytes.size() > kMaxFavoriteSize) {
        return refuse(QStringLiteral("it is far too large"));
    }
    // The closing CR LF leaves an empty piece after the split, which the loop below drops along
    // with other blank lines at the end. A blank line before the entry is kept and makes the count
    // two, which is refused.
    QStringList lines = DecodeLine(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    if (lines.size() != 1) {
        return refuse(lines.isEmpty() ? QStringLiteral("it is empty")
                                      : QStringLiteral("it has more than one line"));
    }
    QList<Field> fields;
    QString why;
    if (!SplitFields(lines.first(), fields, &why)) {
        return refuse(why);
    }
    if (fields.size() != 4) {
        return refuse(QStringLiteral("it does not hold four values"));
    }
    FavoriteEntry entry;
    // Read as it would be written, so that a name of control characters alone is no name either.
    entry.GameName = Printable(fields[0].text).trimmed();
    // A name without quotes is accepted; only a #date# in its place is refused.
    if (entry.GameName.isEmpty() || fields[0].delimiter == QLatin1Char('#')) {
        return refuse(QStringLiteral("it names no game"));
    }
    const auto number = GameNumber::FromText(fields[1].text);
    if (!number || fields[1].delimiter == QLatin1Char('#')) {
        return refuse(QStringLiteral("its game number is not a plain number"));
    }
    // Quoted, the number stays as FromText made it; bare, it is built again from its value, so
    // that it is held as a number and not as a text.
    entry.GameNo =
        fields[1].delimiter == QLatin1Char('"') ? *number : GameNumber::FromNumber(number->Value());
    // An empty player is allowed; only a #date# in this place is refused.
    if (fields[2].delimiter == QLatin1Char('#')) {
        return refuse(QStringLiteral("it names no player"));
    }
    entry.Player = fields[2].text;
    if (fields[3].delimiter != QLatin1Char('#')) {
        return refuse(QStringLiteral("it holds no date"));
    }
    const QString date = fields[3].text.trimmed();
    // The form with a time is tried first. #2024-03-05# does not match it and is then read as a
    // date alone, with midnight filled in, the reverse of what DateField leaves out.
    entry.Added = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!entry.Added.isValid()) {
        entry.Added = QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    if (!entry.Added.isValid()) {
        return refuse(QStringLiteral("its date cannot be read"));
    }
    return entry;
}

std::optional<FavoriteEntry> Read(const QString& path, QString* reason) {
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        Fail(reason, QStringLiteral("It is no longer in the favorites folder."));
        return std::nullopt;
    }
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Fail(reason, QStringLiteral("The file cannot be opened."));
        return std::nullopt;
    }
    if (file.size() > kMaxFavoriteSize) {
        Fail(reason, QStringLiteral("It is not a favorite file: it is far too large."));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so the error state is the only sign that
    // the bytes are incomplete.
    if (file.error() != QFileDevice::NoError) {
        Fail(reason, QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
        return std::nullopt;
    }
    return Parse(bytes, reason);
}

bool Write(const QString& path, const FavoriteEntry& entry, QString* reason) {
    const FileWriteResult result = WriteFileAtomically(path, Format(entry));
    return result.ok || Fail(reason, result.reason);
}

} // namespace FavoriteFile

QString DefaultFavoriteName(const QString& gameName, const GameNumber& gameNo) {
    return gameName + QStringLiteral(" - ") + gameNo.Display();
}

// The tests run in a fixed order and the first that fails supplies the message. The folder is read
// last, once the name itself is in order.
FavNameVerdict CheckFavName(const QString& name, FavNameKind kind, const QString& folder) {
    if (name.isEmpty()) {
        // A default verdict is a refusal without a message, which ValidateFavName passes on
        // silently.
        return {};
    }
    for (const QChar c : name) {
        if (kForbidden.contains(c)) {
            return {false, QStringLiteral("Name should not contain these characters : ") + kForbidden};
        }
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            return {false, QStringLiteral("Name should not contain control characters such as tabs or line "
                                          "breaks.")};
        }
    }
    // This also turns away "." and "..", which need no test of their own.
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) {
        return {false, QStringLiteral("Name should not end with a dot or a blank.")};
    }
    if (name.size() > kMaxFavName) {
        return {false, QStringLiteral("Name should not be longer than %1 characters.").arg(kMaxFavName)};
    }
    if (IsDeviceName(name)) {
        return {false, QStringLiteral("Name should not be a device name such as CON, PRN, AUX, NUL, COM1 or "
                                      "LPT1.")};
    }
    const bool folderKind = kind == FavNameKind::Folder;
    for (const QFileInfo& entry : Entries(folder, QDir::AllEntries)) {
        // Letter case is ignored whatever the file system does, so "arena" is refused beside
        // "Arena" even where both could exist.
        if (entry.fileName().compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (entry.isDir() == folderKind) {
            return {false, folderKind ? QStringLiteral("Folder already exists")
                                      : QStringLiteral("Game already exists")};
        }
        return {false, folderKind ? QStringLiteral("A game named \"%1\" is already there, so no folder can "
                                                   "take that name.")
                                        .arg(entry.fileName())
                                  : QStringLiteral("A folder named \"%1\" is already there, so no game can "
                                                   "take that name.")
                                        .arg(entry.fileName())};
    }
    return {true, {}};
}

FavoritesTree ListFavorites(const QString& root) {
    FavoritesTree tree;
    tree.root = root;
    // Goes by name and place only: each file counts as a game without being opened, and one that
    // is no favorite shows up when it is read.
    for (const QFileInfo& dir : Entries(root, QDir::Dirs)) {
        FavoriteFolder folder{dir.fileName(), dir.filePath(), {}};
        for (const QFileInfo& file : Entries(dir.filePath(), QDir::Files)) {
            folder.games.append({file.fileName(), file.filePath()});
        }
        tree.folders.append(folder);
    }
    for (const QFileInfo& file : Entries(root, QDir::Files)) {
        tree.games.append({file.fileName(), file.filePath()});
    }
    return tree;
}

// --- Favorites ------------------------------------------------------------------------------------

Favorites::Favorites(const cData& data, DataFolders& folders, Prompts* prompts)
    : m_data(data), m_folders(folders), m_prompts(prompts) {}

void Favorites::SetMenus(MenuIconControl* menus, int folderImage, int gameImage) {
    m_menus = menus;
    m_folderImage = folderImage;
    m_gameImage = gameImage;
    // The keys belong to the control set before, and the new one holds none of them. Nothing is
    // added here, so BuildFavoritesMenu has to be called for the entries to appear.
    m_menuKeys.clear();
}

QString Favorites::Root() {
    return m_folders.FavFolder();
}

void Favorites::Tell(const QString& text, const QString& title) const {
    if (m_prompts) {
        m_prompts->Message(text, PromptIcon::Critical, PromptButtons::Ok,
                           title.isEmpty() ? m_data.ProdName() : title);
    }
}

bool Favorites::Inside(const QString& path) {
    const QString root = Clean(Root());
    const QString target = Clean(path);
    // The slash after the root keeps out a neighbour such as "Favorites2" and also the root
    // itself, so Rename and Delete cannot be applied to the whole favorites folder.
    if (target.startsWith(root + QLatin1Char('/')) && QFileInfo::exists(target)) {
        return true;
    }
    Tell(QStringLiteral("\"%1\" is no longer in the favorites folder.").arg(QFileInfo(path).fileName()));
    return false;
}

bool Favorites::ValidateFavName(const QString& name, FavNameKind kind, const QString& folder) {
    const FavNameVerdict verdict = CheckFavName(name, kind, folder);
    if (!verdict.ok && !verdict.message.isEmpty()) {
        Tell(verdict.message);
    }
    return verdict.ok;
}

QString Favorites::AddFavorite(const QString& path, const FavoriteEntry& entry) {
    // A given path is used as it stands, without the name rule or the Inside test; a caller that
    // takes the name from the player has to validate it first.
    const QString target =
        path.isEmpty() ? QDir(Root()).filePath(DefaultFavoriteName(entry.GameName, entry.GameNo)) : path;
    QString why;
    const bool written = FavoriteFile::Write(target, entry, &why);
    if (!written) {
        Tell(QStringLiteral("Silkrow could not add the favorite \"%1\".\n\n%2")
                 .arg(QFileInfo(target).fileName(), why));
    }
    BuildFavoritesMenu();
    return written ? target : QString();
}

std::optional<FavoriteEntry> Favorites::ReadFavorite(const QString& path, QString* reason) const {
    return FavoriteFile::Read(path, reason);
}

bool Favorites::CreateFolder(const QString& name) {
    const QString root = Root();
    if (!ValidateFavName(name, FavNameKind::Folder, root)) {
        return false;
    }
    const bool made = QDir(root).mkdir(name);
    if (!made) {
        Tell(QStringLiteral("Silkrow could not create the folder \"%1\".").arg(name));
    }
    BuildFavoritesMenu();
    return made;
}

bool Favorites::MoveFavorite(const QString& file, const QString& folder) {
    if (!Inside(file)) {
        // The path has gone from the disk, so an entry for it in the menu is out of date and is
        // cleared by the rebuild.
        BuildFavoritesMenu();
        return false;
    }
    const QFileInfo source(file);
    // Has to come before the search for a file of the same name below, which would otherwise find
    // the favorite itself and report it as already existing.
    if (Clean(source.absolutePath()).compare(Clean(folder), Qt::CaseInsensitive) == 0) {
        Tell(QStringLiteral("Same Source and Destination Folders !"));
        return false;
    }
    // The root is let through separately because Inside accepts only what lies below it.
    if (Clean(folder) != Clean(Root()) && !Inside(folder)) {
        BuildFavoritesMenu();
        return false;
    }
    // QFile::rename would not overwrite a file either, but this search also catches names that
    // differ only in letter case and lets the message say whether a folder or a game is in the
    // way.
    for (const QFileInfo& entry : Entries(folder, QDir::AllEntries)) {
        if (entry.fileName().compare(source.fileName(), Qt::CaseInsensitive) == 0) {
            Tell(entry.isDir()
                     ? QStringLiteral("A folder named \"%1\" is already there, so the game cannot be "
                                      "moved there.")
                           .arg(entry.fileName())
                     : QStringLiteral("Game Already Exists in the destination Folder."));
            return false;
        }
    }
    const bool moved = QFile::rename(file, QDir(folder).filePath(source.fileName()));
    if (!moved) {
        Tell(QStringLiteral("Silkrow could not move the game \"%1\".").arg(source.fileName()));
    }
    BuildFavoritesMenu();
    return moved;
}

bool Favorites::Rename(const QString& path, const QString& name) {
    if (!Inside(path)) {
        BuildFavoritesMenu();
        return false;
    }
    const QFileInfo info(path);
    // The kind is taken from the disk, and it picks both the messages of the name rule and the
    // call that renames.
    const bool folder = info.isDir();
    const QString parent = info.absolutePath();
    if (!ValidateFavName(name, folder ? FavNameKind::Folder : FavNameKind::Game, parent)) {
        return false;
    }
    const QString target = QDir(parent).filePath(name);
    const bool renamed = folder ? QDir().rename(path, target) : QFile::rename(path, target);
    if (!renamed) {
        Tell(QStringLiteral("Silkrow could not rename \"%1\".").arg(info.fileName()));
    }
    BuildFavoritesMenu();
    return renamed;
}

bool Favorites::Delete(const QString& path) {
    if (!Inside(path)) {
        BuildFavoritesMenu();
        return false;
    }
    const QFileInfo info(path);
    // removeRecursively carries on past an entry it cannot delete, so after a failure part of the
    // folder may be gone; the rebuild below then shows what is left.
    const bool deleted = info.isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!deleted) {
        Tell(QStringLiteral("Silkrow could not delete everything of \"%1\".").arg(info.fileName()));
    }
    BuildFavoritesMenu();
    return deleted;
}

void Favorites::BuildFavoritesMenu() {
    if (!m_menus) {
        return;
    }
    // Only keys directly under the menu are listed, so removing a folder's entry has to take the
    // games below it along.
    for (const QString& key : std::as_const(m_menuKeys)) {
        m_menus->RemoveItem(key);
    }
    m_menuKeys.clear();
    const FavoritesTree tree = List();
    m_menus->SetItemVisible(QStringLiteral("mFav(3)"), !tree.folders.isEmpty() || !tree.games.isEmpty());
    const int menu = m_menus->ItemId(QStringLiteral("mFavMain"));
    const int32_t folderCode = CodeValue(MenuItemCode::None);
    const int32_t gameCode = CodeValue(MenuItemCode::FavoriteGame);
    for (const FavoriteFolder& folder : tree.folders) {
        // The full path serves as the key, so an "Arena" in two folders gives two different keys.
        // The folder goes in before its games because they need its id as their parent.
        const int id = m_menus->AddItem(folder.name, folder.path, folderCode, menu, m_folderImage);
        m_menuKeys.append(folder.path);
        for (const FavoriteItem& game : folder.games) {
            m_menus->AddItem(game.name, game.path, gameCode, id, m_gameImage);
        }
    }
    for (const FavoriteItem& game : tree.games) {
        m_menus->AddItem(game.name, game.path, gameCode, menu, m_gameImage);
        m_menuKeys.append(game.path);
    }
}
