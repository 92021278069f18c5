/*
 * Answers the customization windows' requests for textures, colour schemes, background images and
 * card backs by passing each one straight to the picture library. Nothing is kept, checked or
 * converted here, so index ranges and the results for a bad index are the library's own.
 */
#include "table/LibraryPictures.h"

#include "table/outside/PictureLibrary.h"

int LibraryPictures::TextureCount() const {
    return m_library.TextureCount();
}
QPixmap LibraryPictures::Texture(int n) const {
    return m_library.Texture(n);
}
int LibraryPictures::TextureGroup(int n) const {
    return m_library.TextureGroup(n);
}
QStringList LibraryPictures::TextureGroups() const {
    return m_library.TextureGroups();
}
int LibraryPictures::SchemeCount() const {
    return m_library.SchemeCount();
}
QString LibraryPictures::SchemeName(int n) const {
    return m_library.SchemeName(n);
}
QColor LibraryPictures::SchemeColor(int n) const {
    return m_library.SchemeColor(n);
}
int LibraryPictures::BackgroundImageCount() const {
    return m_library.BackgroundImageCount();
}
QString LibraryPictures::BackgroundImageName(int n) const {
    return m_library.BackgroundImageName(n);
}
QPixmap LibraryPictures::BackgroundImage(int n) const {
    // The interface has no counterpart for the library's second argument, so it is fixed at 0.
    return m_library.BackgroundImage(n, 0);
}
int LibraryPictures::DeckCount() const {
    return m_library.DeckCount();
}
QPixmap LibraryPictures::DeckBack(int n, QSize size, double dpr) const {
    return m_library.DeckBack(n, size, dpr);
}
int LibraryPictures::DeckGroup(int n) const {
    return m_library.DeckGroup(n);
}
QStringList LibraryPictures::DeckGroups() const {
    return m_library.DeckGroups();
}
void LibraryPictures::FinishBackgrounds() {
    // Not const, unlike the queries above.
    m_library.FinishBackgrounds();
}
