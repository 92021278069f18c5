/*
 * Builds the surroundings a customizing dialog needs and records what the dialog does to them. The
 * constructor moves the program folder into the test's own home and remakes the objects that
 * depend on it; Context() then hands storage, prompts, pictures, sounds and player to a dialog.
 * After driving the dialog, a test reads the recorders, the preferences or the files back. The
 * file helpers take paths relative to the test's home.
 */
#pragma once

#include "FakePictureLibrary.h"
#include "StorageFixture.h"
#include "custom/ui/CustomPictures.h"
#include "custom/ui/CustomizeContext.h"
#include "platform/Outside.h"
#include "platform/SoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

// Pictures of one plain colour each, told apart by kind and number, so a test can tell which one a
// preview shows. The counts match FakePictureLibrary's: 10 textures in "Marble" (1-6) and "Wood"
// (7-10), 8 colours, 5 pictures, 12 decks in "Classic", "Rosette" and "Modern" (four each).
struct FakePictures : CustomPictures {
    // Counts the calls, so a test can see that closing a dialog ends the background work once.
    int finished = 0;

    // Kinds are 1 for textures, 2 for colours, 3 for pictures and 4 for decks; deck 7 gives (160,
    // 70, 100). Numbers must stay at 25 or below, or the green part passes 255.
    static QColor Shade(int kind, int n) { return QColor(kind * 40, n * 10, 100); }
    static QPixmap Solid(QSize size, const QColor& color) {
        QPixmap pixmap(size);
        pixmap.fill(color);
        return pixmap;
    }

    int TextureCount() const override { return 10; }
    QPixmap Texture(int n) const override {
        return n >= 1 && n <= 10 ? Solid({8, 8}, Shade(1, n)) : QPixmap();
    }
    int TextureGroup(int n) const override { return n <= 6 ? 1 : 2; }
    QStringList TextureGroups() const override {
        // The first entry is the number of groups as text, which puts group n's name at index n.
        return {QStringLiteral("2"), QStringLiteral("Marble"), QStringLiteral("Wood")};
    }
    int SchemeCount() const override { return 8; }
    QString SchemeName(int n) const override { return QStringLiteral("Colour %1").arg(n); }
    QColor SchemeColor(int n) const override { return n >= 1 && n <= 8 ? Shade(2, n) : QColor(); }
    int BackgroundImageCount() const override { return 5; }
    QString BackgroundImageName(int n) const override { return QStringLiteral("Picture %1").arg(n); }
    QPixmap BackgroundImage(int n) const override {
        return n >= 1 && n <= 5 ? Solid({64, 48}, Shade(3, n)) : QPixmap();
    }
    int DeckCount() const override { return 12; }
    QPixmap DeckBack(int n, QSize size, double dpr) const override {
        // The size is in logical units: 80 x 120 at a ratio of 2 becomes 160 x 240 pixels, still
        // drawn as 80 x 120.
        QPixmap back = Solid(size * dpr, Shade(4, n));
        back.setDevicePixelRatio(dpr);
        return back;
    }
    // Four decks to a group: deck 4 gives 3 / 4 + 1 = 1, deck 5 gives 4 / 4 + 1 = 2.
    int DeckGroup(int n) const override { return (n - 1) / 4 + 1; }
    QStringList DeckGroups() const override {
        return {QStringLiteral("3"), QStringLiteral("Classic"), QStringLiteral("Rosette"),
                QStringLiteral("Modern")};
    }
    void FinishBackgrounds() override { ++finished; }
};

struct SoundLog : SoundEvents {
    QStringList events;
    void PlayEvent(const QString& event) override { events << event; }
};

struct PlayerLog : SoundPlayer {
    QStringList played;
    QStringList preloaded;
    bool PlayWave(const QString& path) override {
        played << path;
        return true;
    }
    bool IsPlaying() const override { return false; }
    void Preload(const QString& path) override { preloaded << path; }
};

// The storage of one program run, with pictures, sounds and a sound output that record.
struct CustomizeFixture : StorageFixture {
    FakePictureLibrary counts;
    FakePictures pictures;
    SoundLog sounds;
    PlayerLog player;

    CustomizeFixture() {
        // The program folder, where the default sounds lie, is one of the test's own.
        folders.program = Path(QStringLiteral("Program"));
        QDir().mkpath(folders.program);
        // Made again because the base class built its own before the program folder moved. The
        // folders come first, as the new preferences are built on them.
        dataFolders = std::make_unique<DataFolders>(data, folders, *settings, &prompts);
        preferences = std::make_unique<Preferences>(*settings, *dataFolders, *func);
        dataFolders->SetPictureLibrary(&counts);
        preferences->SetPictureLibrary(&counts);
    }

    // The context points into this fixture, so the fixture must outlive the dialog: declare it
    // first.
    CustomizeContext Context() {
        return CustomizeContext{data,     *preferences, *dataFolders, *func,     *recent,
                                &prompts, &sounds,      &player,      &pictures, {}};
    }

    // Replaces a file that is there, but makes no folders. An empty path means that opening or
    // writing failed.
    QString Write(const QString& relative, const QByteArray& bytes) {
        const QString path = Path(relative);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return QString();
        }
        return path;
    }

    // The suffix of the name chooses the picture format.
    QString Picture(const QString& relative, const QColor& color = Qt::darkCyan, QSize size = QSize(40, 30)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = Path(relative);
        return image.save(path) ? path : QString();
    }

    // A missing file and an empty one both give an empty array.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
