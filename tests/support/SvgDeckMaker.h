#pragma once

#include "custom/SvgDecks.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QString>

// Writes a small SVG card deck the way the machine's collections keep them: a folder with an
// "index.desktop" and a drawing with one plain rectangle per card and one for the back, each of a
// colour of its own (face n: FaceColor(n)), so a test can tell which one was drawn.
struct SvgDeckMaker {
    static QColor FaceColor(int n) { return QColor(n * 4, 200, 50); }
    static QColor BackColor() { return QColor(10, 20, 200); }

    // `leaveOut` names a card id the drawing lacks; `svgName` is the file the index names.
    static bool Write(const QString& folder, const QString& name, const QString& leaveOut = QString(),
                      const QString& svgName = QStringLiteral("deck.svg")) {
        if (!QDir().mkpath(folder)) {
            return false;
        }
        QFile index(QDir(folder).filePath(QStringLiteral("index.desktop")));
        if (!index.open(QIODevice::WriteOnly)) {
            return false;
        }
        index.write("[KDE Backdeck]\nName=" + name.toUtf8() + "\nSVG=" + svgName.toUtf8() + "\n");
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"200\">\n";
        const auto rect = [&svg](const QString& id, int at, const QColor& color) {
            svg +=
                QStringLiteral("<rect id=\"%1\" x=\"%2\" y=\"0\" width=\"30\" height=\"40\" fill=\"%3\"/>\n")
                    .arg(id)
                    .arg(at * 36)
                    .arg(color.name())
                    .toUtf8();
        };
        for (int n = 1; n <= 52; ++n) {
            if (SvgFaceId(n) != leaveOut) {
                rect(SvgFaceId(n), n, FaceColor(n));
            }
        }
        rect(QStringLiteral("back"), 0, BackColor());
        svg += "</svg>\n";
        QFile file(QDir(folder).filePath(QStringLiteral("deck.svg")));
        return file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size();
    }
};
