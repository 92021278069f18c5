/*
 * Draws the program's card, table, preview and dialog pictures on request and keeps the results in
 * one hash shared by the const getters. A getter checks its number and hands Cached a drawing
 * function, which runs when no picture with that kind, number and device pixel size is held.
 * CardArt, TableArt, DialogArt or an SVG renderer does the drawing. The key does not record the
 * deck or preview source in use, so SetSvgDeck and SetPreviewSource drop the kinds they affect.
 * The Finish methods free memory, and a later request draws again.
 */
#include "table/outside/PictureLibrary.h"

#include "custom/SvgDecks.h"
#include "table/outside/CardArt.h"
#include "table/outside/DialogArt.h"
#include "table/outside/TableArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace {

// The deck whose back the previews show: the deck a new player starts with.
constexpr int PreviewDeck = 7;
// 120 x 87 keeps nearly the table's proportions: 1032 / 747 is 1.382 and 120 / 87 is 1.379.
constexpr int ThumbnailWidth = 120;
constexpr int ThumbnailHeight = 87;
// Preview layouts give positions in twips, so the sizes are converted too: a card is 71 * 15 =
// 1065 by 96 * 15 = 1440, and the table is 1032 * 15 = 15480 wide.
constexpr int CardTwipsWidth = PictureLibrary::CardWidth * PictureLibrary::TwipsPerPixel;
constexpr int CardTwipsHeight = PictureLibrary::CardHeight * PictureLibrary::TwipsPerPixel;
constexpr double TableTwipsWidth = PictureLibrary::TableWidth * PictureLibrary::TwipsPerPixel;

// Rounds to whole device pixels, halves upward: 71 x 96 at ratio 1.5 is 106.5 x 144 and becomes
// 107 x 144. Neither side goes below 1, so a very small size still gives a pixmap that can be
// painted on.
QSize DevicePixels(QSize logical, double dpr) {
    return {std::max(1, static_cast<int>(std::lround(logical.width() * dpr))),
            std::max(1, static_cast<int>(std::lround(logical.height() * dpr)))};
}

// Packs the kind into the top 8 bits, then 16 bits of number, 20 of width and 20 of height. Back 7
// at 71 x 96 is 1 << 56 | 7 << 40 | 71 << 20 | 96. A number above 0xffff would lose its high bits
// and collide with a smaller one, which is why GamePreview limits its ids.
quint64 Key(int kind, int index, QSize devicePixels) {
    return (static_cast<quint64>(kind) << 56) | (static_cast<quint64>(index & 0xffff) << 40) |
           (static_cast<quint64>(devicePixels.width() & 0xfffff) << 20) |
           static_cast<quint64>(devicePixels.height() & 0xfffff);
}

int KeyKind(quint64 key) {
    return static_cast<int>(key >> 56);
}
// Undoes the packing in Key, so the shifts and masks of both must change together. Drop uses it to
// tell pictures at the table's card size from those at other sizes.
QSize KeySize(quint64 key) {
    return {static_cast<int>((key >> 20) & 0xfffff), static_cast<int>(key & 0xfffff)};
}

// The ratio must pass both comparisons, so a value that is not a number fails as well. The limit
// of 16 bounds how far a ratio can enlarge a pixmap.
bool Valid(QSize size, double dpr) {
    return size.width() > 0 && size.height() > 0 && dpr > 0 && dpr <= 16;
}

// The count takes element 0, which lets a group number from GroupOf index its own name. For the
// textures the list is 4, Felt, Wood, Marble, Cloth.
QStringList GroupList(const QStringList& names) {
    QStringList list{QString::number(names.size())};
    list += names;
    return list;
}

// Groups in order of first appearance, numbered from 1.
template <typename Styles> QStringList GroupNames(int count, Styles style) {
    // A name is added the first time it is met, so the four Felt textures give one entry.
    QStringList names;
    for (int n = 1; n <= count; ++n) {
        const QString group = QString::fromLatin1(style(n).group);
        if (!names.contains(group)) {
            names.append(group);
        }
    }
    return names;
}

// The group is the name's position in GroupNames plus 1. Texture 8 is the first Marble one, after
// Felt and Wood, so index 2 gives group 3. The range check comes first because the style lookup
// answers a wrong number with a real entry in TableArt.
template <typename Styles> int16_t GroupOf(int n, int count, Styles style) {
    if (n < 1 || n > count) {
        return 0;
    }
    return static_cast<int16_t>(GroupNames(count, style).indexOf(QString::fromLatin1(style(n).group)) + 1);
}

} // namespace

PictureLibrary::PictureLibrary() = default;
// Defined here, where QSvgRenderer is a complete type; the header only forward declares it, and
// the unique_ptr member needs the full type to delete it.
PictureLibrary::~PictureLibrary() = default;

bool PictureLibrary::SetSvgDeck(const QString& svgFile) {
    if (svgFile == m_svgFile) {
        return true;
    }
    std::unique_ptr<QSvgRenderer> renderer;
    if (!svgFile.isEmpty()) {
        // An empty result from the check means the file can be used. The check runs before any
        // member is touched, so a refused file leaves the current deck and the cached pictures in
        // place.
        if (!CheckSvgDeckFile(svgFile).isEmpty()) {
            return false;
        }
        renderer = std::make_unique<QSvgRenderer>(svgFile);
    }
    m_svg = std::move(renderer);
    m_svgFile = svgFile;
    // SVG faces use the same kind and numbers as the program's own, so without this the old deck's
    // faces would still be found. Previews stay, since they are drawn with the program's own cards
    // whichever deck is set.
    Drop({Kind::Face, Kind::Back});
    return true;
}

void PictureLibrary::SetCardSize(QSize logicalSize, double devicePixelRatio) {
    if (!Valid(logicalSize, devicePixelRatio)) {
        return;
    }
    if (logicalSize == m_cardSize && devicePixelRatio == m_dpr) {
        return;
    }
    // Both members are set before Drop, which works out the size to keep from them. Pictures
    // already drawn at the new size, through the overloads that take one, therefore survive.
    m_cardSize = logicalSize;
    m_dpr = devicePixelRatio;
    // Pictures of the old size would only take memory now.
    Drop({Kind::Face, Kind::Back, Kind::Slot}, true);
}

QPixmap PictureLibrary::Cached(Kind kind, int index, QSize logicalSize, double dpr, bool opaque,
                               const Painter& paint) const {
    if (!Valid(logicalSize, dpr)) {
        return {};
    }
    // The lookup uses the rounded device size, so two logical sizes that round to the same pixels
    // share one entry.
    const QSize pixels = DevicePixels(logicalSize, dpr);
    const quint64 key = Key(static_cast<int>(kind), index, pixels);
    const auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd()) {
        return *found;
    }
    // A new QPixmap holds undefined pixels, so it is filled before drawing: black for pictures
    // that cover their whole area, transparent for those that let the table show through.
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(opaque ? Qt::black : Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache, as a pixmap
        // should not be shared while a painter is active on it.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The painter works in logical units, and the rectangle is computed back from the rounded
        // pixels: 107 pixels at ratio 1.5 are 71.33 units. Passing 71 would leave part of the last
        // column unpainted.
        paint(painter, QRectF(0, 0, pixels.width() / dpr, pixels.height() / dpr));
    }
    m_cache.insert(key, pixmap);
    return pixmap;
}

// Erases the pictures of the listed kinds. With keepTableSize, those whose device size equals the
// current card size stay, so the cards in use need not be drawn again.
void PictureLibrary::Drop(std::initializer_list<Kind> kinds, bool keepTableSize) {
    const QSize tableSize = DevicePixels(m_cardSize, m_dpr);
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const int kind = KeyKind(it.key());
        const bool listed =
            std::any_of(kinds.begin(), kinds.end(), [kind](Kind k) { return static_cast<int>(k) == kind; });
        if (listed && !(keepTableSize && KeySize(it.key()) == tableSize)) {
            // erase gives the next valid iterator, so the loop steps forward itself only when it
            // keeps an entry.
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

// Textures are small and costly to draw, and the background may change every few seconds, so
// they stay; the full pictures are large and go.
void PictureLibrary::FinishBackgrounds() {
    Drop({Kind::Background});
}

QPixmap PictureLibrary::SplashPicture() const {
    return Cached(Kind::Splash, 0, QSize(SplashWidth, SplashHeight), m_dpr, true,
                  [](QPainter& p, const QRectF& r) { DialogArt::DrawSplash(p, r); });
}

QPixmap PictureLibrary::CardFace(int n) const {
    return CardFace(n, m_cardSize, m_dpr);
}

QPixmap PictureLibrary::CardFace(int n, QSize logicalSize, double devicePixelRatio) const {
    if (n < 1 || n > CardArt::SuitCount * CardArt::RankCount) {
        return {};
    }
    if (m_svg) {
        QSvgRenderer* svg = m_svg.get();
        // The renderer is captured as a plain pointer. That holds because Cached calls the
        // function before it returns and does not store it.
        return Cached(Kind::Face, n, logicalSize, devicePixelRatio, false,
                      [svg, n](QPainter& p, const QRectF& r) { svg->render(&p, SvgFaceId(n), r); });
    }
    // Numbers start at 1 and run through a suit before the next: 14 becomes 13, which gives suit 1
    // and rank 0, the ace of hearts.
    const int suit = (n - 1) / CardArt::RankCount;
    const int rank = (n - 1) % CardArt::RankCount;
    return Cached(Kind::Face, n, logicalSize, devicePixelRatio, false,
                  [suit, rank](QPainter& p, const QRectF& r) { CardArt::DrawFace(p, r, suit, rank); });
}

void PictureLibrary::FinishCardFaces() {
    Drop({Kind::Face}, true);
}

QPixmap PictureLibrary::SlotPicture(int n) const {
    return SlotPicture(n, m_cardSize, m_dpr);
}

QPixmap PictureLibrary::SlotPicture(int n, QSize logicalSize, double devicePixelRatio) const {
    if (n < 0 || n >= SlotCount) {
        return {};
    }
    return Cached(Kind::Slot, n, logicalSize, devicePixelRatio, false,
                  [n](QPainter& p, const QRectF& r) { CardArt::DrawSlot(p, r, n); });
}

void PictureLibrary::FinishSlotPictures() {
    Drop({Kind::Slot}, true);
}

void PictureLibrary::SetPreviewSource(PreviewSource source) {
    m_previewSource = std::move(source);
    // Pictures from the old source would otherwise be found under the same game ids. The no-game
    // picture goes too, as it shares the kind, and is drawn again when next needed.
    Drop({Kind::Preview});
}

QPixmap PictureLibrary::GamePreview(int gameId) const {
    // Id 0 is kept for the no-game picture, and an id above 0xffff would not fit the cache key:
    // 65537 would find the picture of game 1.
    if (gameId < 1 || gameId > 0xffff || !m_previewSource) {
        return NoPreview();
    }
    const QSize size(PreviewWidth, PreviewHeight);
    // Looks in the cache before asking the source, so a game already drawn is not laid out again.
    // The key must be built from the same kind, number, size and ratio as in the Cached call
    // below.
    const auto found =
        m_cache.constFind(Key(static_cast<int>(Kind::Preview), gameId, DevicePixels(size, m_dpr)));
    if (found != m_cache.constEnd()) {
        return *found;
    }
    const std::optional<PreviewLayout> layout = m_previewSource(gameId);
    // Nothing is stored under this game's id, so the source is asked again on the next request.
    if (!layout) {
        return NoPreview();
    }
    return Cached(Kind::Preview, gameId, size, m_dpr, true, [&layout](QPainter& p, const QRectF& r) {
        DialogArt::DrawPreviewTable(p, r);
        // One scale serves both directions. At a width of 240 it is 240 / 15480 = 0.0155, which
        // makes a card about 16.5 x 22.3.
        const double s = r.width() / TableTwipsWidth;
        const auto rect = [s](int x, int y) {
            return QRectF(x * s, y * s, CardTwipsWidth * s, CardTwipsHeight * s);
        };
        // Places are drawn first so that cards cover them, and cards follow in list order so that
        // later ones lie on top.
        for (const PreviewPlace& place : layout->places) {
            CardArt::DrawSlot(p, rect(place.x, place.y), place.slot);
        }
        for (const PreviewCard& card : layout->cards) {
            if (card.faceDown) {
                CardArt::DrawBack(p, rect(card.x, card.y), PreviewDeck);
            } else {
                // An out-of-range face is clamped to the nearest card: 53 becomes 52, then 51,
                // which is suit 3 and rank 12.
                const int face = qBound(1, card.face, 52) - 1;
                CardArt::DrawFace(p, rect(card.x, card.y), face / CardArt::RankCount,
                                  face % CardArt::RankCount);
            }
        }
    });
}

QPixmap PictureLibrary::NoPreview() const {
    return Cached(Kind::Preview, 0, QSize(PreviewWidth, PreviewHeight), m_dpr, true,
                  [](QPainter& p, const QRectF& r) {
                      DialogArt::DrawPreviewTable(p, r);
                      // An empty table: a row of places waiting for a game.
                      const double s = r.width() / TableTwipsWidth;
                      const double w = CardTwipsWidth * s;
                      const double h = CardTwipsHeight * s;
                      const double gap = w * 0.25;
                      // Centres eight cards and seven gaps of a quarter card: at a width of 240
                      // they take 132.1 + 28.9 = 161, leaving 39.5 on either side.
                      const double left = (r.width() - 8 * w - 7 * gap) / 2;
                      for (int i = 0; i < 8; ++i) {
                          CardArt::DrawSlot(p, QRectF(left + i * (w + gap), r.height() * 0.12, w, h), 14);
                          CardArt::DrawSlot(p, QRectF(left + i * (w + gap), r.height() * 0.5, w, h), i);
                      }
                  });
}

void PictureLibrary::FinishPreviews() {
    Drop({Kind::Preview});
}

QPixmap PictureLibrary::Texture(int n) const {
    if (n < 1 || n > TableArt::TextureCount()) {
        return {};
    }
    return Cached(Kind::Texture, n, QSize(TextureSide, TextureSide), m_dpr, true,
                  [n](QPainter& p, const QRectF& r) {
                      // The paint device reports its width in device pixels, so at ratio 2 the
                      // tile is computed at 512 and lands one to one on the 256 logical units,
                      // without scaling.
                      const QImage tile =
                          TableArt::RenderTexture(n, static_cast<int>(std::lround(p.device()->width())));
                      p.drawImage(r, tile);
                  });
}

int16_t PictureLibrary::TextureGroup(int n) const {
    return GroupOf(n, TableArt::TextureCount(), TableArt::Texture);
}

QStringList PictureLibrary::TextureGroups() const {
    return GroupList(GroupNames(TableArt::TextureCount(), TableArt::Texture));
}

int16_t PictureLibrary::TextureCount() const {
    return static_cast<int16_t>(TableArt::TextureCount());
}

QPixmap PictureLibrary::DeckBack(int n) const {
    return DeckBack(n, m_cardSize, m_dpr);
}

QPixmap PictureLibrary::DeckBack(int n, QSize logicalSize, double devicePixelRatio) const {
    if (n < 1 || n > CardArt::DeckCount()) {
        return {};
    }
    return Cached(Kind::Back, n, logicalSize, devicePixelRatio, false,
                  [n](QPainter& p, const QRectF& r) { CardArt::DrawBack(p, r, n); });
}

// While an SVG deck is in use, n has no effect here; DeckBack still gives the program's own backs.
QPixmap PictureLibrary::CardBack(int n, QSize logicalSize, double devicePixelRatio) const {
    if (!m_svg) {
        return DeckBack(n, logicalSize, devicePixelRatio);
    }
    // The program's own decks are numbered from 1; the SVG deck's back takes number 0.
    QSvgRenderer* svg = m_svg.get();
    return Cached(Kind::Back, 0, logicalSize, devicePixelRatio, false,
                  [svg](QPainter& p, const QRectF& r) { svg->render(&p, QStringLiteral("back"), r); });
}

int16_t PictureLibrary::DeckGroup(int n) const {
    return GroupOf(n, CardArt::DeckCount(), CardArt::Deck);
}

QStringList PictureLibrary::DeckGroups() const {
    return GroupList(GroupNames(CardArt::DeckCount(), CardArt::Deck));
}

int16_t PictureLibrary::DeckCount() const {
    return static_cast<int16_t>(CardArt::DeckCount());
}

void PictureLibrary::SetScreenSize(QSize size) {
    // Nothing needs dropping, because the next full background has a different pixel size and so a
    // different key. The older picture stays until FinishBackgrounds.
    if (!size.isEmpty()) {
        m_screenSize = size;
    }
}

QPixmap PictureLibrary::BackgroundImage(int n, int kind) const {
    if (n < 1 || n > TableArt::BackgroundCount()) {
        return {};
    }
    // expandedTo takes the larger value of each side separately: a 1920 x 700 screen gives 1920 x
    // 747. Before a screen size is set the member is invalid and the table's size is used.
    const QSize size = kind == 0 ? QSize(TableWidth, TableHeight).expandedTo(m_screenSize)
                                 : QSize(ThumbnailWidth, ThumbnailHeight);
    // Thumbnails and full pictures share the key space apart by their size.
    return Cached(Kind::Background, n, size, m_dpr, true,
                  [n](QPainter& p, const QRectF& r) { TableArt::DrawBackground(p, r, n); });
}

QString PictureLibrary::BackgroundImageName(int n) const {
    if (n < 1 || n > TableArt::BackgroundCount()) {
        return {};
    }
    return QString::fromLatin1(TableArt::Background(n).name);
}

int16_t PictureLibrary::BackgroundImageCount() const {
    return static_cast<int16_t>(TableArt::BackgroundCount());
}

QString PictureLibrary::SchemeName(int n) const {
    // TableArt answers a wrong number with its first entry, so the range is checked here to give
    // an empty text instead.
    if (n < 1 || n > TableArt::SchemeCount()) {
        return {};
    }
    return QString::fromLatin1(TableArt::Scheme(n).name);
}

QColor PictureLibrary::SchemeColor(int n) const {
    if (n < 1 || n > TableArt::SchemeCount()) {
        return {};
    }
    return QColor(TableArt::Scheme(n).rgb);
}

int16_t PictureLibrary::SchemeCount() const {
    return static_cast<int16_t>(TableArt::SchemeCount());
}

QImage PictureLibrary::DefaultCustomImage() const {
    QImage image(CustomImageWidth, CustomImageHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DialogArt::DrawCustomImage(painter, QRectF(image.rect()));
    return image;
}

void PictureLibrary::PaintColors(QPainter& painter, const QRect& box, const QColor& top,
                                 const QColor& bottom) {
    if (top == bottom) {
        painter.fillRect(box, top);
        return;
    }
    // Both ends share the left edge, which makes the gradient vertical.
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(box, gradient);
}

void PictureLibrary::PaintColors(QPixmap& box, const QColor& top, const QColor& bottom) {
    if (box.isNull()) {
        return;
    }
    QPainter painter(&box);
    // The painter uses the pixmap's logical units, so the box does too: 200 x 100 pixels at ratio
    // 2 give a box of 100 x 50.
    PaintColors(painter, QRect(QPoint(0, 0), box.deviceIndependentSize().toSize()), top, bottom);
}

void PictureLibrary::PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture) {
    if (picture.isNull()) {
        return;
    }
    painter.drawTiledPixmap(box, picture);
}

void PictureLibrary::PaintTiled(QPixmap& box, const QPixmap& picture) {
    if (box.isNull() || picture.isNull()) {
        return;
    }
    QPainter painter(&box);
    PaintTiled(painter, QRect(QPoint(0, 0), box.deviceIndependentSize().toSize()), picture);
}

QPixmap PictureLibrary::MaxButtonPicture() const {
    // Numbers 1 and 2 only keep the two button pictures apart in the cache.
    return Cached(Kind::Button, 1, QSize(ButtonSide, ButtonSide), m_dpr, false,
                  [](QPainter& p, const QRectF& r) { DialogArt::DrawResizeButton(p, r, true); });
}

QPixmap PictureLibrary::MinButtonPicture() const {
    return Cached(Kind::Button, 2, QSize(ButtonSide, ButtonSide), m_dpr, false,
                  [](QPainter& p, const QRectF& r) { DialogArt::DrawResizeButton(p, r, false); });
}
