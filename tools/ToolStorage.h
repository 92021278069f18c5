#pragma once

#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "stats/Score.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <memory>

// The program's settings, folders, lists and score records, found the way the program finds
// them (SILKROW_HOME included), for the commands that read or change them.
struct ToolStorage {
    cData data;
    SpecialFolders special = SpecialFolders::FromEnvironment();
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<cScore> score;

    ToolStorage() {
        data.RegisterCatalogue();
        store = OpenSettingsStore(special, data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data);
        folders = std::make_unique<DataFolders>(data, special, *settings);
        func = std::make_unique<cFunc>(*settings);
        preferences = std::make_unique<Preferences>(*settings, *folders, *func);
        score = std::make_unique<cScore>(data, *folders, *preferences);
    }
};
