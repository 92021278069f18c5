/*
 * Runs the customising code against small files built on the spot: colour schemes, wave sounds,
 * pictures and SVG decks, along with the pure arithmetic for sliders and range labels. The helpers
 * at the top make the input bytes and hand back a path, the code under test reads that path, and
 * the test compares the exact result or message. In the checks that report a problem as text, an
 * empty string means the input was accepted. Tests that touch files or settings each build their
 * own StorageFixture, and the test class has no fields, so no test relies on an earlier one
 * through it.
 */
#include "StorageFixture.h"
#include "SvgDeckMaker.h"
#include "custom/AnimationSpeeds.h"
#include "custom/Backgrounds.h"
#include "custom/ColorScheme.h"
#include "custom/Options.h"
#include "custom/SvgDecks.h"
#include "custom/WaveFile.h"
#include "storage/Lists.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <algorithm>

namespace {

// Wave files store numbers low byte first, so the bytes are laid down in that order whatever the
// machine's own order is: 22050, which is 0x5622, becomes 22 56. The cast keeps only the low 16
// bits of the value.
QByteArray Le16(int value) {
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), b.data());
    return b;
}
QByteArray Le32(quint32 value) {
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(value, b.data());
    return b;
}

// A wave file: the format chunk's fields as given, `samples` bytes of silence, and optionally a
// chunk of notes before the format.
QByteArray Wave(int format, int channels, quint32 rate, int bits, int samples, bool notesFirst = false,
                int align = -1) {
    // An align of -1 means the frame size is worked out from the other fields, so 16-bit mono
    // gives 1 * 16 / 8 = 2 bytes. Any value from 0 up is written as given, which lets a row state
    // a frame size that contradicts its channels and bits.
    const int blockAlign = align >= 0 ? align : channels * bits / 8;
    QByteArray fmt = Le16(format) + Le16(channels) + Le32(rate) +
                     Le32(rate * static_cast<quint32>(blockAlign)) + Le16(blockAlign) + Le16(bits);
    QByteArray body = "WAVE";
    if (notesFirst) {
        // A chunk of odd length is followed by one padding byte that its size field does not
        // count. The size therefore says 5 while 6 bytes follow, and a reader that skips only 5
        // would miss the start of the format chunk.
        body += QByteArray("LIST") + Le32(5) + QByteArray("notes") + QByteArray(1, '\0');
    }
    body += QByteArray("fmt ") + Le32(static_cast<quint32>(fmt.size())) + fmt;
    body += QByteArray("data") + Le32(static_cast<quint32>(samples)) + QByteArray(samples, '\0');
    // The outer size counts everything after itself, including the word WAVE. With no notes, 44
    // bytes come before the samples: 12 for the outer header and WAVE, 24 for the format chunk and
    // 8 for the head of the data chunk.
    return QByteArray("RIFF") + Le32(static_cast<quint32>(body.size())) + body;
}

// Gives back the path so that a call can be nested inside the check that reads the file, or an
// empty string if the file cannot be opened. The folder has to exist already, since QFile does not
// create it. The file is closed when the function returns, so the bytes are there for the reader.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(bytes);
    return path;
}

// The 40 by 30 size matters to folderPicturesAnyCase, which works out a scaled size from it. The
// format is passed explicitly rather than taken from the file name, and a failed save gives an
// empty path.
QString WritePicture(const QString& path, const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, format) ? path : QString();
}

} // namespace

// Qt Test finds the tests through the private slots, so a test declared elsewhere in the class
// would not run. A slot whose name ends in _data fills a table first, and the slot of the same
// name without the ending then runs once for each row.
class TestCustomize : public QObject {
    Q_OBJECT
private slots:
    void schemeFileRoundTrip();
    void schemeFilesThatAreNotSchemes_data();
    void schemeFilesThatAreNotSchemes();
    void schemeNames_data();
    void schemeNames();
    void writesStayInTheirFolder();
    void waveFiles_data();
    void waveFiles();
    void storeWritesTheSchemeOnlyWhenItsValuesAreKnown();
    void treesCaptionItemsByGroup();
    void customPicturesKeepTheDefaultAndRefuseBadFiles();
    void folderPicturesAnyCase();
    void sliderArithmetic_data();
    void sliderArithmetic();
    void rangeLabels_data();
    void rangeLabels();
    void clearingARecentListNeedsTheWord();
    void installedSvgDecks();
};

void TestCustomize::schemeFileRoundTrip() {
    StorageFixture f;
    const QString path = f.Path(QStringLiteral("Sunset"));
    SchemeColors colors;
    // The six values are the red, green and blue of the top colour followed by those of the bottom
    // one. They include both ends of the range, 0 and 255, and numbers of one, two and three
    // digits.
    colors.values = {255, 0, 9, 10, 100, 128};
    QVERIFY(WriteSchemeFile(path, colors).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every number has a blank on both sides, which makes two between neighbours, and the line
    // ends in a carriage return and a line feed. The file is opened without text mode so that the
    // carriage return is still there to compare.
    QCOMPARE(file.readAll(), QByteArray(" 255  0  9  10  100  128 \r\n"));
    const SchemeReadResult read = ReadSchemeFile(path);
    // A failed QVERIFY leaves the test function at once, so the lines below may dereference the
    // result.
    QVERIFY(read.colors);
    QCOMPARE(*read.colors, colors);
    QCOMPARE(read.colors->Top(), QColor(255, 0, 9));
    QCOMPARE(read.colors->Bottom(), QColor(10, 100, 128));

    // The default scheme the folders write reads as green to red.
    QVERIFY(f.dataFolders->CreateDefaultSchemeFile());
    const SchemeReadResult standard = ReadSchemeFile(f.dataFolders->DefaultSchemeFile());
    QVERIFY(standard.colors);
    QCOMPARE(standard.colors->values, (std::array<int, 6>{0, 128, 0, 128, 0, 0}));
    QCOMPARE(SchemeFileText(*standard.colors), QByteArray(" 0  128  0  128  0  0 \r\n"));
}

// The text column holds QByteArray, so its values are wrapped explicitly: Qt Test stores a bare
// literal as a QString.
void TestCustomize::schemeFilesThatAreNotSchemes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("junk") << QByteArray("hello world") << "it should hold six numbers and holds 2 words";
    QTest::newRow("seven numbers") << QByteArray("1 2 3 4 5 6 7")
                                   << "it should hold six numbers and holds 7 words";
    // This text has six words, so it passes the count and fails on the word itself. The reason
    // names the first word that cannot be used.
    QTest::newRow("a word among numbers") << QByteArray("1 2 x3 4 5 6") << "\"x3\" is not a number";
    QTest::newRow("out of range") << QByteArray(" 0  128  0  128  0  300 ") << "300 lies outside 0 to 255";
    QTest::newRow("negative") << QByteArray("0 0 0 -1 0 0") << "-1 lies outside 0 to 255";
    // The explicit length of 13 covers three control bytes and the ten characters after them.
    // Split at blanks that is six words, so the complaint is about the first word and not about
    // the count.
    QTest::newRow("binary") << QByteArray("\x01\x02\x03 4 5 6 7 8", 13) << "\"\x01\x02\x03\" is not a number";
}

void TestCustomize::schemeFilesThatAreNotSchemes() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    StorageFixture f;
    const QString path = WriteFile(f.Path(QStringLiteral("Broken")), text);
    const SchemeReadResult read = ReadSchemeFile(path);
    QVERIFY(!read.colors);
    QCOMPARE(read.reason, reason);

    QVERIFY(!ReadSchemeFile(f.Path(QStringLiteral("Missing"))).colors);
    // Only the first few kilobytes are ever read.
    const QString huge =
        WriteFile(f.Path(QStringLiteral("Huge")), QByteArray(" 1  2  3  4  5  6 ") + QByteArray(8192, ' '));
    // The file starts with six good numbers and is 18 + 8192 = 8210 bytes long, so its size alone
    // is the reason for refusing it.
    QCOMPARE(ReadSchemeFile(huge).reason, QStringLiteral("the file is far too large to be a colour scheme"));
}

void TestCustomize::schemeNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    const QString characters = QStringLiteral("Name should not contain these characters : /\\:*?\"<>|");
    QTest::newRow("plain") << "Color Scheme 1"
                           << "";
    QTest::newRow("inner dots") << "Sea.Green"
                                << "";
    // Between them these names use each of the characters listed in the message. The name also
    // serves as the row's title, so a failure shows which one it was.
    for (const char* name : {"a/b", "a\\b", "C:", "star*", "why?", "say \"hi\"", "<tag>", "pipe|"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << characters;
    }
    QTest::newRow("parent") << ".."
                            << "Name should not begin with a blank nor end with a blank or a dot.";
    QTest::newRow("trailing blank") << "Blue "
                                    << "Name should not begin with a blank nor end with a blank or a dot.";
    // Device names are matched without regard to case, and the next row shows that an extension
    // does not free them.
    QTest::newRow("device") << "con"
                            << "\"con\" is a name the system keeps for itself; please choose another.";
    QTest::newRow("device with extension")
        << "LPT1.txt"
        << "\"LPT1.txt\" is a name the system keeps for itself; please choose "
           "another.";
    // Only the exact device names are kept back, so a name that merely resembles one is accepted.
    QTest::newRow("not a device") << "COM0"
                                  << "";
    QTest::newRow("control character") << "tab\there"
                                       << "Name should not contain control characters.";
    // One character more than the limit of 100.
    QTest::newRow("long") << QString(101, QLatin1Char('x'))
                          << "Name should not be longer than 100 characters.";
}

void TestCustomize::schemeNames() {
    QFETCH(QString, name);
    QFETCH(QString, problem);
    // For an accepted name the expected text is empty. A null and an empty QString compare equal,
    // so either one counts as no problem.
    QCOMPARE(CheckSchemeName(name), problem);
}

void TestCustomize::writesStayInTheirFolder() {
    StorageFixture f;
    const QString folder = f.dataFolders->SchemeFolder();
    // The file need not exist for the answer to be yes, because this is asked about schemes still
    // to be written.
    QVERIFY(LiesInFolder(folder + QStringLiteral("/New Scheme"), folder));
    QVERIFY(!LiesInFolder(folder + QStringLiteral("/../Outside"), folder));
    // Lying in the folder means directly in it: a path in a subfolder is refused as well as one
    // that climbs out.
    QVERIFY(!LiesInFolder(folder + QStringLiteral("/sub/Inner"), folder));
    QVERIFY(!LiesInFolder(f.Path(QStringLiteral("Elsewhere")), folder));
    // A link in the folder that points elsewhere does not let a write out.
    const QString outside = WriteFile(f.Path(QStringLiteral("Target")), " 1  2  3  4  5  6 ");
    // The link's own path is spelled as if it lay in the folder, so only following it to its
    // target can give the right answer.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/Link")));
    QVERIFY(!LiesInFolder(folder + QStringLiteral("/Link"), folder));
}

void TestCustomize::waveFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("16-bit mono") << Wave(1, 1, 22050, 16, 200) << "";
    QTest::newRow("8-bit stereo after notes") << Wave(1, 2, 8000, 8, 10, true) << "";
    QTest::newRow("float") << Wave(3, 2, 48000, 32, 64) << "";
    QTest::newRow("text") << QByteArray("This is not a sound at all.") << "it is not a wave sound file";
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n0000000000") << "it is not a wave sound file";
    // The format number is given in hexadecimal here and reported in decimal: 0x55 is 85.
    QTest::newRow("compressed") << Wave(0x55, 2, 44100, 16, 64)
                                << "its sound is compressed in a way the program does not play (format 85)";
    QTest::newRow("no channels") << Wave(1, 0, 44100, 16, 64) << "it has 0 sound channels";
    QTest::newRow("odd bits") << Wave(1, 1, 44100, 12, 64) << "its samples have 12 bits";
    QTest::newRow("tiny rate") << Wave(1, 1, 10, 16, 64)
                               << "its sample rate of 10 is not one sound cards play";
    // Two channels of 16 bits need 2 * 16 / 8 = 4 bytes a frame, and this header claims 3.
    QTest::newRow("frames that do not add up")
        << Wave(1, 2, 44100, 16, 64, false, 3) << "its sound format does not add up";
    QTest::newRow("no samples") << Wave(1, 1, 44100, 16, 0) << "it holds no sound";
    // Keeping 44 bytes leaves the whole header and no samples. The data chunk still announces 64
    // bytes, so the announced size must not be taken as proof of sound.
    QTest::newRow("cut before the samples") << Wave(1, 1, 44100, 16, 64).left(44) << "it holds no sound";
    QTest::newRow("no format") << QByteArray("RIFF") + Le32(4) + QByteArray("WAVE")
                               << "it has no sound format";
}

void TestCustomize::waveFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    // The same bytes are checked in memory and again from a file, and both ways must give the same
    // wording. Only a missing file has a reason of its own.
    QCOMPARE(CheckWaveData(bytes), problem);
    StorageFixture f;
    QCOMPARE(CheckWaveFile(WriteFile(f.Path(QStringLiteral("sound.wav")), bytes)), problem);
    QCOMPARE(CheckWaveFile(f.Path(QStringLiteral("missing.wav"))), QStringLiteral("the file does not exist"));
}

void TestCustomize::storeWritesTheSchemeOnlyWhenItsValuesAreKnown() {
    StorageFixture f;
    BackgroundChoice choice = LoadBackgroundChoice(*f.preferences);
    // Nothing stored: the defaults, and the default scheme written and read.
    QCOMPARE(choice.backIndex, int16_t(1));
    QCOMPARE(choice.colorIndex, int16_t(7));
    QCOMPARE(choice.wpTimerValue, int16_t(4));
    QVERIFY(choice.schemeUsable);
    QCOMPARE(choice.schemeFile, f.dataFolders->DefaultSchemeFile());

    const QString junk = WriteFile(f.dataFolders->SchemeFolder() + QStringLiteral("/Junk"), "not a scheme");
    choice.backIndex = 0;
    choice.textureIndex = 3;
    choice.wpTimerValue = 2;
    choice.schemeFile = junk;
    choice.schemeUsable = false;
    // An unusable scheme does not make the store fail: it returns true and the other settings are
    // kept, as the next three lines check.
    QVERIFY(StoreBackgroundChoice(*f.preferences, *f.dataFolders, choice, &f.prompts));
    QCOMPARE(f.preferences->GetBackIndex(), int16_t(0));
    QCOMPARE(f.preferences->GetTextureIndex(), int16_t(3));
    QCOMPARE(f.preferences->GetWPTimerValue(), int16_t(2));
    // The unreadable scheme is neither written over nor made the stored one.
    QFile file(junk);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a scheme"));
    // Closed before the next store writes to this same file, as an open handle can block that on
    // some systems.
    file.close();
    QCOMPARE(f.preferences->GetSchemeFile(), f.dataFolders->DefaultSchemeFile());

    // Values the player set are written, and the scheme becomes the stored one.
    choice.scheme.values = {1, 2, 3, 4, 5, 6};
    choice.schemeUsable = true;
    QVERIFY(StoreBackgroundChoice(*f.preferences, *f.dataFolders, choice, &f.prompts));
    QCOMPARE(ReadSchemeFile(junk).colors->values, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(f.preferences->GetSchemeFile(), junk);

    // A scheme outside its folder is never written.
    const QString outside = WriteFile(f.Path(QStringLiteral("Outside")), "keep");
    // The scheme is still marked usable and holds good values, so its place outside the folder is
    // the only thing that stops the write.
    choice.schemeFile = outside;
    QVERIFY(!StoreBackgroundChoice(*f.preferences, *f.dataFolders, choice, &f.prompts));
    QFile kept(outside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().startsWith(
        QStringLiteral("The color scheme \"Outside\" could not be saved")));
}

void TestCustomize::treesCaptionItemsByGroup() {
    // Items 1..6 in groups 2, 1, 2, 2, 3 and 1; group 3 has a name but group 4 has no items.
    const int groupOf[] = {0, 2, 1, 2, 2, 3, 1};
    // The first string is the number of names that follow, and group n takes the name at index n.
    // Marble is thus group 1 and gets items 2 and 6, Wood is group 2, Cloth is group 3, and the
    // fourth group is left out because no item belongs to it.
    const auto groups = GroupItems(6, [&groupOf](int n) { return groupOf[n]; },
                                   {QStringLiteral("4"), QStringLiteral("Marble"), QStringLiteral("Wood"),
                                    QStringLiteral("Cloth"), QStringLiteral("Empty")});
    QCOMPARE(int(groups.size()), 3);
    QCOMPARE(groups[0].name, QStringLiteral("Marble"));
    QCOMPARE(groups[0].items, (std::vector<int>{2, 6}));
    // Captions count within the group and not by item number, so item 6 is "Marble 2".
    QCOMPARE(groups[0].captions, QStringList({QStringLiteral("Marble 1"), QStringLiteral("Marble 2")}));
    QCOMPARE(groups[1].items, (std::vector<int>{1, 3, 4}));
    QCOMPARE(groups[1].captions.last(), QStringLiteral("Wood 3"));
    QCOMPARE(groups[2].captions, QStringList{QStringLiteral("Cloth 1")});
    // With no names there are no groups, even though every item claims to be in group 1.
    QVERIFY(GroupItems(6, [](int) { return 1; }, {}).empty());
}

void TestCustomize::customPicturesKeepTheDefaultAndRefuseBadFiles() {
    StorageFixture f;
    const QString fallback = f.dataFolders->DefaultCustImageFile();
    WriteFile(fallback, "BM"); // the library would have drawn it
    QCOMPARE(CustomImages(*f.func, *f.dataFolders), QStringList{fallback});

    const QString photo = WritePicture(f.Path(QStringLiteral("photo.jpg")), "JPG");
    QCOMPARE(AddCustomImage(*f.func, *f.dataFolders, photo), QString());
    // Adding a picture that is already listed reports success and changes nothing, so the list
    // below still holds it once.
    QCOMPARE(AddCustomImage(*f.func, *f.dataFolders, photo), QString());
    QCOMPARE(CustomImages(*f.func, *f.dataFolders), QStringList({fallback, photo}));

    const QString fake = WriteFile(f.Path(QStringLiteral("fake.bmp")), "no picture in here");
    const QString problem = AddCustomImage(*f.func, *f.dataFolders, fake);
    QVERIFY2(problem.contains(QStringLiteral("fake.bmp")) &&
                 problem.contains(QStringLiteral("it is not a picture the program can read")),
             qPrintable(problem));
    // The stored list begins with its own count. It still says 2, for the default and the photo,
    // which shows that the refused file left no trace.
    QCOMPARE(f.func->GetLIST(0).constFirst(), QStringLiteral("2"));

    QVERIFY(!RemoveCustomImage(*f.func, *f.dataFolders, fallback));
    QVERIFY(RemoveCustomImage(*f.func, *f.dataFolders, photo));
    QCOMPARE(CustomImages(*f.func, *f.dataFolders), QStringList{fallback});

    // Ten pictures fill the list.
    for (int i = 1; i < 10; ++i) {
        const QString more = WritePicture(f.Path(QStringLiteral("p%1.bmp").arg(i)), "BMP");
        QCOMPARE(AddCustomImage(*f.func, *f.dataFolders, more), QString());
    }
    QCOMPARE(AddCustomImage(*f.func, *f.dataFolders, photo),
             QStringLiteral("The list of custom pictures is full: remove a picture before adding another."));
}

void TestCustomize::folderPicturesAnyCase() {
    StorageFixture f;
    // The folder has to be made first, because WriteFile does not create one.
    QDir().mkpath(f.Path(QStringLiteral("pics")));
    for (const char* name : {"b.JPG", "a.bmp", "c.Gif", "d.jpeg", "notes.txt", "e.png"}) {
        WriteFile(f.Path(QStringLiteral("pics/") + QLatin1String(name)), "x");
    }
    // The files hold only an "x", so the listing goes by extension alone. It returns bare names in
    // alphabetical order, not in the order of writing, and leaves out .png and .txt.
    QCOMPARE(PictureFiles(f.Path(QStringLiteral("pics"))),
             QStringList({QStringLiteral("a.bmp"), QStringLiteral("b.JPG"), QStringLiteral("c.Gif"),
                          QStringLiteral("d.jpeg")}));
    QVERIFY(PictureFiles(f.Path(QStringLiteral("missing"))).isEmpty());

    QImage picture;
    const QString good = WritePicture(f.Path(QStringLiteral("pics/big.bmp")), "BMP");
    QCOMPARE(CheckPictureFile(good, &picture, QSize(20, 20)), QString());
    // The picture is shrunk to fit the given size with its proportions kept: 40 by 30 in a 20 by
    // 20 box is halved to 20 by 15.
    QCOMPARE(picture.size(), QSize(20, 15));
    // A listed file is not necessarily a readable one: a.bmp passed the listing by its name and
    // fails here on its content.
    QCOMPARE(CheckPictureFile(f.Path(QStringLiteral("pics/a.bmp"))),
             QStringLiteral("it is not a picture the program can read"));
}

// The slider runs against the speed: the position is 50 minus the speed, after the speed is
// limited to 0 to 50. A speed of 5 gives 45, a stored 80 counts as 50 and gives 0, and a stored -3
// counts as 0 and gives 50.
void TestCustomize::sliderArithmetic_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("position");
    QTest::newRow("card and undo default") << 5 << 45;
    QTest::newRow("undo all default") << 2 << 48;
    QTest::newRow("replay default") << 7 << 43;
    QTest::newRow("jump") << 0 << 50;
    QTest::newRow("slowest") << 50 << 0;
    QTest::newRow("stored above the scale") << 80 << 0;
    QTest::newRow("stored below the scale") << -3 << 50;
}

void TestCustomize::sliderArithmetic() {
    QFETCH(int, speed);
    QFETCH(int, position);
    QCOMPARE(SliderFromSpeed(speed), position);
    // The way back cannot recover a value that was off the scale, so it is compared with the
    // limited speed: 80 comes back as 50.
    QCOMPARE(SpeedFromSlider(position), int16_t(std::clamp(speed, 0, 50)));
}

// Entry n is the largest number of n digits, with a comma between groups of three. Entries run
// from 1 to 15, and the last two rows step just outside at each end and get an empty label.
void TestCustomize::rangeLabels_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("label");
    QTest::newRow("1") << 1 << "9";
    QTest::newRow("3") << 3 << "999";
    QTest::newRow("4") << 4 << "9,999";
    QTest::newRow("6, the default") << 6 << "999,999";
    QTest::newRow("7") << 7 << "9,999,999";
    QTest::newRow("15") << 15 << "999,999,999,999,999";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("16") << 16 << "";
}

void TestCustomize::rangeLabels() {
    QFETCH(int, entry);
    QFETCH(QString, label);
    QCOMPARE(RangeLabel(entry), label);
    QCOMPARE(RangeLabels().size(), 15);
}

void TestCustomize::clearingARecentListNeedsTheWord() {
    StorageFixture f;
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - 12"));
    f.recent->AddRecent(RecentList::Saved, QStringLiteral("a.qx0"));
    // The first question is answered No, which must leave the list as it was.
    f.prompts.answers = {PromptAnswer::No};
    QVERIFY(!ClearRecentList(*f.recent, RecentList::Played, &f.prompts, QStringLiteral("Silkrow 5.0")));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), int16_t(1));
    // With nobody to ask, nothing is cleared: a missing prompt counts as a refusal.
    QVERIFY(!ClearRecentList(*f.recent, RecentList::Played, nullptr, QString()));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), int16_t(1));

    QVERIFY(ClearRecentList(*f.recent, RecentList::Played, &f.prompts, QStringLiteral("Silkrow 5.0")));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), int16_t(0));
    QCOMPARE(f.recent->GetRecentCount(RecentList::Saved), int16_t(1));
    // The three are the refused question, the accepted question and the notice of success. The
    // call without a prompt adds none, so index 1 is the accepted question and index 2 the notice.
    QCOMPARE(f.prompts.asked.size(), 3);
    const auto& question = f.prompts.asked.at(1);
    QCOMPARE(question.text, QStringLiteral("Are you sure you want to clear this recent list ?"));
    QCOMPARE(question.icon, PromptIcon::Critical);
    QCOMPARE(question.buttons, PromptButtons::YesNo);
    QCOMPARE(question.title, QStringLiteral("Silkrow 5.0"));
    QCOMPARE(f.prompts.asked.at(2).text, QStringLiteral("Successfully Cleared"));
    QCOMPARE(f.prompts.asked.at(2).icon, PromptIcon::Information);
}

void TestCustomize::installedSvgDecks() {
    StorageFixture f;
    const QString root = f.Path(QStringLiteral("carddecks"));
    // Zebra is written before Apple so that the comparison below shows the decks come back sorted
    // by name.
    QVERIFY(SvgDeckMaker::Write(root + QStringLiteral("/svg-zebra"), QStringLiteral("Zebra")));
    QVERIFY(SvgDeckMaker::Write(root + QStringLiteral("/svg-apple"), QStringLiteral("Apple")));
    // The last argument names a card to leave out of the drawing. Such a deck is still found, and
    // only CheckSvgDeckFile reports the gap.
    QVERIFY(SvgDeckMaker::Write(root + QStringLiteral("/svg-short"), QStringLiteral("Short"),
                                QStringLiteral("king_diamond")));
    // An index that points out of its folder, one without a drawing, a folder without an index.
    QVERIFY(SvgDeckMaker::Write(root + QStringLiteral("/svg-escape"), QStringLiteral("Escape"), QString(),
                                QStringLiteral("../svg-apple/deck.svg")));
    QVERIFY(SvgDeckMaker::Write(root + QStringLiteral("/svg-none"), QStringLiteral("None"), QString(),
                                QStringLiteral("missing.svgz")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/empty")));

    // The second folder does not exist, and the search must pass over it and still return the
    // decks of the first.
    const QList<SvgDeck> decks = FindSvgDecks({root, f.Path(QStringLiteral("nowhere"))});
    QStringList names;
    for (const SvgDeck& deck : decks) {
        names << deck.name;
    }
    QCOMPARE(names, QStringList({QStringLiteral("Apple"), QStringLiteral("Short"), QStringLiteral("Zebra")}));
    QCOMPARE(decks.at(0).svgFile, root + QStringLiteral("/svg-apple/deck.svg"));
    QCOMPARE(CheckSvgDeckFile(decks.at(0).svgFile), QString());
    QCOMPARE(CheckSvgDeckFile(decks.at(1).svgFile), QStringLiteral("it lacks the card \"king_diamond\""));
    const QString text = WriteFile(f.Path(QStringLiteral("text.svg")), "not a drawing");
    QCOMPARE(CheckSvgDeckFile(text), QStringLiteral("its drawing cannot be read"));
    // The drawing this index points to does exist, so the deck is refused for where the path leads
    // and not for a missing file.
    QVERIFY(!ReadSvgDeck(root + QStringLiteral("/svg-escape")));

    // Cards run in suits of 13: spades from 1, hearts from 14, clubs from 27 and diamonds from 40.
    // Card 24 is 24 - 13 = 11, the jack of hearts, and card 36 is 36 - 26 = 10 of clubs. The ace
    // is written as 1, and numbers outside 1 to 52 give an empty name.
    QCOMPARE(SvgFaceId(1), QStringLiteral("1_spade"));
    QCOMPARE(SvgFaceId(13), QStringLiteral("king_spade"));
    QCOMPARE(SvgFaceId(24), QStringLiteral("jack_heart"));
    QCOMPARE(SvgFaceId(36), QStringLiteral("10_club"));
    QCOMPARE(SvgFaceId(52), QStringLiteral("king_diamond"));
    QCOMPARE(SvgFaceId(0), QString());
    QCOMPARE(SvgFaceId(53), QString());
}

// This main sets up no graphical application, so the tests run without a display and use QImage,
// which does not need one. The include below it is required because a class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(TestCustomize)
#include "tst_customize.moc"
