#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A location the platform cannot name would otherwise build the trees relative to whatever the
// current folder happens to be; the home folder is at least the player's own and stays put.
QString LocationOrHome(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() ? QDir::homePath() : QDir::cleanPath(path);
}

// Beside the program in a build tree; once installed, <prefix>/share/silkrow, since a system's
// program folder holds programs only.
QString ProgramFolder() {
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString installed = QDir::cleanPath(program + QStringLiteral("/" SILKROW_DATA_FROM_BIN));
    return QFileInfo(installed).isDir() ? installed : program;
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
