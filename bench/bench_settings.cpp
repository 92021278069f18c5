// Reads of the settings store as the program makes them at timer rate: each one asks the store,
// which must stay well under 20 microseconds on a store of a few hundred values and leave no
// file open behind it.
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"
#include "rules/Catalogue.h"
#include "storage/Registry.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct BenchStore {
    QTemporaryDir home;
    cData data;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<cRegistry> registry;
    std::unique_ptr<Settings> settings;

    BenchStore() {
        data.RegisterCatalogue();
        store = OpenSettingsStore(SpecialFolders::UnderHome(home.path()), data);
        registry = std::make_unique<cRegistry>(*store);
        settings = std::make_unique<Settings>(*registry, data);
        // 12 sections of 25 values, half numbers and half texts, like a well-used installation.
        for (int section = 0; section < 12; ++section) {
            QList<std::pair<QString, QString>> texts;
            for (int name = 0; name < 25; ++name) {
                texts.append({QStringLiteral("Text%1").arg(name),
                              QStringLiteral("C:/Games/Saved/Spider - %1.qx0").arg(name)});
            }
            settings->SaveSettingTexts(QStringLiteral("Section%1").arg(section), texts);
        }
        for (int name = 0; name < 25; ++name) {
            settings->SaveSettingNumber(QStringLiteral("HotGames"), QStringLiteral("Game %1").arg(name),
                                        static_cast<int16_t>(name));
        }
        settings->SaveSettingNumber(QStringLiteral("Options"), QStringLiteral("ShowTime"), 1);
        settings->SaveSettingText(QStringLiteral("Players"), QStringLiteral("CurPlayer"),
                                  QStringLiteral("Player1"));
    }
};

BenchStore& Store() {
    static BenchStore store;
    return store;
}

qsizetype OpenFiles() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
        .size();
}

void BM_GetSettingNumber(benchmark::State& state) {
    Settings& settings = *Store().settings;
    const QString section = QStringLiteral("Options");
    const QString name = QStringLiteral("ShowTime");
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.GetSettingNumber(section, name, 0));
    }
}
BENCHMARK(BM_GetSettingNumber)->Unit(benchmark::kMicrosecond);

void BM_GetSettingText(benchmark::State& state) {
    Settings& settings = *Store().settings;
    const QString section = QStringLiteral("Players");
    const QString name = QStringLiteral("CurPlayer");
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.GetSettingText(section, name, QString()));
    }
}
BENCHMARK(BM_GetSettingText)->Unit(benchmark::kMicrosecond);

// 100,000 reads of both kinds; the number of open files must not grow.
void BM_ReadsLeaveNoFileOpen(benchmark::State& state) {
    Settings& settings = *Store().settings;
    const QString options = QStringLiteral("Options");
    const QString players = QStringLiteral("Players");
    const QString showTime = QStringLiteral("ShowTime");
    const QString curPlayer = QStringLiteral("CurPlayer");
    for (auto _ : state) {
        const qsizetype before = OpenFiles();
        for (int i = 0; i < 50000; ++i) {
            benchmark::DoNotOptimize(settings.GetSettingNumber(options, showTime, 0));
            benchmark::DoNotOptimize(settings.GetSettingText(players, curPlayer, QString()));
        }
        const qsizetype leaked = OpenFiles() - before;
        state.counters["leaked_files"] = static_cast<double>(leaked);
        if (leaked > 0) {
            state.SkipWithError("reads left files open");
        }
    }
}
BENCHMARK(BM_ReadsLeaveNoFileOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// A settings file of `bytes` bytes of values, then the reads a start-up makes (a store opened
// afresh, 200 reads): a file within the cap is read whole once, one beyond it not at all, so even
// 31 MB must start well within a second.
void BM_StartUpReads(benchmark::State& state) {
    QTemporaryDir home;
    cData data;
    data.RegisterCatalogue();
    const SpecialFolders folders = SpecialFolders::UnderHome(home.path());
    const QString path = SettingsFilePath(folders, data);
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("[Software]\n");
        const QByteArray line("Kav%20Technologies\\Silkrow%205.0\\5.0\\HotGames\\Game%20000000=1\n");
        for (qint64 written = 0; written < state.range(0); written += line.size()) {
            file.write(line);
        }
    }
    for (auto _ : state) {
        auto store = OpenSettingsStore(folders, data);
        cRegistry registry(*store);
        Settings settings(registry, data);
        for (int i = 0; i < 200; ++i) {
            benchmark::DoNotOptimize(
                settings.GetSettingNumber(QStringLiteral("Options"), QStringLiteral("ShowTime"), 1));
        }
    }
}
BENCHMARK(BM_StartUpReads)
    ->Arg(64 * 1024)
    ->Arg(1000 * 1000)
    ->Arg(31 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

} // namespace
