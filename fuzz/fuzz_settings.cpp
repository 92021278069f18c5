// The settings file under arbitrary bytes: every value in it is read through the accessors the
// program uses (numbers, texts, expanded texts), and one value is then written. Nothing may crash;
// a write either stores the value, which then reads back, or says why not; and a file with lines
// that cannot be read is kept, byte for byte, before the write drops them.
#include "FuzzSupport.h"
#include "platform/FileReader.h"
#include "platform/SettingsStore.h"
#include "rules/Catalogue.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kRoot = QStringLiteral("Software\\Kav Technologies\\Silkrow 5.0\\5.0");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cData catalogue = [] {
        cData c;
        c.RegisterCatalogue();
        return c;
    }();
    const QString path = FuzzPath(QStringLiteral("Silkrow 5.0.ini"));
    const QByteArray bytes = FuzzBytes(data, size);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".bak"));
    WriteFuzzFile(path, bytes);

    auto store = SettingsStore::OpenFile(path);
    cRegistry registry(*store);
    Settings settings(registry, catalogue);

    // Every value the file holds below the root, read as the program would read it.
    QStringList sections;
    {
        QSettings raw(path, QSettings::IniFormat);
        QString prefix = kRoot;
        prefix.replace(QLatin1Char('\\'), QLatin1Char('/'));
        for (const QString& key : raw.allKeys()) {
            if (key.startsWith(prefix + QLatin1Char('/'))) {
                sections.append(key.mid(prefix.size() + 1));
            }
        }
    }
    for (const QString& key : sections) {
        const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
        const QString section =
            key.left(std::max<qsizetype>(slash, 0)).replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QString name = key.mid(slash + 1);
        if (section.isEmpty() || !SettingsStore::IsValidKeyPath(section) ||
            !SettingsStore::IsValidName(name)) {
            continue;
        }
        // A value is a number or it is not: the default comes back only for one that is not.
        const int16_t number = settings.GetSettingNumber(section, name, 7);
        const int16_t again = settings.GetSettingNumber(section, name, 8);
        Check(number == again || (number == 7 && again == 8));
        const QString text = settings.GetSettingText(section, name, QStringLiteral("default"));
        ExpandEnvironmentText(text);
    }

    const bool stored = settings.SaveSettingNumber(QStringLiteral("Options"), QStringLiteral("ShowTime"), 0);
    if (stored) {
        Check(settings.GetSettingNumber(QStringLiteral("Options"), QStringLiteral("ShowTime"), 7) == 0);
        const QString notice = registry.TakeStoreNotice();
        if (!notice.isEmpty()) {
            // The file as it was, kept before the rewrite.
            const FileReadResult kept =
                ReadRegularFile(store->BackupLocation(), SettingsStore::kMaxFileBytes);
            Check(kept.ok() && kept.bytes == bytes);
        }
    } else {
        Check(!registry.LastError().reason.isEmpty());
    }
    return 0;
}
