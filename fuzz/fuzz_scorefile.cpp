// The score-file reader under arbitrary bytes: it must never crash, every record it keeps must
// write and read back unchanged, and the queries over what it read must keep their order and
// bounds.
#include "FuzzSupport.h"
#include "stats/ScoreFile.h"
#include "stats/ScoreRecords.h"

#include <QBuffer>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The player is left out of the comparison because ParseLine is handed only a line and a locale,
// never a player name.
bool SameStored(const ScoreRecord& a, const ScoreRecord& b) {
    // Two missing numbers count as equal. The !a.Number test also keeps the dereferences after it
    // away from an empty optional.
    const bool sameNumber = a.Number.has_value() == b.Number.has_value() &&
                            (!a.Number || (a.Number->IsText() == b.Number->IsText() &&
                                           a.Number->Display() == b.Number->Display()));
    return a.Date == b.Date && a.When == b.When && a.Game == b.Game && sameNumber && a.Time == b.Time &&
           a.Moves == b.Moves && a.Score == b.Score && a.Won == b.Won;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<QLocale, 4> locales{QLocale(QLocale::English, QLocale::UnitedStates),
                                                QLocale(QLocale::German, QLocale::Germany),
                                                QLocale(QLocale::Japanese, QLocale::Japan), QLocale::c()};
    // The input's length picks the locale, so the same bytes run under the same locale each time:
    // 6 bytes give 6 % 4 = 2, the Japanese one.
    const QLocale& locale = locales[size % locales.size()];

    // fromRawData copies nothing: the array borrows the fuzzer's memory, which is enough as it is
    // used only within this call.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const ScoreFileFormat::ReadResult read = ScoreFileFormat::Read(buffer, QStringLiteral("Ann"), locale);
    Check(!read.failed);
    // A line gives at most one record or one skip, and text after the last newline may be one line
    // more: "a\nb" has one newline but two lines.
    Check(read.records.size() + read.skipped <= bytes.count('\n') + 1);

    for (const ScoreRecord& record : read.records) {
        Check(record.Player == QLatin1String("Ann") && record.Won >= 0 && record.Won <= 1 && record.Number);
        const QByteArray line = ScoreFileFormat::FormatLine(record);
        Check(line.endsWith("\r\n") && line.count('\n') == 1);
        // ParseLine takes a line without its ending, so the two bytes checked above are cut off.
        // FormatLine is given no locale, yet its line must read back under whichever one this
        // input picked.
        const std::optional<ScoreRecord> again =
            ScoreFileFormat::ParseLine(QByteArrayView(line).chopped(2), locale);
        Check(again && SameStored(*again, record));
    }

    ScoreRecords records;
    records.Append(read.records);
    const StatTotals all = records.TotalsAll();
    Check(all.Played == records.Count() && all.Won + all.Lost == all.Played);

    records.Sort(QString(), QString(), 0);
    // Slots count from 1, so the first has no predecessor to compare with. Scores of 90, 70, 70
    // pass, while 70, 90 would abort.
    for (int i = 1; i <= ScoreRecords::kTopSlots; ++i) {
        const ScoreRecord slot = records.TopAt(i);
        Check(slot.IsEmpty() || slot.Score > 0);
        Check(i == 1 || slot.IsEmpty() || slot.Score <= records.TopAt(i - 1).Score);
    }
    // After FinSort the same slots rank won games by time, so the values must now rise or stay
    // level from slot to slot.
    records.FinSort(-1, 0);
    for (int i = 1; i <= ScoreRecords::kTopSlots; ++i) {
        const ScoreRecord slot = records.TopAt(i);
        Check(slot.IsEmpty() || (slot.Won == 1 && slot.Time > 0));
        Check(i == 1 || slot.IsEmpty() || slot.Time >= records.TopAt(i - 1).Time);
    }
    for (const ScoreRecord& record : read.records) {
        // Only the first record with a valid date is queried. Its own date names the period, which
        // must therefore hold at least that one game.
        if (record.When.isValid()) {
            for (const char* unit : {"d", "m", "yyyy"}) {
                const PeriodTotals period =
                    records.TotalsByPeriod(record.When.date(), QString::fromLatin1(unit), locale);
                Check(period.Played >= 1 && period.Played <= all.Played && !period.Label.isEmpty());
            }
            break;
        }
    }
    return 0;
}
