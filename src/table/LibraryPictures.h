/*
 * Adapts the picture library to the interface that the customization windows draw from, so that
 * they need not know the library's own type. Each override is a query forwarded to the one library
 * given at construction, except FinishBackgrounds, which is a command.
 */
#pragma once

#include "custom/ui/CustomPictures.h"

class PictureLibrary;

// The customization windows' pictures, from the program's picture library.
class LibraryPictures : public CustomPictures {
public:
    explicit LibraryPictures(PictureLibrary& library) : m_library(library) {}

    int TextureCount() const override;
    QPixmap Texture(int n) const override;
    int TextureGroup(int n) const override;
    QStringList TextureGroups() const override;
    int SchemeCount() const override;
    QString SchemeName(int n) const override;
    QColor SchemeColor(int n) const override;
    int BackgroundImageCount() const override;
    QString BackgroundImageName(int n) const override;
    QPixmap BackgroundImage(int n) const override;
    int DeckCount() const override;
    QPixmap DeckBack(int n, QSize size, double dpr) const override;
    int DeckGroup(int n) const override;
    QStringList DeckGroups() const override;
    void FinishBackgrounds() override;

private:
    // Held by reference and not owned: the library must outlive this object.
    PictureLibrary& m_library;
};
