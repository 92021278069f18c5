#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// A location the platform cannot name would otherwise build the trees relative to whatever the
// current folder happens to be; the home folder is at least the player's own and stays put.
QString LocationOrHome(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() : QDir::cleanPath(path);
}

QString ProgramFolder() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

} // namespace

SpecialFolders SpecialFolders::FromEnvironment() {
    const QString home = qEnvironmentVariable("SILKROW_HOME");
    return home.isEmpty() ? ForCurrentUser() : UnderHome(home);
}

SpecialFolders SpecialFolders::UnderHome(const QString& home) {
    const QString root = QDir::cleanPath(QDir(home).absolutePath());
    return SpecialFolders{root + QStringLiteral("/AppData"), root + QStringLiteral("/Documents"),
                          root + QStringLiteral("/Config"), ProgramFolder()};
}

SpecialFolders SpecialFolders::ForCurrentUser() {
    SpecialFolders folders;
    folders.appData = LocationOrHome(QStandardPaths::GenericDataLocation);
    folders.documents = LocationOrHome(QStandardPaths::DocumentsLocation);
#ifndef Q_OS_WIN
    folders.config = LocationOrHome(QStandardPaths::GenericConfigLocation);
#endif
    folders.program = ProgramFolder();
    return folders;
}
