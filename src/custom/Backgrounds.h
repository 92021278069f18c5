#pragma once

#include "custom/ColorScheme.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class DataFolders;
class Preferences;
class Prompts;
class cFunc;

// The six kinds of background, by the "BackIndex" setting; each has its tab in "Customize
// Background", in this order.
enum class BackKind : int16_t {
    Texture = 0,
    Color = 1,
    Picture = 2,
    Scheme = 3,
    CustomImage = 4,
    FolderImage = 5
};
inline constexpr int kBackKinds = 6;

// The captions of the dialog's tabs by kind, and of the "Change Background Every" list by the
// "WPTimerValue" setting (0 "None" .. 5 "Session").
QStringList BackgroundTabCaptions();
QStringList TimerChoices();

// Everything "Customize Background" shows and "Apply" stores.
struct BackgroundChoice {
    int16_t backIndex = 1;
    int16_t textureIndex = 1;
    int16_t colorIndex = 7;
    int16_t fadeIndex = 1;
    int16_t imageIndex = 1;
    int16_t enableTile = 1;
    int16_t wpTimerValue = 4;
    // The scheme chosen in the list and the sliders' six values. A scheme whose file could not be
    // read is not written over unless the player has set its values on the sliders.
    QString schemeFile;
    SchemeColors scheme;
    bool schemeUsable = true;
    QString custImageFile;
    QString imageFolderFile;
};

// The stored choice, as the dialog opens on it. The scheme's values are read from its file.
BackgroundChoice LoadBackgroundChoice(Preferences& preferences);

// "Apply": stores every value of the choice and rewrites the chosen scheme file with the sliders'
// values. Nothing is written outside the colour-schemes folder; a scheme that cannot be written
// is told to the player and keeps its stored name. False when something could not be stored.
bool StoreBackgroundChoice(Preferences& preferences, DataFolders& folders, const BackgroundChoice& choice,
                           Prompts* prompts);

// Items listed by group, as the texture and deck trees show them: one entry per group that has
// items, holding the items' numbers in order and their captions, the group's name, a blank and a
// running number within the group ("Marble 1", "Marble 2").
struct ItemGroup {
    QString name;
    std::vector<int> items;
    QStringList captions;
};
// `groupNames` is the library's form: element 0 the count, then the names of groups 1..count.
std::vector<ItemGroup> GroupItems(int count, const std::function<int(int)>& groupOf,
                                  const QStringList& groupNames);

// The files of the colour-schemes folder, by name.
QStringList SchemeFiles(const QString& folder);

// The picture files ("*.bmp", "*.gif", "*.jpg", "*.jpeg", any case) of a folder, by name.
QStringList PictureFiles(const QString& folder);
QStringList PicturePatterns();

// Why a picture file cannot be a background, in words, or an empty text when it can. With
// `picture`, the read picture (scaled down to fit `fit` when one is given).
QString CheckPictureFile(const QString& path, QImage* picture = nullptr, QSize fit = QSize());

// The custom pictures: the paths of named list 0 whose files exist. The default custom picture is
// always in that list; it is put back when missing.
QStringList CustomImages(cFunc& lists, DataFolders& folders);

// "Add": puts a picture file in the list. Returns the problem in words (a file that is not a
// picture, a full list) or an empty text; a picture already in the list is simply taken.
QString AddCustomImage(cFunc& lists, DataFolders& folders, const QString& path);

// "Remove": takes a picture out of the list; the default picture stays. False for the default.
bool RemoveCustomImage(cFunc& lists, DataFolders& folders, const QString& path);
