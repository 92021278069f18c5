/*
 * Asks PictureLibrary for card faces, slots, deck backs, textures, backgrounds, previews and
 * dialog pictures, and judges them by reading their pixels back. Whole pictures are compared
 * through a digest, while colours, corners and tile seams are measured on single pixels or
 * columns. The library remembers its card size, screen size, preview source and the pictures
 * already drawn, so the tests that depend on this state use a library of their own. Within a test
 * the order of calls matters, because the cache counts build on what was requested before.
 */
#include "rules/Cards.h"
#include "table/outside/PictureLibrary.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>

namespace {

// Brings every pixmap to one format with plain, not premultiplied, alpha, so that colour limits
// and exact comparisons mean the same everywhere.
QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// With four bytes to a pixel the rows have no padding, so the hash depends on picture content
// alone. It covers no dimensions, and serves only as a short key for telling pictures apart.
QByteArray Digest(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()),
        QCryptographicHash::Sha1);
}

// The alpha limit skips the soft edges of a shape. Red must exceed 150 here and stay below 80 in
// Dark, so no pixel can count as both.
bool Reddish(QRgb c) {
    return qAlpha(c) > 200 && qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 110;
}
bool Dark(QRgb c) {
    return qAlpha(c) > 200 && qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

struct InkCount {
    int red = 0;
    int dark = 0;
};

// The corner index of a face: rank and suit symbol, drawn in the suit's colour.
InkCount CornerInk(const QImage& face) {
    InkCount count;
    // The index box is 12 by 26 pixels on a 71 by 96 face and grows with the picture: at 142 by
    // 192 it is 24 by 52. Multiplying before dividing keeps the integer division from losing the
    // fraction.
    const int right = face.width() * 12 / 71;
    const int bottom = face.height() * 26 / 96;
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const QRgb c = face.pixel(x, y);
            count.red += Reddish(c) ? 1 : 0;
            count.dark += Dark(c) ? 1 : 0;
        }
    }
    return count;
}

// Mean colour difference between two columns of an image, the second taken from wrapX.
double ColumnStep(const QImage& image, int x, int wrapX) {
    // Adds the differences of the three channels for each row and averages over the rows. Columns
    // that differ by 2 in every channel give 6, and equal columns give 0.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb a = image.pixel(x, y);
        const QRgb b = image.pixel(wrapX, y);
        sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
    return sum / image.height();
}

} // namespace

class TestPictureLibrary : public QObject {
    Q_OBJECT
private slots:
    void countsCoverTheDefaults();
    void groupsNumberEveryItem();
    void everyNumberGivesAPicture_data();
    void everyNumberGivesAPicture();
    void namesAndColours();
    void facesAreDistinctAndInTheirSuitColour();
    void cornersAreTransparent_data();
    void cornersAreTransparent();
    void picturesAreCachedPerSize();
    void texturesTileSeamlesslyAndRepeat();
    void paintColorsFillsTopToBottom();
    void paintTiledRepeatsAtLogicalSize();
    void previewsComeFromTheLayoutSource();
    void dialogArtwork();
};

void TestPictureLibrary::countsCoverTheDefaults() {
    PictureLibrary lib;
    // Deck 7 and colour 7 are the settings' defaults, texture 1 and picture 1 the fallbacks.
    QVERIFY(lib.DeckCount() >= 8);
    QVERIFY(lib.SchemeCount() >= 8);
    QVERIFY(lib.TextureCount() >= 1);
    QVERIFY(lib.BackgroundImageCount() >= 1);
    // Slots are numbered from 0, so 17 of them end at number 16.
    QCOMPARE(PictureLibrary::SlotCount, 17);
}

void TestPictureLibrary::groupsNumberEveryItem() {
    PictureLibrary lib;
    // The first entry of a group list is the number of groups as text and the names follow, so two
    // groups make a list of three. A failed check inside the lambda leaves only the lambda, and
    // the second call below still runs.
    const auto check = [](const QStringList& groups, int count, const std::function<int(int)>& groupOf) {
        QVERIFY(groups.size() >= 2);
        const int groupCount = groups.first().toInt();
        QCOMPARE(groups.size(), groupCount + 1);
        QSet<QString> names;
        for (int g = 1; g <= groupCount; ++g) {
            QVERIFY(!groups[g].isEmpty());
            names.insert(groups[g]);
        }
        QCOMPARE(names.size(), groupCount);
        // Groups count from 1, so entry 0 stays unused and the group number can serve directly as
        // the index.
        QVector<int> members(groupCount + 1, 0);
        for (int n = 1; n <= count; ++n) {
            const int g = groupOf(n);
            // This has to come before the increment, since a group outside the range would index
            // past the vector.
            QVERIFY2(g >= 1 && g <= groupCount, qPrintable(QString::number(n)));
            ++members[g];
        }
        for (int g = 1; g <= groupCount; ++g) {
            QVERIFY2(members[g] > 0, qPrintable(groups[g]));
        }
        // Numbers just outside the valid range belong to group 0, which is no group.
        QCOMPARE(groupOf(0), 0);
        QCOMPARE(groupOf(count + 1), 0);
    };
    check(lib.DeckGroups(), lib.DeckCount(), [&lib](int n) { return int(lib.DeckGroup(n)); });
    check(lib.TextureGroups(), lib.TextureCount(), [&lib](int n) { return int(lib.TextureGroup(n)); });
}

// The kind selects both the last number and the drawing call in the test below, so its values must
// keep the order used there. The column "first" is the lowest valid number, which is 0 for slots
// and 1 for the others.
void TestPictureLibrary::everyNumberGivesAPicture_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<QSize>("size");
    const QSize card(PictureLibrary::CardWidth, PictureLibrary::CardHeight);
    QTest::newRow("faces") << 0 << 1 << card;
    QTest::newRow("slots") << 1 << 0 << card;
    QTest::newRow("decks") << 2 << 1 << card;
    QTest::newRow("textures") << 3 << 1 << QSize(PictureLibrary::TextureSide, PictureLibrary::TextureSide);
    QTest::newRow("pictures") << 4 << 1 << QSize(PictureLibrary::TableWidth, PictureLibrary::TableHeight);
}

void TestPictureLibrary::everyNumberGivesAPicture() {
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(QSize, size);
    PictureLibrary lib;
    // Indexed by kind, this gives the highest valid number: 52 for faces, 16 for slots, and the
    // library's own count for the rest.
    const int last = std::array{52, PictureLibrary::SlotCount - 1, int(lib.DeckCount()),
                                int(lib.TextureCount()), int(lib.BackgroundImageCount())}[size_t(kind)];
    const auto picture = [&lib, kind](int n) {
        switch (kind) {
        case 0:
            return lib.CardFace(n);
        case 1:
            return lib.SlotPicture(n);
        case 2:
            return lib.DeckBack(n);
        case 3:
            return lib.Texture(n);
        default:
            return lib.BackgroundImage(n, 0);
        }
    };
    QSet<QByteArray> seen;
    for (int n = first; n <= last; ++n) {
        const QPixmap pixmap = picture(n);
        QVERIFY2(!pixmap.isNull(), qPrintable(QString::number(n)));
        // Compares the logical size, which is the pixel size divided by the pixel ratio, so the
        // check does not depend on the density the picture was drawn for.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        seen.insert(Digest(pixmap.toImage()));
    }
    // The set drops duplicates, so its size equals the number of items only if no two pictures are
    // the same. For slots that is 16 - 0 + 1 = 17.
    QCOMPARE(seen.size(), last - first + 1);
    QVERIFY(picture(first - 1).isNull());
    QVERIFY(picture(last + 1).isNull());
}

void TestPictureLibrary::namesAndColours() {
    PictureLibrary lib;
    QSet<QString> schemes;
    QSet<QRgb> colours;
    for (int n = 1; n <= lib.SchemeCount(); ++n) {
        QVERIFY(!lib.SchemeName(n).isEmpty());
        QVERIFY(lib.SchemeColor(n).isValid());
        schemes.insert(lib.SchemeName(n));
        colours.insert(lib.SchemeColor(n).rgb());
    }
    // Two schemes sharing a name or a colour would collapse into one entry and leave the set too
    // small.
    QCOMPARE(schemes.size(), int(lib.SchemeCount()));
    QCOMPARE(colours.size(), int(lib.SchemeCount()));
    QSet<QString> pictures;
    for (int n = 1; n <= lib.BackgroundImageCount(); ++n) {
        pictures.insert(lib.BackgroundImageName(n));
    }
    QVERIFY(!pictures.contains(QString()));
    QCOMPARE(pictures.size(), int(lib.BackgroundImageCount()));

    for (int outside : {0, -1, 1000}) {
        QVERIFY(lib.SchemeName(outside).isEmpty());
        QVERIFY(!lib.SchemeColor(outside).isValid());
        QVERIFY(lib.BackgroundImageName(outside).isEmpty());
    }
    // A full picture covers the largest screen, and is never smaller than the table.
    const QSize table(PictureLibrary::TableWidth, PictureLibrary::TableHeight);
    // No screen size has been set yet, so the picture comes at the size of the table.
    QCOMPARE(lib.BackgroundImage(2).deviceIndependentSize().toSize(), table);
    // Width and height are raised separately: a screen of 2560 by 600 keeps its width but gets a
    // height of 747. The last row passes an invalid size, which is ignored, so it expects the
    // result of the row before it and must stay behind it.
    for (const auto& [screen, expected] : {std::pair{QSize(1920, 1200), QSize(1920, 1200)},
                                           std::pair{QSize(800, 600), table},
                                           std::pair{QSize(2560, 600), QSize(2560, 747)},
                                           std::pair{QSize(), QSize(2560, 747)}}) {
        lib.SetScreenSize(screen);
        QCOMPARE(lib.BackgroundImage(2).deviceIndependentSize().toSize(), expected);
    }
    // The thumbnail of a picture is the same picture, small.
    const QPixmap thumb = lib.BackgroundImage(1, 1);
    QVERIFY(!thumb.isNull());
    QVERIFY(thumb.width() < PictureLibrary::TableWidth / 4);
}

void TestPictureLibrary::facesAreDistinctAndInTheirSuitColour() {
    PictureLibrary lib;
    // Twice the natural card size, so that the small corner index has enough solid pixels to pass
    // the limit of 40.
    const QSize size(142, 192);
    QSet<QByteArray> seen;
    for (int n = 1; n <= 52; ++n) {
        // Thirteen faces make a suit: 1 to 13 give suit 0, 14 starts suit 1, and 52 gives 51 / 13
        // = 3.
        const int suit = (n - 1) / 13;
        const QImage face = Pixels(lib.CardFace(n, size, 1.0));
        seen.insert(Digest(face));
        const InkCount ink = CornerInk(face);
        // What the player sees must match the card's Color property: 1 black, 2 red.
        if (SuitColor(suit) == 1) {
            QVERIFY2(ink.dark > 40 && ink.red == 0, qPrintable(QStringLiteral("face %1").arg(n)));
        } else {
            QVERIFY2(ink.red > 40 && ink.dark == 0, qPrintable(QStringLiteral("face %1").arg(n)));
        }
    }
    QCOMPARE(seen.size(), 52);
}

// The device size is the logical size times the ratio, so 36 by 48 at 1.5 is drawn with 54 by 72
// pixels. This covers a fractional ratio as well as whole ones.
void TestPictureLibrary::cornersAreTransparent_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("dpr");
    QTest::newRow("natural") << QSize(71, 96) << 1.0;
    QTest::newRow("zoomed") << QSize(142, 192) << 1.0;
    QTest::newRow("high density") << QSize(71, 96) << 2.0;
    QTest::newRow("small") << QSize(36, 48) << 1.5;
}

void TestPictureLibrary::cornersAreTransparent() {
    QFETCH(QSize, size);
    QFETCH(double, dpr);
    PictureLibrary lib;
    // Sets the size for all later calls that name none, which is how the faces, backs and slots
    // below are requested.
    lib.SetCardSize(size, dpr);
    for (const QPixmap& pixmap : {lib.CardFace(1), lib.CardFace(52), lib.DeckBack(7), lib.SlotPicture(14)}) {
        QCOMPARE(pixmap.devicePixelRatio(), dpr);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), size);
        const QImage image = Pixels(pixmap);
        const int w = image.width();
        const int h = image.height();
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            // Even the outermost corner pixel must be fully transparent, or the card would show a
            // square corner on top of whatever lies beneath it.
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        }
    }
    // Faces and backs are opaque inside their edge.
    for (const QPixmap& pixmap : {lib.CardFace(30), lib.DeckBack(1)}) {
        const QImage image = Pixels(pixmap);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(2, image.height() / 2)), 255);
    }
}

void TestPictureLibrary::picturesAreCachedPerSize() {
    PictureLibrary lib;
    const QPixmap first = lib.CardFace(5);
    // Equal cache keys mean that both pixmaps share the same data. A picture drawn a second time
    // would look the same but carry another key.
    QCOMPARE(lib.CardFace(5).cacheKey(), first.cacheKey());
    const QPixmap other = lib.CardFace(5, QSize(142, 192), 1.0);
    QVERIFY(other.cacheKey() != first.cacheKey());
    QCOMPARE(other.size(), QSize(142, 192));

    // The table's size changes: its cards come at the new size, the old ones are let go.
    lib.DeckBack(7);
    // The deck back and the slot are requested only to fill the cache, so the count of 1 below
    // proves that the size change drops every kind of card picture and not just faces.
    lib.SlotPicture(14);
    lib.SetCardSize(QSize(107, 144), 2.0);
    const QPixmap zoomed = lib.CardFace(5);
    // The pixel size is the logical size times the ratio: 107 * 2 = 214 and 144 * 2 = 288.
    QCOMPARE(zoomed.size(), QSize(214, 288));
    QCOMPARE(zoomed.deviceIndependentSize().toSize(), QSize(107, 144));
    QCOMPARE(lib.CachedCount(), 1);
    // A face at a size of its own is an extra entry beside the table's cards. FinishCardFaces
    // drops it and keeps face 5, which has the table's size and the same cache key as before.
    lib.CardFace(6, QSize(71, 96), 1.0);
    lib.FinishCardFaces();
    QCOMPARE(lib.CachedCount(), 1);
    QCOMPARE(lib.CardFace(5).cacheKey(), zoomed.cacheKey());

    // A size that cannot be drawn changes nothing.
    lib.SetCardSize(QSize(0, 96), 1.0);
    lib.SetCardSize(QSize(71, 96), 0.0);
    QCOMPARE(lib.CardSize(), QSize(107, 144));
    QVERIFY(lib.CardFace(5, QSize(-1, 5), 1.0).isNull());

    // Choosing a background ends: the large pictures go, the small costly textures stay.
    const qint64 texture = lib.Texture(1).cacheKey();
    lib.BackgroundImage(1);
    // The three entries are face 5, the texture and the background. After FinishBackgrounds only
    // the background is gone.
    QCOMPARE(lib.CachedCount(), 3);
    lib.FinishBackgrounds();
    QCOMPARE(lib.CachedCount(), 2);
    QCOMPARE(lib.Texture(1).cacheKey(), texture);
}

void TestPictureLibrary::texturesTileSeamlesslyAndRepeat() {
    PictureLibrary lib;
    PictureLibrary again;
    for (int n = 1; n <= lib.TextureCount(); ++n) {
        const QImage tile = Pixels(lib.Texture(n));
        // A second library must produce the same pixels, so a texture may not depend on anything
        // that differs between instances.
        QCOMPARE(Digest(tile), Digest(Pixels(again.Texture(n))));
        const int last = tile.width() - 1;
        // Crossing from one tile to the next changes the colour no more than stepping inside one.
        double inside = 0;
        // Samples every sixteenth pair of neighbouring columns and keeps the largest step as the
        // measure of how lively the texture is.
        for (int x = 8; x < last; x += 16) {
            inside = std::max(inside, ColumnStep(tile, x, x + 1));
        }
        // The last column and the first become neighbours when the tile repeats, so this is the
        // step seen at the joint.
        const double seam = ColumnStep(tile, last, 0);
        // The seam may exceed the largest sampled step by half, plus 2. With a step of 10 the
        // limit is 17, and a nearly plain texture with a step of 0 still has a margin of 2.
        QVERIFY2(seam <= inside * 1.5 + 2,
                 qPrintable(QStringLiteral("texture %1: %2 > %3").arg(n).arg(seam).arg(inside)));
        // A quarter turn makes rows into columns, so the same measure covers the joint between top
        // and bottom. Reusing "last" relies on the tile being square.
        const QImage turned = tile.transformed(QTransform().rotate(90));
        double insideRows = 0;
        for (int x = 8; x < last; x += 16) {
            insideRows = std::max(insideRows, ColumnStep(turned, x, x + 1));
        }
        QVERIFY2(ColumnStep(turned, last, 0) <= insideRows * 1.5 + 2, qPrintable(QString::number(n)));
    }
}

void TestPictureLibrary::paintColorsFillsTopToBottom() {
    // With 101 rows, row 50 lies exactly halfway, where red has dropped from 200 to about 100.
    QPixmap box(20, 101);
    box.fill(Qt::white);
    PictureLibrary::PaintColors(box, QColor(200, 0, 0), QColor(0, 0, 200));
    const QImage image = Pixels(box);
    QVERIFY(qRed(image.pixel(5, 0)) > 190 && qBlue(image.pixel(5, 0)) < 10);
    QVERIFY(qBlue(image.pixel(5, 100)) > 190 && qRed(image.pixel(5, 100)) < 10);
    QVERIFY(std::abs(qRed(image.pixel(5, 50)) - 100) < 10);
    // The colour changes only from top to bottom, so both ends of a row must match.
    QCOMPARE(image.pixel(0, 50), image.pixel(19, 50));

    PictureLibrary lib;
    // With the same colour at both ends every row must hit it exactly, with no rounding drift from
    // the blend.
    PictureLibrary::PaintColors(box, lib.SchemeColor(7), lib.SchemeColor(7));
    const QImage plain = Pixels(box);
    for (int y : {0, 50, 100}) {
        QCOMPARE(plain.pixel(10, y), lib.SchemeColor(7).rgba());
    }
}

void TestPictureLibrary::paintTiledRepeatsAtLogicalSize() {
    QImage pattern(4, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each of the twelve pixels gets a colour of its own, so a tile that is shifted or
            // mirrored cannot pass.
            pattern.setPixel(x, y, qRgb(x * 60, y * 80, 100));
        }
    }
    // 11 by 10 is no multiple of the 4 by 3 tile, so the cut tiles at the right and bottom are
    // tested too. Column 10, for example, must show pattern column 10 % 4 = 2.
    QPixmap box(11, 10);
    box.fill(Qt::black);
    PictureLibrary::PaintTiled(box, QPixmap::fromImage(pattern));
    QImage image = Pixels(box);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 11; ++x) {
            QCOMPARE(image.pixel(x, y), pattern.pixel(x % 4, y % 3));
        }
    }
    // A high-density tile repeats at its logical size.
    QPixmap dense = QPixmap::fromImage(pattern.scaled(8, 6));
    // At ratio 2 the 8 by 6 pixels count as 4 by 3, so column 4 must repeat column 0 and column 13
    // must repeat column 1. Tiling by raw pixels would repeat after 8 instead.
    dense.setDevicePixelRatio(2.0);
    QPixmap wide(16, 4);
    wide.fill(Qt::black);
    PictureLibrary::PaintTiled(wide, dense);
    image = Pixels(wide);
    QCOMPARE(image.pixel(4, 0), image.pixel(0, 0));
    QCOMPARE(image.pixel(13, 1), image.pixel(1, 1));
    // Nothing to tile leaves the box alone.
    PictureLibrary::PaintTiled(wide, QPixmap());
    QCOMPARE(Pixels(wide), image);
}

void TestPictureLibrary::previewsComeFromTheLayoutSource() {
    PictureLibrary lib;
    const QPixmap none = lib.NoPreview();
    QCOMPARE(none.deviceIndependentSize().toSize(),
             QSize(PictureLibrary::PreviewWidth, PictureLibrary::PreviewHeight));
    // Without a source the library falls back to the picture for games that have no preview. Game
    // 51 must still be asked for afresh once a source is set below.
    QCOMPARE(Digest(lib.GamePreview(51).toImage()), Digest(none.toImage()));

    // A source that knows one game: an ace of hearts face up and a card face down.
    int calls = 0;
    // The counter tells a drawn preview from a cached one, because only drawing has to ask the
    // source.
    lib.SetPreviewSource([&calls](int gameId) -> std::optional<PreviewLayout> {
        ++calls;
        if (gameId != 51) {
            return std::nullopt;
        }
        PreviewLayout layout;
        layout.places.append({1000, 600, 14});
        layout.cards.append({5000, 3000, 14, false});
        layout.cards.append({9000, 3000, 1, true});
        return layout;
    });
    const QImage preview = Pixels(lib.GamePreview(51));
    QVERIFY(Digest(preview) != Digest(none.toImage()));
    // Layout positions use 15 units to a table pixel, so a card of 1065 by 1440 units is 71 by 96
    // pixels. This factor brings such positions down to preview pixels.
    const double s = double(PictureLibrary::PreviewWidth) / (PictureLibrary::TableWidth * 15);
    // Adds half a card to the ace's top left corner, which lands on the red symbol in the middle
    // of the face.
    const QPoint ace(qRound((5000 + 1065 / 2) * s), qRound((3000 + 1440 / 2) * s));
    QVERIFY(Reddish(preview.pixel(ace)));
    // The back shows its field, not the felt or a face.
    const QRgb back = preview.pixel(qRound((9000 + 300) * s), qRound((3000 + 720) * s));
    QVERIFY(qBlue(back) > qRed(back) + 40 && qBlue(back) > qGreen(back) + 20);

    lib.GamePreview(51);
    // The second request is answered from the cache. FinishPreviews empties it, so the next
    // request asks the source again and the count becomes 2.
    QCOMPARE(calls, 1);
    lib.FinishPreviews();
    lib.GamePreview(51);
    QCOMPARE(calls, 2);
    // The source answers nothing for these games, which leads to the same fallback as having no
    // source. They come after the count checks because asking about them may raise the counter.
    QCOMPARE(Digest(lib.GamePreview(7).toImage()), Digest(none.toImage()));
    QCOMPARE(Digest(lib.GamePreview(0).toImage()), Digest(none.toImage()));
}

void TestPictureLibrary::dialogArtwork() {
    PictureLibrary lib;
    const QPixmap splash = lib.SplashPicture();
    QCOMPARE(splash.size(), QSize(PictureLibrary::SplashWidth, PictureLibrary::SplashHeight));
    // The splash sits on the window's white.
    QCOMPARE(Pixels(splash).pixel(2, splash.height() - 3), qRgb(255, 255, 255));

    const QPixmap enlarge = lib.MaxButtonPicture();
    const QPixmap reduce = lib.MinButtonPicture();
    QCOMPARE(enlarge.size(), QSize(PictureLibrary::ButtonSide, PictureLibrary::ButtonSide));
    QVERIFY(Digest(enlarge.toImage()) != Digest(reduce.toImage()));

    const QImage custom = lib.DefaultCustomImage();
    QCOMPARE(custom.size(), QSize(PictureLibrary::CustomImageWidth, PictureLibrary::CustomImageHeight));
    // The corner must differ from the centre, so a picture filled with one colour does not pass.
    QVERIFY(custom.pixel(0, 0) != custom.pixel(custom.width() / 2, custom.height() / 2));
    // The folder and the file in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CustomImage.bmp"));
    QVERIFY(custom.save(path, "BMP"));
    // BMP stores pixels without loss, so the image must come back identical. Both sides are
    // converted because the loaded file may use another pixel format.
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             custom.convertToFormat(QImage::Format_RGB32));
}

// QPixmap needs a running GUI application, which this macro creates before the tests start.
QTEST_MAIN(TestPictureLibrary)
#include "tst_picturelibrary.moc"
