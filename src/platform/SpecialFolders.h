#pragma once

#include <QString>

// The roots under which the program keeps its settings and files. A player who keeps several
// setups (and every test) points SILKROW_HOME at one folder; everything then lives below it, so
// nothing outside that folder is read or written.
struct SpecialFolders {
    QString appData;   // the user's application-data folder
    QString documents; // the user's documents folder
    QString config;    // folder of the settings file; empty means the platform's own store (registry)
    QString program;   // folder of the program's own files (the default sounds)

    // Reads SILKROW_HOME once; without it, the real per-user locations.
    static SpecialFolders FromEnvironment();
    // Everything below `home`: home/AppData, home/Documents and home/Config.
    static SpecialFolders UnderHome(const QString& home);
    // The platform's per-user locations, ignoring SILKROW_HOME.
    static SpecialFolders ForCurrentUser();
};
