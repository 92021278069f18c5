#include "table/icons/CommandIcons.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>
#include <memory>

// Resources compiled into a static library are registered only when asked for by name.
static void InitCommandIconResources() {
    Q_INIT_RESOURCE(commandicons);
}

namespace {

struct IconFile {
    const char* key;
    const char* file;
};

// Menu image list order: the menus' keys top to bottom, then the images of run-time items.
constexpr std::array<IconFile, 46> kIcons{{
    {"New", "new"},
    {"Select", "select"},
    {"Restart", "restart"},
    {"SelNum", "selnum"},
    {"Open", "open"},
    {"Save", "save"},
    {"Close", "close"},
    {"Exit", "exit"},
    {"Undo", "undo"},
    {"Redo", "redo"},
    {"AutoPlay", "autoplay"},
    {"UndoAll", "undoall"},
    {"RedoAll", "redoall"},
    {"Pause", "pause"},
    {"ViewTool", "viewtool"},
    {"Hint", "hint"},
    {"Forward", "forward"},
    {"Back", "back"},
    {"ReplayAll", "replayall"},
    {"Stop", "stop"},
    {"MovesMan", "movesman"},
    {"AddFav", "addfav"},
    {"OrgFav", "orgfav"},
    {"AddPend", "addpend"},
    {"OrgPend", "orgpend"},
    {"HighScore", "highscore"},
    {"LogStat", "logstat"},
    {"GameStat", "gamestat"},
    {"SessionStat", "sessionstat"},
    {"Toolbar", "toolbar"},
    {"Sounds", "sounds"},
    {"Animation", "animation"},
    {"Background", "background"},
    {"Deck", "deck"},
    {"Players", "players"},
    {"AutoSave", "autosave"},
    {"Hot", "hot"},
    {"History", "history"},
    {"Options", "options"},
    {"Rules", "rules"},
    {"Contents", "contents"},
    {"About", "about"},
    {"FOLDER", "folder"},
    {"FILE", "file"},
    {"Q1", "q1"},
    {"Recent", "recent"},
}};

// A greyed, lighter copy for disabled items: the same shape, so an item keeps its look.
QImage Disabled(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0) {
                continue;
            }
            // Premultiplied: grey of the colour, lifted towards white, at a lower opacity.
            const int grey = qGray(qRed(px), qGreen(px), qBlue(px));
            const int lifted = grey + (a - grey) * 2 / 5;
            const int alpha = a * 9 / 20;
            const int value = lifted * alpha / a;
            line[x] = qRgba(value, value, value, alpha);
        }
    }
    return image;
}

// Draws one picture at exactly the size asked for; renders are kept per size, mode and ratio.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer) : m_renderer(std::move(renderer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    // Exactly `size` pixels. A request for a high pixel ratio arrives here with the size already
    // multiplied out (QIcon's default path), so every ratio is drawn, never scaled.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Q_UNUSED(state);
        if (size.isEmpty()) {
            return {};
        }
        const QString cacheKey =
            QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(static_cast<int>(mode));
        QPixmap pm = m_cache.value(cacheKey);
        if (pm.isNull()) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                // Square pictures stay square in a rectangle that is not.
                const int side = std::min(size.width(), size.height());
                const QRect target((size.width() - side) / 2, (size.height() - side) / 2, side, side);
                m_renderer->render(&p, target);
            }
            if (mode == QIcon::Disabled) {
                image = Disabled(image);
            }
            pm = QPixmap::fromImage(image);
            m_cache.insert(cacheKey, pm);
        }
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("SilkrowSvgIcon"); }
    QIconEngine* clone() const override { return new SvgIconEngine(m_renderer); }
    bool isNull() override { return !m_renderer || !m_renderer->isValid(); }

private:
    std::shared_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon CommandIcon(const QString& key) {
    static const QHash<QString, QString> files = [] {
        InitCommandIconResources();
        QHash<QString, QString> map;
        for (const IconFile& icon : kIcons) {
            map.insert(QLatin1String(icon.key),
                       QStringLiteral(":/silkrow/icons/%1.svg").arg(QLatin1String(icon.file)));
        }
        return map;
    }();
    const auto file = files.constFind(key);
    if (file == files.constEnd()) {
        return {};
    }
    auto renderer = std::make_shared<QSvgRenderer>(*file);
    if (!renderer->isValid()) {
        return {};
    }
    return QIcon(new SvgIconEngine(std::move(renderer)));
}

QStringList CommandIconKeys() {
    QStringList keys;
    for (const IconFile& icon : kIcons) {
        keys << QLatin1String(icon.key);
    }
    return keys;
}
