/*
 * Reads or writes one setting of the program's store from the command line. SettingsCommand strips
 * the "get" or "set" word and passes the rest on, and both paths check the argument count and the
 * names before they open a ToolStorage. A value is stored as a 16-bit number unless --text asks
 * for a text.
 */
#include "ToolCommands.h"
#include "ToolStorage.h"
#include "storage/Settings.h"

#include <memory>
#include <optional>

namespace {

int Usage(ToolIo& io) {
    io.err << "silkrow-tool: usage: settings get SECTION NAME\n"
              "                     settings set [--text] SECTION NAME VALUE\n";
    return ToolExit::Usage;
}

bool ValidNames(const QString& section, const QString& name, ToolIo& io) {
    // Stops at the first bad name, so when both are bad only the section is reported.
    for (const QString& part : {section, name}) {
        if (!SettingsStore::IsValidName(part)) {
            io.err << "silkrow-tool: \"" << part << "\" is not a setting section or name\n";
            return false;
        }
    }
    return true;
}

int Get(const QStringList& args, ToolIo& io) {
    if (args.size() != 2) {
        return Usage(io);
    }
    if (!ValidNames(args[0], args[1], io)) {
        return ToolExit::Usage;
    }
    ToolStorage store;
    // Asked before the lookup, so that a store that cannot be read gives Failed and is not
    // mistaken for a setting that is absent.
    const QString problem = store.store->ReadProblem();
    if (!problem.isEmpty()) {
        io.err << "silkrow-tool: " << problem << '\n';
        return ToolExit::Failed;
    }
    const std::optional<QString> value = store.settings->FindSettingText(args[0], args[1]);
    // An absent setting prints nothing; the exit status alone tells it from a stored empty text.
    if (!value) {
        return ToolExit::NoValue;
    }
    io.out << *value << '\n';
    return ToolExit::Ok;
}

// Takes its own copy of the arguments because the --text flag is removed from it.
int Set(QStringList args, ToolIo& io) {
    // The flag counts only in first place. Once it is removed, both forms have the same three
    // arguments.
    const bool text = !args.isEmpty() && args.first() == QLatin1String("--text");
    if (text) {
        args.removeFirst();
    }
    if (args.size() != 3) {
        return Usage(io);
    }
    if (!ValidNames(args[0], args[1], io)) {
        return ToolExit::Usage;
    }
    bool isNumber = false;
    const int number = args[2].toInt(&isNumber, 10);
    // The range check makes the cast to int16_t below lossless: 32767 passes and 32768 is refused.
    // With --text the converted number is ignored, so "12" can be stored as a text.
    if (!text && (!isNumber || number < INT16_MIN || number > INT16_MAX)) {
        io.err << "silkrow-tool: \"" << args[2]
               << "\" is not a whole number from -32768 to 32767 (--text stores a text)\n";
        return ToolExit::Usage;
    }
    ToolStorage store;
    const bool stored =
        text ? store.settings->SaveSettingText(args[0], args[1], args[2])
             : store.settings->SaveSettingNumber(args[0], args[1], static_cast<int16_t>(number));
    // Fetched after the save and printed whatever its result, so a notice can come with exit
    // status 0.
    const QString notice = store.registry->TakeStoreNotice();
    if (!notice.isEmpty()) {
        io.err << "silkrow-tool: " << notice << '\n';
    }
    if (!stored) {
        io.err << "silkrow-tool: the setting was not saved: " << store.registry->LastError().reason << '\n';
        return ToolExit::Failed;
    }
    return ToolExit::Ok;
}

int SettingsCommand(const QStringList& args, ToolIo& io) {
    if (args.isEmpty()) {
        return Usage(io);
    }
    if (args.first() == QLatin1String("get")) {
        return Get(args.mid(1), io);
    }
    if (args.first() == QLatin1String("set")) {
        return Set(args.mid(1), io);
    }
    return Usage(io);
}

constexpr ToolCommand kCommands[] = {
    {"settings", "get SECTION NAME | set [--text] SECTION NAME VALUE", SettingsCommand},
};

} // namespace

std::span<const ToolCommand> SettingsCommands() {
    return kCommands;
}
