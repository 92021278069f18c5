#include "table/icons/CommandIcons.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// Every command key of the command table, then the images the menus add at run time.
const char* const kKeys[] = {
    "New",       "Select",    "Restart",  "SelNum",      "Open",    "Save",    "Close",     "Exit",
    "Undo",      "Redo",      "AutoPlay", "UndoAll",     "RedoAll", "Pause",   "ViewTool",  "Forward",
    "Back",      "ReplayAll", "Stop",     "MovesMan",    "AddFav",  "OrgFav",  "AddPend",   "OrgPend",
    "HighScore", "LogStat",   "GameStat", "SessionStat", "Toolbar", "Sounds",  "Animation", "Background",
    "Deck",      "Players",   "AutoSave", "Hot",         "History", "Options", "Rules",     "Contents",
    "About",     "FOLDER",    "FILE",     "Q1",          "Recent",  "Hint"};

QImage Render(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal, qreal ratio = 1.0) {
    return icon.pixmap(QSize(side, side), ratio, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of the picture that is painted, and of it the part that is fully opaque: a crisp picture
// has most of its ink on whole pixels.
struct Coverage {
    double painted = 0;
    double solid = 0;
};
Coverage Measure(const QImage& image) {
    int painted = 0;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            painted += a > 0 ? 1 : 0;
            solid += a == 255 ? 1 : 0;
        }
    }
    const double all = image.width() * image.height();
    return {painted / all, painted == 0 ? 0.0 : static_cast<double>(solid) / painted};
}

} // namespace

class TestCommandIcons : public QObject {
    Q_OBJECT
private slots:
    void everyKeyHasAPicture_data();
    void everyKeyHasAPicture();
    void picturesDiffer();
    void picturesAreSharp();
    void unknownKeys();
    void disabledLooksGreyed();
    void keysListed();
};

void TestCommandIcons::everyKeyHasAPicture_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : kKeys) {
        QTest::newRow(key) << QString::fromLatin1(key);
    }
}

void TestCommandIcons::everyKeyHasAPicture() {
    QFETCH(QString, key);
    const QIcon icon = CommandIcon(key);
    QVERIFY(!icon.isNull());
    for (int side : {16, 32}) {
        const QImage image = Render(icon, side);
        QCOMPARE(image.size(), QSize(side, side));
        const Coverage c = Measure(image);
        // Something is drawn, and the picture is not a filled square.
        QVERIFY2(c.painted > 0.15 && c.painted < 0.95, qPrintable(QString::number(c.painted)));
    }
    // At twice the pixel ratio the picture is drawn at twice the pixels, not scaled up.
    const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
    QCOMPARE(sharp.size(), QSize(32, 32));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QImage pixels = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1.0);
    QCOMPARE(pixels, Render(icon, 32));
}

void TestCommandIcons::picturesDiffer() {
    QHash<QByteArray, QString> seen;
    for (const char* key : kKeys) {
        const QImage image = Render(CommandIcon(QString::fromLatin1(key)), 32);
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        QVERIFY2(!seen.contains(bits),
                 qPrintable(QString::fromLatin1(key) + QStringLiteral(" looks like ") + seen.value(bits)));
        seen.insert(bits, QString::fromLatin1(key));
    }
}

// Outlines and edges lie on the pixel grid at 16 and 32 pixels, so most painted pixels are fully
// opaque. The same pictures scaled from another size come out smeared, which shows what the
// measure sees. Curves and slants are never fully opaque, so this holds for the set, not for every
// picture.
void TestCommandIcons::picturesAreSharp() {
    for (int side : {16, 32}) {
        double onGrid = 0;
        double offGrid = 0;
        for (const char* key : kKeys) {
            const QIcon icon = CommandIcon(QString::fromLatin1(key));
            onGrid += Measure(Render(icon, side)).solid;
            // What an icon drawn once at 24 pixels and scaled would look like.
            const QImage off =
                Render(icon, 24).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            offGrid += Measure(off).solid;
        }
        const double count = static_cast<double>(std::size(kKeys));
        onGrid /= count;
        offGrid /= count;
        QVERIFY2(onGrid > 0.6 && onGrid > offGrid + 0.1,
                 qPrintable(QStringLiteral("%1 px: %2 drawn, %3 scaled").arg(side).arg(onGrid).arg(offGrid)));
    }
}

void TestCommandIcons::unknownKeys() {
    QVERIFY(CommandIcon(QString()).isNull());
    QVERIFY(CommandIcon(QStringLiteral("Sep1")).isNull());
    // Keys are exact: the menu image "FOLDER" is not "Folder", the command "New" not "new".
    QVERIFY(CommandIcon(QStringLiteral("Folder")).isNull());
    QVERIFY(CommandIcon(QStringLiteral("new")).isNull());
}

void TestCommandIcons::disabledLooksGreyed() {
    const QIcon icon = CommandIcon(QStringLiteral("Stop"));
    const QImage normal = Render(icon, 16);
    const QImage disabled = Render(icon, 16, QIcon::Disabled);
    const QPoint centre(8, 8);
    const QColor red = normal.pixelColor(centre);
    const QColor grey = disabled.pixelColor(centre);
    QVERIFY(red.saturation() > 100);
    QCOMPARE(grey.saturation(), 0);
    QVERIFY(grey.alpha() < red.alpha());
    QCOMPARE(Measure(disabled).painted, Measure(normal).painted);
}

void TestCommandIcons::keysListed() {
    QStringList expected;
    for (const char* key : kKeys) {
        expected << QString::fromLatin1(key);
    }
    QStringList listed = CommandIconKeys();
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(expected.begin(), expected.end()));
    QCOMPARE(listed.size(), expected.size());
}

QTEST_MAIN(TestCommandIcons)
#include "tst_commandicons.moc"
