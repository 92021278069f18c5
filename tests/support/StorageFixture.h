/*
 * Builds the settings store and the objects layered on it inside a temporary directory, so that a
 * test works with real settings. The constructor goes bottom up: the catalogue and folders feed
 * the store, the registry wraps the store, and settings, data folders and the rest take references
 * to what was built before them.
 */
#pragma once

#include "ScriptedPrompts.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "storage/DataFolders.h"
#include "storage/Lists.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QTemporaryDir>
#include <memory>

// The storage objects of one program run over a fresh temporary home; nothing outside it is read
// or written.
struct StorageFixture {
    // Members are destroyed in reverse order, so the directory is removed only after the objects
    // above it are gone. Keep it first, and keep each object below those it refers to.
    QTemporaryDir home;
    cData data;
    SpecialFolders folders;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    ScriptedPrompts prompts;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<DataFolders> dataFolders;
    std::unique_ptr<cFunc> func;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<RecentLists> recent;

    StorageFixture() {
        data.RegisterCatalogue();
        folders = SpecialFolders::UnderHome(home.path());
        store = OpenSettingsStore(folders, data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data, &prompts);
        dataFolders = std::make_unique<DataFolders>(data, folders, *settings, &prompts);
        func = std::make_unique<cFunc>(*settings);
        preferences = std::make_unique<Preferences>(*settings, *dataFolders, *func);
        recent = std::make_unique<RecentLists>(*func);
    }

    QString SettingsFile() const { return SettingsFilePath(folders, data); }
    QString Path(const QString& relative) const { return home.filePath(relative); }
};
