/*
 * Answers each count and image query from public fields, so a test can move a bound by assigning
 * the field before the next call.
 */
#pragma once

#include "storage/PictureLibraryInfo.h"

#include <QColor>

// Counts chosen so that every bound is distinct, and a small default picture.
struct FakePictureLibrary : PictureLibraryInfo {
    int16_t textures = 10;
    int16_t schemes = 8;
    int16_t images = 5;
    int16_t decks = 12;
    QImage picture;

    // The fill is needed because a QImage built from a size starts with uninitialised pixels.
    FakePictureLibrary() : picture(4, 3, QImage::Format_RGB32) { picture.fill(QColor(0, 128, 0)); }

    int16_t TextureCount() const override { return textures; }
    int16_t SchemeCount() const override { return schemes; }
    int16_t BackgroundImageCount() const override { return images; }
    int16_t DeckCount() const override { return decks; }
    QImage DefaultCustomImage() const override { return picture; }
};
