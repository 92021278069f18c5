#pragma once

#include <QImage>
#include <cstdint>

// What storage needs from the picture library, without depending on it: how many pictures of
// each kind it holds (the background and deck settings are only valid within those counts) and
// the default custom background picture, written to disk the first time it is asked for.
class PictureLibraryInfo {
public:
    virtual ~PictureLibraryInfo() = default;
    virtual int16_t TextureCount() const = 0;
    virtual int16_t SchemeCount() const = 0;
    virtual int16_t BackgroundImageCount() const = 0;
    virtual int16_t DeckCount() const = 0;
    virtual QImage DefaultCustomImage() const = 0;
};
