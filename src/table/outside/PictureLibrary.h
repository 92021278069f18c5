#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QPainter;
class QSvgRenderer;

// What a game preview shows: the table's places and the dealt cards, in table coordinates
// (twips, the table being 15480 x 11205 and a card 1065 x 1440).
struct PreviewPlace {
    int x = 0;
    int y = 0;
    int slot = 14; // the empty-place picture shown there (0..16)
};
struct PreviewCard {
    int x = 0;
    int y = 0;
    int face = 1; // face picture 1..52
    bool faceDown = false;
};
struct PreviewLayout {
    QVector<PreviewPlace> places;
    QVector<PreviewCard> cards; // bottom of the stacking order first
};
// Lays out the start of a game by its catalogue id; nothing for an id it does not know.
using PreviewSource = std::function<std::optional<PreviewLayout>(int gameId)>;

// Every picture the program shows that does not come from the player's own files: card faces and
// backs, empty-place markers, table textures and pictures, the colour list, the game previews and
// the dialog artwork. Everything is drawn by the program as vectors, rendered at the size and
// device pixel ratio it is shown at and cached, so painting a card is a pixmap blit.
//
// Numbers start at 1 unless said otherwise. A number outside a list gives a null picture, group 0
// or an empty text; the callers' pictures keep what they had when given a null picture.
class PictureLibrary {
public:
    // Natural sizes in pixels at 96 dots per inch (15 twips to a pixel).
    static constexpr int CardWidth = 71;
    static constexpr int CardHeight = 96;
    static constexpr int TableWidth = 1032;
    static constexpr int TableHeight = 747;
    static constexpr int TwipsPerPixel = 15;
    static constexpr int PreviewWidth = 240;
    static constexpr int PreviewHeight = 174;
    static constexpr int TextureSide = 256;
    static constexpr int SplashWidth = 480;
    static constexpr int SplashHeight = 240;
    static constexpr int ButtonSide = 24;
    static constexpr int CustomImageWidth = 640;
    static constexpr int CustomImageHeight = 480;

    PictureLibrary();
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    // The size (in logical pixels) and device pixel ratio at which the table shows its cards;
    // card faces, backs and empty places come at this size. Starts at 71 x 96 and ratio 1.
    void SetCardSize(QSize logicalSize, double devicePixelRatio = 1.0);
    QSize CardSize() const { return m_cardSize; }
    double DevicePixelRatio() const { return m_dpr; }

    void FinishBackgrounds();
    QPixmap SplashPicture() const;

    // Face n = rank + 13 * suit + 1 (1..52); suits 0 spades, 1 hearts, 2 clubs, 3 diamonds.
    QPixmap CardFace(int n) const;
    QPixmap CardFace(int n, QSize logicalSize, double devicePixelRatio) const;
    void FinishCardFaces();

    // Empty places, numbered from 0: 0..12 a rank (Ace .. King), 13 a completed run, 14 a plain
    // place, 15 the stock with no redeal left, 16 the stock that redeals.
    static constexpr int SlotCount = 17;
    QPixmap SlotPicture(int n) const;
    QPixmap SlotPicture(int n, QSize logicalSize, double devicePixelRatio) const;
    void FinishSlotPictures();

    // Previews are drawn from the layouts the source gives; without a source, or for a game the
    // source does not lay out, a game's preview is the no-game picture.
    void SetPreviewSource(PreviewSource source);
    QPixmap GamePreview(int gameId) const;
    QPixmap NoPreview() const;
    void FinishPreviews();

    QPixmap Texture(int n) const;
    int16_t TextureGroup(int n) const;
    // The count of groups as text, then the group names: element g names group g.
    QStringList TextureGroups() const;
    int16_t TextureCount() const;

    QPixmap DeckBack(int n) const;
    QPixmap DeckBack(int n, QSize logicalSize, double devicePixelRatio) const;
    // The back the cards on the table show: deck n's, or the SVG deck's while one is in use.
    QPixmap CardBack(int n, QSize logicalSize, double devicePixelRatio) const;

    // Card faces and the back drawn from an SVG card deck of the machine (see custom/SvgDecks)
    // instead of the program's own; an empty path goes back to the program's own cards. A file
    // that does not draw, or lacks a card or the back, is refused (false) and changes nothing.
    bool SetSvgDeck(const QString& svgFile);
    const QString& SvgDeckFile() const { return m_svgFile; }
    int16_t DeckGroup(int n) const;
    QStringList DeckGroups() const; // as TextureGroups
    int16_t DeckCount() const;

    // The size of the largest screen the table may be shown on. Full pictures are drawn to cover
    // it (and at least at the table's size), so that tiled on a large window they do not repeat
    // with seams. An empty size changes nothing.
    void SetScreenSize(QSize size);
    // Kind 0 is the full picture at the size above; any other kind a thumbnail for lists.
    QPixmap BackgroundImage(int n, int kind = 0) const;
    QString BackgroundImageName(int n) const;
    int16_t BackgroundImageCount() const;

    QString SchemeName(int n) const;
    QColor SchemeColor(int n) const;
    int16_t SchemeCount() const;

    // The picture saved as the player's first custom background; an image, so it can be written
    // without a screen.
    QImage DefaultCustomImage() const;

    // Fills the box from colour 1 at the top to colour 2 at the bottom (one plain colour when
    // they are equal).
    static void PaintColors(QPainter& painter, const QRect& box, const QColor& top, const QColor& bottom);
    static void PaintColors(QPixmap& box, const QColor& top, const QColor& bottom);
    // Tiles the picture over the box from its top left corner, at the picture's logical size;
    // a null picture leaves the box as it is.
    static void PaintTiled(QPainter& painter, const QRect& box, const QPixmap& picture);
    static void PaintTiled(QPixmap& box, const QPixmap& picture);

    QPixmap MaxButtonPicture() const;
    QPixmap MinButtonPicture() const;

    // How many rendered pictures are held; for tests and memory checks.
    int CachedCount() const { return static_cast<int>(m_cache.size()); }

private:
    enum class Kind : uint8_t { Face, Back, Slot, Texture, Background, Preview, Splash, Button };
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    QPixmap Cached(Kind kind, int index, QSize logicalSize, double dpr, bool opaque,
                   const Painter& paint) const;
    void Drop(std::initializer_list<Kind> kinds, bool keepTableSize = false);
    QPixmap DrawPreview(const PreviewLayout& layout) const;

    QSize m_cardSize{CardWidth, CardHeight};
    double m_dpr = 1.0;
    QSize m_screenSize;
    PreviewSource m_previewSource;
    std::unique_ptr<QSvgRenderer> m_svg;
    QString m_svgFile;
    mutable QHash<quint64, QPixmap> m_cache;
};
