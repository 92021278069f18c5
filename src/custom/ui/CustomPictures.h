#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The built-in pictures the customization windows show: textures, colours, background pictures
// and card backs, numbered from 1, with their groups in the library's form (element 0 the count,
// then the names of groups 1..count). The main window answers from its picture library; a number
// outside a list gives a null picture, group 0 or an empty text.
class CustomPictures {
public:
    virtual ~CustomPictures() = default;

    virtual int TextureCount() const = 0;
    virtual QPixmap Texture(int n) const = 0;
    virtual int TextureGroup(int n) const = 0;
    virtual QStringList TextureGroups() const = 0;

    virtual int SchemeCount() const = 0;
    virtual QString SchemeName(int n) const = 0;
    virtual QColor SchemeColor(int n) const = 0;

    virtual int BackgroundImageCount() const = 0;
    virtual QString BackgroundImageName(int n) const = 0;
    // The full picture at the table's size.
    virtual QPixmap BackgroundImage(int n) const = 0;

    virtual int DeckCount() const = 0;
    // The back of deck n at a logical size and device pixel ratio.
    virtual QPixmap DeckBack(int n, QSize size, double dpr) const = 0;
    virtual int DeckGroup(int n) const = 0;
    virtual QStringList DeckGroups() const = 0;

    // The background pictures shown while choosing are no longer needed.
    virtual void FinishBackgrounds() = 0;
};
