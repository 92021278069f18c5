// Feeds arbitrary bytes to the saved-game reader and, when it accepts them, replays the moves on
// a fresh deal: whatever a file holds, reading and replaying it must neither crash nor corrupt.
#include "engine/SavedGame.h"
#include "rules/Catalogue.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cData catalogue = [] {
        cData c;
        c.RegisterCatalogue();
        return c;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString why;
    const auto game = SavedGameFile::Parse(bytes, catalogue, &why);
    if (game) {
        SavedGameFile::ReplayCheck(*game);
    } else if (why.isEmpty()) {
        __builtin_trap(); // a refusal always says why
    }
    return 0;
}
