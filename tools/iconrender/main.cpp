// silkrow-iconrender SVG FOLDER NAME SIZE...: draws the program's scalable icon as one PNG file per
// size, FOLDER/SIZExSIZE/apps/NAME.png (the layout of the hicolor icon theme).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Raster drawing only: no window system is needed, not even a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: silkrow-iconrender SVG FOLDER NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "silkrow-iconrender: %s is not a drawable SVG file\n", qPrintable(args[1]));
        return 1;
    }
    const QString name = args[3] + QStringLiteral(".png");
    for (const QString& text : args.mid(4)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "silkrow-iconrender: %s is not an icon size\n", qPrintable(text));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString path = folder + QLatin1Char('/') + name;
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "silkrow-iconrender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
