/*
 * Drives the background, deck, sound, animation and option dialogs by their widgets, then checks
 * what reached the preferences, the files, the prompts and the signals. Each test starts with a
 * fresh CustomizeFixture and opens its dialogs on that fixture's Context(). Answers to prompts are
 * queued before the click that asks for them, and the prompts asked are read afterwards. Stored
 * values are compared around Apply, OK and Cancel to show when a change is written. One test
 * leaves the dialogs aside and works on the thumbnail loader and its model. Widgets are found by
 * object name, so renaming one breaks the tests that use it.
 */
#include "CustomizeFixture.h"
#include "RecordingMenuIcons.h"
#include "custom/AnimationSpeeds.h"
#include "custom/Backgrounds.h"
#include "custom/Sound.h"
#include "custom/ui/Thumbnails.h"
#include "custom/ui/frmAnimation.h"
#include "custom/ui/frmBackGround.h"
#include "custom/ui/frmCardDeck.h"
#include "custom/ui/frmOptions.h"
#include "custom/ui/frmSounds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

namespace {

// Searches at any depth. A missing name, or a widget of another type, ends the whole run through
// qFatal, so callers may use the result without a check for null.
template <typename T> T* Child(const QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) {
        qFatal("no child %s", name);
    }
    return child;
}

bool Enabled(const QWidget& parent, const char* button) {
    return Child<QPushButton>(parent, button)->isEnabled();
}

// The colour at a point of a label's picture, from the top left or bottom left corner.
QColor PixelOf(const QLabel* label, bool bottom = false) {
    const QImage image = label->pixmap().toImage();
    // Reads one pixel in from the edge: row 1 at the top, or row 46 of a picture 48 high. A label
    // without a picture gives an invalid colour, which matches no shade.
    return image.isNull() ? QColor() : QColor(image.pixel(1, bottom ? image.height() - 2 : 1));
}

// Within a step or two of a colour, as the first row of a gradient is.
bool Near(const QColor& a, const QColor& b) {
    // Each part may differ by 3, so (78, 69, 98) still passes for (80, 70, 100).
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

// Takes direct children only, in tree order; what lies below them is left out.
QStringList Texts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) {
        texts << item->child(i)->text(0);
    }
    return texts;
}

// Searches the whole tree, groups as well as leaves, for the exact text. The first match wins, and
// null means there is none.
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// Builds a small but complete wave file in memory, for dialogs that look into a file before taking
// it: plain PCM, one channel, 8000 samples a second, 16 bits each. Sizes and fields are
// little-endian, as the format demands on every machine.
QByteArray PcmWave() {
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(1, fmt.data());
    qToLittleEndian<quint16>(1, fmt.data() + 2);
    qToLittleEndian<quint32>(8000, fmt.data() + 4);
    // Bytes per second must agree with the other fields: 8000 samples of 2 bytes make 16000.
    qToLittleEndian<quint32>(16000, fmt.data() + 8);
    qToLittleEndian<quint16>(2, fmt.data() + 12);
    qToLittleEndian<quint16>(16, fmt.data() + 14);
    QByteArray size(4, '\0');
    // The length of the format block that follows, the 16 bytes filled above.
    qToLittleEndian<quint32>(16, size.data());
    QByteArray samples(4, '\0');
    // Eight bytes of sound are four 16-bit samples, all zero and so silent.
    qToLittleEndian<quint32>(8, samples.data());
    const QByteArray body =
        QByteArray("WAVEfmt ") + size + fmt + QByteArray("data") + samples + QByteArray(8, '\0');
    QByteArray riff(4, '\0');
    // The outer length counts what comes after it: 8 + 4 + 16 + 4 + 4 + 8 = 44, in a file of 52
    // bytes.
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), riff.data());
    return QByteArray("RIFF") + riff + body;
}

} // namespace

class TestCustomWindows : public QObject {
    Q_OBJECT
private slots:
    void backgroundOpensOnTheStoredChoice();
    void backgroundApplyStoresWhatItShows();
    void backgroundCancelStoresNothing();
    void colorSchemesSaveAsAndDelete();
    void aSchemeThatDoesNotReadIsToldAndKept();
    void customImagesAddAndRemove();
    void imageFoldersRefuseWhatCannotBeShown();
    void thumbnailsAreMadeOnRequestInTheBackground();
    void deckDialog();
    void soundsTree();
    void soundsBrowseApplyRemoveDefault();
    void animationSliders();
    void optionsStoreAtOnce();
    void optionsClearNow();
};

// Nothing is stored beforehand, so the dialog shows the default of each setting.
void TestCustomWindows::backgroundOpensOnTheStoredChoice() {
    CustomizeFixture f;
    frmBackGround d(f.Context());
    QCOMPARE(d.objectName(), QStringLiteral("frmBackGround"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Customize Background"));
    // Opening the dialog is itself a sound event, and it is sent once.
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Background")});
    auto* tabs = Child<QTabWidget>(d, "SSTab1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) {
        captions << tabs->tabText(i);
    }
    QCOMPARE(captions, BackgroundTabCaptions());
    // The tab's index is the stored kind of background; 1 is the plain colours.
    QCOMPARE(tabs->currentIndex(), 1);
    auto* timer = Child<QComboBox>(d, "cboTimer");
    QCOMPARE(timer->count(), 6);
    QCOMPARE(timer->itemText(3), QStringLiteral("1 Minute"));
    QCOMPARE(timer->currentText(), QStringLiteral("Game"));
    // Rows count from 0 and colours from 1, so row 6 is colour 7.
    QCOMPARE(Child<QListWidget>(d, "lstColor")->currentRow(), 6);
    QVERIFY(Child<QCheckBox>(d, "chkFade")->isChecked());
    QVERIFY(Child<QCheckBox>(d, "chkTile")->isChecked());
    // The tick stays visible while greyed: the tiling choice is kept although a colour cannot use
    // it.
    QVERIFY(!Child<QCheckBox>(d, "chkTile")->isEnabled());
    // Nothing has changed yet, so there is nothing to apply; OK is open all the same.
    QVERIFY(!Enabled(d, "cmdApply"));
    QVERIFY(Enabled(d, "cmdOK"));
    // Colour 7, fading to black.
    QVERIFY(Near(PixelOf(Child<QLabel>(d, "PicColor")), FakePictures::Shade(2, 7)));
    // The value is the brightest of the three colour parts, so under 10 means nearly black.
    QVERIFY(PixelOf(Child<QLabel>(d, "PicColor"), true).value() < 10);

    auto* textures = Child<QTreeWidget>(d, "tvTexture");
    QTreeWidgetItem* root = textures->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Textures"));
    QCOMPARE(Texts(root), QStringList({QStringLiteral("Marble"), QStringLiteral("Wood")}));
    // Numbering starts again in each group: texture 7 is "Wood 1" and texture 10 is "Wood 4".
    QCOMPARE(Texts(root->child(1)), QStringList({QStringLiteral("Wood 1"), QStringLiteral("Wood 2"),
                                                 QStringLiteral("Wood 3"), QStringLiteral("Wood 4")}));
    // The tree has its current item although another tab is in front.
    QCOMPARE(textures->currentItem()->text(0), QStringLiteral("Marble 1"));

    QCOMPARE(Child<QListWidget>(d, "lstScheme")->currentItem()->text(),
             QStringLiteral("Default Color Scheme"));
    // Sliders 0 to 2 are red, green and blue of the scheme's first colour, 3 to 5 those of its
    // second.
    QCOMPARE(Child<QLabel>(d, "lblColor0")->text(), QStringLiteral("Red (0)"));
    QCOMPARE(Child<QLabel>(d, "lblColor1")->text(), QStringLiteral("Green (128)"));
    QCOMPARE(Child<QLabel>(d, "lblColor3")->text(), QStringLiteral("Red (128)"));
    QCOMPARE(Child<QSlider>(d, "sldColor3")->value(), 128);

    // Another kind's tab is a change, and pictures may be tiled.
    tabs->setCurrentIndex(2);
    QVERIFY(Enabled(d, "cmdApply"));
    QVERIFY(Child<QCheckBox>(d, "chkTile")->isEnabled());
    QCOMPARE(PixelOf(Child<QLabel>(d, "PicLarge")), FakePictures::Shade(3, 1));
    tabs->setCurrentIndex(3);
    // Tiling is for the picture tab just left; a colour scheme has nothing to tile.
    QVERIFY(!Child<QCheckBox>(d, "chkTile")->isEnabled());
}

// Changes settings on several tabs before a single Apply, to show which of them are written
// together.
void TestCustomWindows::backgroundApplyStoresWhatItShows() {
    CustomizeFixture f;
    frmBackGround d(f.Context());
    QSignalSpy applied(&d, &frmBackGround::Applied);
    auto* textures = Child<QTreeWidget>(d, "tvTexture");
    // The tree is changed while its tab is hidden; the preview is read once the tab is in front.
    textures->setCurrentItem(FindItem(textures, QStringLiteral("Wood 2")));
    Child<QSlider>(d, "sldColor5")->setValue(200);
    QCOMPARE(Child<QLabel>(d, "lblColor5")->text(), QStringLiteral("Blue (200)"));
    Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(0);
    // "Wood 2" is texture 8, as six marbles come before it.
    QCOMPARE(PixelOf(Child<QLabel>(d, "PicTex")), FakePictures::Shade(1, 8));
    Child<QComboBox>(d, "cboTimer")->setCurrentIndex(2);
    Child<QCheckBox>(d, "chkFade")->setChecked(false);
    QVERIFY(Enabled(d, "cmdApply"));

    QTest::mouseClick(Child<QPushButton>(d, "cmdApply"), Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QVERIFY(!Enabled(d, "cmdApply"));
    // The kind stored is the tab in front when Apply was pressed, here 0 for textures.
    QCOMPARE(f.preferences->GetBackIndex(), int16_t(0));
    QCOMPARE(f.preferences->GetTextureIndex(), int16_t(8));
    QCOMPARE(f.preferences->GetWPTimerValue(), int16_t(2));
    QCOMPARE(f.preferences->GetFadeIndex(), int16_t(0));
    // The colour was not touched and keeps its number.
    QCOMPARE(f.preferences->GetColorIndex(), int16_t(7));
    // The scheme's sliders are written whatever tab is in use.
    QCOMPARE(f.Read(f.dataFolders->DefaultSchemeFile()), QByteArray(" 0  128  0  128  0  200 \r\n"));

    QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // OK applies again even though Apply has just done so, hence the second signal.
    QCOMPARE(applied.count(), 2);
    // One call in all, although the choice was applied twice.
    QCOMPARE(f.pictures.finished, 1);
}

// Touches a tab, a list, a slider and a switch, so that each way of changing something is shown to
// be undone by Cancel.
void TestCustomWindows::backgroundCancelStoresNothing() {
    CustomizeFixture f;
    frmBackGround d(f.Context());
    QSignalSpy applied(&d, &frmBackGround::Applied);
    Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(2);
    Child<QListWidget>(d, "lstImage")->setCurrentRow(3);
    Child<QSlider>(d, "sldColor0")->setValue(7);
    Child<QCheckBox>(d, "chkTile")->setChecked(false);
    QTest::mouseClick(Child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(applied.count(), 0);
    // Cancel has to end the background work just as OK does.
    QCOMPARE(f.pictures.finished, 1);
    QCOMPARE(f.preferences->GetBackIndex(), int16_t(1));
    QCOMPARE(f.preferences->GetImageIndex(), int16_t(1));
    QCOMPARE(f.preferences->GetEnableTile(), int16_t(1));
    // The scheme file is there although nothing was applied, and its first number is still 0, not
    // the slider's 7.
    QCOMPARE(f.Read(f.dataFolders->DefaultSchemeFile()), QByteArray(" 0  128  0  128  0  0 \r\n"));
}

// Follows one scheme through its life: a refused name, saving, overwriting, and deletion. The
// steps build on each other, so their order matters.
void TestCustomWindows::colorSchemesSaveAsAndDelete() {
    CustomizeFixture f;
    frmBackGround d(f.Context());
    Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    Child<QSlider>(d, "sldColor0")->setValue(10);
    const QString folder = f.dataFolders->SchemeFolder();

    // The first name holds a slash and is refused, so the dialog asks again and takes the second.
    f.prompts.inputs = {QStringLiteral("Sea/Green"), QStringLiteral("Ocean")};
    QTest::mouseClick(Child<QPushButton>(d, "cmdSaveAs"), Qt::LeftButton);
    // Three prompts: the name, the complaint, and the name once more.
    QCOMPARE(f.prompts.asked.size(), 3);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Please Enter a Name"));
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Color Schemes"));
    QCOMPARE(f.prompts.asked[0].initial, QStringLiteral("Color Scheme 1"));
    QCOMPARE(f.prompts.asked[1].text,
             QStringLiteral("Name should not contain these characters : /\\:*?\"<>|"));
    // The refused name is offered again, so the player can mend it instead of typing it anew.
    QCOMPARE(f.prompts.asked[2].initial, QStringLiteral("Sea/Green"));
    QCOMPARE(f.Read(folder + QStringLiteral("/Ocean")), QByteArray(" 10  128  0  128  0  0 \r\n"));
    // A slash taken as part of a path would have left something called "Sea" here.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Sea")));
    // The saved scheme becomes the current one, both in the list and in the choice to be applied.
    QCOMPARE(Child<QListWidget>(d, "lstScheme")->currentItem()->text(), QStringLiteral("Ocean"));
    QCOMPARE(d.Choice().schemeFile, folder + QStringLiteral("/Ocean"));

    // An existing name needs a Yes; an empty answer asks nothing more.
    Child<QSlider>(d, "sldColor0")->setValue(20);
    // Cleared so that the counts below cover this step alone.
    f.prompts.asked.clear();
    f.prompts.inputs = {QStringLiteral("Ocean")};
    f.prompts.answers = {PromptAnswer::No};
    d.SaveSchemeAs();
    // The name and the question about overwriting. After the No the name is not asked for again.
    QCOMPARE(f.prompts.asked.size(), 2);
    QCOMPARE(f.prompts.asked[1].text,
             QStringLiteral("A scheme already exists with the name \"Ocean\". Do you want to overwrite ?"));
    QCOMPARE(f.prompts.asked[1].buttons, PromptButtons::YesNo);
    // The first number is still 10, though the slider stands at 20.
    QCOMPARE(f.Read(folder + QStringLiteral("/Ocean")), QByteArray(" 10  128  0  128  0  0 \r\n"));
    // The No is used up and no other answer is queued; the question then passes as agreed to, and
    // the file takes the 20.
    f.prompts.inputs = {QStringLiteral("Ocean")};
    d.SaveSchemeAs();
    QCOMPARE(f.Read(folder + QStringLiteral("/Ocean")), QByteArray(" 20  128  0  128  0  0 \r\n"));
    f.prompts.asked.clear();
    // An empty name ends the matter without a complaint, unlike a name with forbidden characters.
    f.prompts.inputs = {QString()};
    d.SaveSchemeAs();
    QCOMPARE(f.prompts.asked.size(), 1);

    // The default scheme stays; another goes, and the default is chosen.
    auto* list = Child<QListWidget>(d, "lstScheme");
    list->setCurrentItem(
        list->findItems(QStringLiteral("Default Color Scheme"), Qt::MatchExactly).constFirst());
    f.prompts.asked.clear();
    QTest::mouseClick(Child<QPushButton>(d, "cmdDelete"), Qt::LeftButton);
    QCOMPARE(f.prompts.Messages(), QStringList{QStringLiteral("Default Scheme cannot be deleted.")});
    QVERIFY(QFileInfo::exists(f.dataFolders->DefaultSchemeFile()));
    // Ocean has to be the current row, as DeleteScheme() takes no name and works on the selection.
    list->setCurrentItem(list->findItems(QStringLiteral("Ocean"), Qt::MatchExactly).constFirst());
    d.DeleteScheme();
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Ocean")));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Default Color Scheme"));
    // The sliders follow the selection back to the default scheme: 0 again, no longer Ocean's 20.
    QCOMPARE(Child<QSlider>(d, "sldColor0")->value(), 0);
}

// A scheme file that cannot be read must not be lost by accident: it stays untouched until the
// player sets colours for it.
void TestCustomWindows::aSchemeThatDoesNotReadIsToldAndKept() {
    CustomizeFixture f;
    // Has to come before the junk is written, since Write() makes no folders. It also gives the
    // list a second scheme to switch to.
    f.dataFolders->CreateDefaultSchemeFile();
    const QString junk = f.dataFolders->SchemeFolder() + QStringLiteral("/Junk");
    // Write() wants a path relative to the home, so the full path is turned back into one. The
    // text has three words where six numbers belong.
    QVERIFY(!f.Write(QDir(f.home.path()).relativeFilePath(junk), "12 blue 300").isEmpty());
    // With kind 3 stored, the dialog opens straight on the unreadable scheme.
    f.preferences->SetBackIndex(3);
    f.preferences->SetSchemeFile(junk);
    frmBackGround d(f.Context());
    // Told once, in words, under the schemes' title; neither OK nor Apply can take it.
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].title, QStringLiteral("Color Schemes"));
    QVERIFY2(f.prompts.asked[0].text.startsWith(
                 QStringLiteral("The color scheme \"Junk\" cannot be used: it should hold six numbers")),
             qPrintable(f.prompts.asked[0].text));
    QVERIFY(!Enabled(d, "cmdOK"));
    QVERIFY(!Enabled(d, "cmdApply"));
    auto* list = Child<QListWidget>(d, "lstScheme");
    // The list holds two schemes, so this picks the other one whichever row the junk is in.
    list->setCurrentRow(list->currentRow() == 0 ? 1 : 0);
    QVERIFY(Enabled(d, "cmdOK"));
    list->setCurrentItem(list->findItems(QStringLiteral("Junk"), Qt::MatchExactly).constFirst());
    // Coming back to the scheme does not tell the player a second time.
    QCOMPARE(f.prompts.asked.size(), 1);

    // Applying another kind leaves the file as it was.
    Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(1);
    d.Apply();
    QCOMPARE(f.preferences->GetBackIndex(), int16_t(1));
    // Apply otherwise writes the sliders whatever tab is in front. An unread scheme is left out,
    // or its text would be replaced by numbers nobody chose.
    QCOMPARE(f.Read(junk), QByteArray("12 blue 300"));

    // Colours set on the sliders mend it.
    Child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    // With the scheme tab in front the unread file counts again, so OK closes once more.
    QVERIFY(!Enabled(d, "cmdOK"));
    Child<QSlider>(d, "sldColor2")->setValue(99);
    QVERIFY(Enabled(d, "cmdOK"));
    d.Apply();
    // The five sliders that were not moved supply the default scheme's numbers around the new 99.
    QCOMPARE(f.Read(junk), QByteArray(" 0  128  99  128  0  0 \r\n"));
    QCOMPARE(f.preferences->GetSchemeFile(), junk);
}

// The list starts with a default picture that cannot be removed; the test adds one, damages it on
// disk and takes it out again.
void TestCustomWindows::customImagesAddAndRemove() {
    CustomizeFixture f;
    // Kind 4 is the tab of the player's own pictures.
    f.preferences->SetBackIndex(4);
    const QString fallback = f.dataFolders->DefaultCustImageFile();
    const QString photo = f.Picture(QStringLiteral("photo.bmp"), Qt::yellow);
    frmBackGround d(f.Context());
    auto* list = Child<QListWidget>(d, "lstCustImg");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("CustomImage.bmp"));
    QCOMPARE(list->item(0)->toolTip(), QDir::toNativeSeparators(fallback));

    // Answers the file prompt that the click opens.
    f.prompts.paths = {photo};
    QTest::mouseClick(Child<QPushButton>(d, "cmdAdd"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].file.filter,
             QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
    QCOMPARE(f.prompts.asked[0].file.startFolder, f.dataFolders->DocumentsFolder());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("photo.bmp"));
    // The folder of the chosen picture is stored; the prompt above still began in the documents
    // folder.
    QCOMPARE(f.preferences->GetCustImageInitDir(), f.home.path());
    QCOMPARE(PixelOf(Child<QLabel>(d, "picCustImg")), QColor(Qt::yellow));

    // A file that is no picture is told and not listed.
    const QString fake = f.Write(QStringLiteral("fake.jpg"), "just text");
    f.prompts.paths = {fake};
    // The stored list is compared as well as the visible one, as a refused file must reach
    // neither.
    const QStringList listBefore = f.func->GetLIST(0);
    d.AddCustomImage();
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("fake.jpg")));
    QCOMPARE(list->count(), 2);
    QCOMPARE(f.func->GetLIST(0), listBefore);

    // A listed picture that was damaged since is told once and cannot be applied.
    f.Write(QStringLiteral("photo.bmp"), "damaged");
    // Row 1 is already current, and setting it again would signal nothing; the detour over row 0
    // makes the dialog look at the file anew.
    list->setCurrentRow(0);
    list->setCurrentRow(1);
    // Two messages so far: one for the false jpg, one for the damaged picture.
    QCOMPARE(f.prompts.Messages().size(), 2);
    QVERIFY(!Enabled(d, "cmdOK"));
    list->setCurrentRow(0);
    list->setCurrentRow(1);
    // The second visit to the damaged picture adds no message.
    QCOMPARE(f.prompts.Messages().size(), 2);

    list->setCurrentRow(0);
    d.RemoveCustomImage();
    QCOMPARE(f.prompts.Messages().constLast(), QStringLiteral("Default Picture cannot be deleted."));
    QCOMPARE(list->count(), 2);
    // Removing works on the current row, which must not be the default picture in row 0.
    list->setCurrentRow(1);
    d.RemoveCustomImage();
    QCOMPARE(list->count(), 1);
    // The choice falls back to the default picture, so the preferences never point at the entry
    // just removed.
    QCOMPARE(f.preferences->GetCustImageFile(), fallback);
    // The entry must leave the stored list too, or the next dialog would show it again.
    QVERIFY(!f.func->IsExists(0, photo));
}

void TestCustomWindows::imageFoldersRefuseWhatCannotBeShown() {
    CustomizeFixture f;
    // Makes both levels at once; the two files below need "pics" to be there.
    QDir(f.home.path()).mkpath(QStringLiteral("pics/empty"));
    const QString red = f.Picture(QStringLiteral("pics/red.bmp"), Qt::red);
    const QString broken = f.Write(QStringLiteral("pics/broken.jpg"), "not a jpeg");
    f.preferences->SetBackIndex(5);
    frmBackGround d(f.Context());
    // The tab opens at the folder of the stored picture, the default custom picture's.
    QCOMPARE(d.ImageFolder(), f.dataFolders->GamesFolder());
    QVERIFY(Enabled(d, "cmdOK"));

    // A folder typed in goes to it on Enter; the dialog stays open.
    d.show();
    // Focus and keys reach the line edit only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* typed = Child<QLineEdit>(d, "txtFolder");
    typed->setFocus();
    typed->setText(QDir::toNativeSeparators(f.Path(QStringLiteral("pics"))));
    // In a dialog, Enter normally presses the default button; here it must only change the folder.
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(d.isVisible());
    QCOMPARE(d.ImageFolder(), f.Path(QStringLiteral("pics")));
    d.ChooseFolderImage(red);
    QCOMPARE(PixelOf(Child<QLabel>(d, "picFolderImg")), QColor(Qt::red));
    d.Apply();
    QCOMPARE(f.preferences->GetImageFolderFile(), red);
    QCOMPARE(f.preferences->GetBackIndex(), int16_t(5));

    // A file that cannot be shown may be chosen but not used: the player is told, and both buttons
    // close until a good picture is chosen.
    d.ChooseFolderImage(broken);
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("broken.jpg")));
    QVERIFY(!Enabled(d, "cmdOK"));
    QVERIFY(!Enabled(d, "cmdApply"));
    d.ChooseFolderImage(red);
    QVERIFY(Enabled(d, "cmdOK"));

    QVERIFY(d.GoToFolder(f.Path(QStringLiteral("pics/empty"))));
    // The move succeeds, but an empty folder offers no picture for OK to take.
    QVERIFY(!Enabled(d, "cmdOK"));
    // A folder that is not there gives false and one message, and the dialog stays where it was.
    QVERIFY(!d.GoToFolder(f.Path(QStringLiteral("pics/gone"))));
    QCOMPARE(f.prompts.Messages().size(), 2);
    QVERIFY(f.prompts.Messages().constLast().startsWith(QStringLiteral("The folder ")));
    QCOMPARE(d.ImageFolder(), f.Path(QStringLiteral("pics/empty")));
    // Looking around after Apply has not altered the stored picture.
    QCOMPARE(f.preferences->GetImageFolderFile(), red);
}

// The first part asks the loader directly, the second through the model a view would use. In both,
// a request returns at once and the picture comes later.
void TestCustomWindows::thumbnailsAreMadeOnRequestInTheBackground() {
    CustomizeFixture f;
    const QString wide = f.Picture(QStringLiteral("wide.bmp"), Qt::blue, QSize(400, 100));
    const QString fake = f.Write(QStringLiteral("fake.gif"), "GIF?");
    ThumbnailLoader loader(QSize(64, 48));
    QSignalSpy ready(&loader, &ThumbnailLoader::Ready);
    // The first request finds nothing ready: it gives a null picture and puts the file in line.
    QVERIFY(loader.Thumbnail(wide).isNull());
    QVERIFY(loader.Thumbnail(fake).isNull());
    QCOMPARE(loader.Pending(), 2);
    // Returns once both files are done and reported, so the counts can be read directly after it.
    loader.WaitForAll();
    QCOMPARE(ready.count(), 2);
    QCOMPARE(loader.Pending(), 0);
    const QPixmap thumbnail = loader.Thumbnail(wide);
    // The shape is kept and the width decides: 400 to 64 is a factor of 0.16, which makes 100 into
    // 16.
    QCOMPARE(thumbnail.size(), QSize(64, 16));
    QCOMPARE(QColor(thumbnail.toImage().pixel(10, 8)), QColor(Qt::blue));
    // A file that is no picture still gets something to show, so null means "not ready" and not
    // "failed".
    QVERIFY(!loader.Thumbnail(fake).isNull());

    // A folder's files get theirs only as a view asks for them.
    for (int i = 0; i < 30; ++i) {
        f.Picture(QStringLiteral("p%1.bmp").arg(i));
    }
    QFileSystemModel files;
    QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
    const QModelIndex folder = files.setRootPath(f.home.path());
    // The file model reads a folder in the background; before this signal its rows may not all be
    // there.
    QVERIFY(loaded.wait(10000));
    ThumbnailLoader lazy(QSize(64, 48));
    ThumbnailModel model(&files, &lazy);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex one = model.mapFromSource(files.index(f.Path(QStringLiteral("p7.bmp"))));
    QVERIFY(one.isValid());
    // More than 30 rows are listed, yet nothing has been loaded for them so far.
    QVERIFY(model.rowCount(model.mapFromSource(folder)) > 30);
    const QPixmap waiting = qvariant_cast<QPixmap>(model.data(one, Qt::DecorationRole));
    // Until the picture is ready the model gives a clear tile of the full size, so a view need not
    // move its items later.
    QCOMPARE(waiting.size(), QSize(64, 48));
    QCOMPARE(waiting.toImage().pixelColor(5, 5).alpha(), 0);
    // One and not 30: only the row that was asked for is loaded.
    QCOMPARE(lazy.Pending(), 1);
    lazy.WaitForAll();
    QCOMPARE(changed.count(), 1);
    // The change names the very row that was waiting, so a view can redraw that one alone.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), one);
    const QPixmap made = qvariant_cast<QPixmap>(model.data(one, Qt::DecorationRole));
    // The file is 40 x 30, and 1.6 times that is exactly 64 x 48, so the scaled picture leaves no
    // clear margin at (5, 5).
    QCOMPARE(made.size(), QSize(64, 48));
    QCOMPARE(QColor(made.toImage().pixel(5, 5)), QColor(Qt::darkCyan));
}

// Opens the dialog in turn to cancel, to accept, and with stored numbers that name no deck.
void TestCustomWindows::deckDialog() {
    CustomizeFixture f;
    {
        frmCardDeck d(f.Context());
        QCOMPARE(d.windowTitle(), QStringLiteral("Customize Card Deck"));
        QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Deck")});
        auto* tree = Child<QTreeWidget>(d, "tvDeck");
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Card Decks"));
        QCOMPARE(root->data(0, Qt::UserRole + 1).toString(), QStringLiteral("Main0"));
        QVERIFY(root->isExpanded());
        QCOMPARE(Texts(root), QStringList({QStringLiteral("Classic"), QStringLiteral("Rosette"),
                                           QStringLiteral("Modern")}));
        QCOMPARE(Texts(root->child(2)).constLast(), QStringLiteral("Modern 4"));
        // Deck 7 is the third of the second group: 7 - 4 = 3.
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Rosette 3"));
        QCOMPARE(d.CurrentDeck(), 7);
        QCOMPARE(PixelOf(Child<QLabel>(d, "PicDeck")), FakePictures::Shade(4, 7));

        // A group is no deck, so choosing one leaves the current deck as it is.
        d.ChooseNode(root->child(0));
        QCOMPARE(d.CurrentDeck(), 7);
        d.ChooseNode(FindItem(tree, QStringLiteral("Modern 2")));
        // Two groups of four come first, so "Modern 2" is deck 8 + 2 = 10.
        QCOMPARE(d.CurrentDeck(), 10);
        QCOMPARE(PixelOf(Child<QLabel>(d, "PicDeck")), FakePictures::Shade(4, 10));
        QTest::mouseClick(Child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    }
    // Cancel dropped deck 10; the stored number is unchanged.
    QCOMPARE(f.preferences->GetDeckIndex(), int16_t(7));
    {
        frmCardDeck d(f.Context());
        QSignalSpy changed(&d, &frmCardDeck::DeckChanged);
        d.ChooseNode(FindItem(Child<QTreeWidget>(d, "tvDeck"), QStringLiteral("Classic 2")));
        QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        // The signal carries the deck's number, the same one that is stored.
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        QCOMPARE(f.preferences->GetDeckIndex(), int16_t(2));
    }
    // The numbers just outside 1 to 12 on either side; both fall back to deck 7.
    for (const int16_t stored : {int16_t(0), int16_t(13)}) {
        f.preferences->SetDeckIndex(stored);
        frmCardDeck d(f.Context());
        QCOMPARE(d.CurrentDeck(), 7);
    }
}

void TestCustomWindows::soundsTree() {
    CustomizeFixture f;
    f.Write(QStringLiteral("Program/Start.wav"), PcmWave());
    frmSounds d(f.Context());
    QCOMPARE(d.windowTitle(), QStringLiteral("Sounds"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Sounds")});
    auto* tree = Child<QTreeWidget>(d, "tvSound");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Sound Schemes"));
    QCOMPARE(Texts(root),
             QStringList({QStringLiteral("Game"), QStringLiteral("Favorites"), QStringLiteral("Pending List"),
                          QStringLiteral("Statistics"), QStringLiteral("Customize"), QStringLiteral("Tools"),
                          QStringLiteral("Help")}));
    // Gathers the tag of each leaf from its item data, as the visible text can differ from it.
    QStringList tags;
    for (int g = 0; g < root->childCount(); ++g) {
        for (int l = 0; l < root->child(g)->childCount(); ++l) {
            tags << root->child(g)->child(l)->data(0, Qt::UserRole).toString();
        }
    }
    QStringList expected = cSound::Tags();
    QCOMPARE(tags.size(), 30);
    // Both lists are sorted because only their content has to agree. A tag that is missing or
    // doubled in the tree still makes them differ.
    tags.sort();
    expected.sort();
    QCOMPARE(tags, expected);
    QCOMPARE(Texts(root->child(0)).at(2), QStringLiteral("Move Card"));
    QCOMPARE(Texts(root->child(5)).at(2), QStringLiteral("Hot Games"));
    // Leaf() goes by the tag "Hot", not by the text the player sees.
    QCOMPARE(d.Leaf(QStringLiteral("Hot"))->text(0), QStringLiteral("Hot Games"));

    // Every event names its file, the default one where nothing is stored.
    QVERIFY(d.ShowsSound(d.Leaf(QStringLiteral("Start"))));
    // No Win.wav was written, yet the event counts as having a sound: the path decides, not the
    // file.
    QVERIFY(d.ShowsSound(d.Leaf(QStringLiteral("Win"))));
    // Pause has neither a stored file nor a default one.
    QVERIFY(!d.ShowsSound(d.Leaf(QStringLiteral("Pause"))));
    tree->setCurrentItem(d.Leaf(QStringLiteral("Start")));
    QCOMPARE(Child<QLineEdit>(d, "txtFile")->text(),
             QDir::toNativeSeparators(f.preferences->DefaultSoundFile(QStringLiteral("Start"))));
    QVERIFY(Enabled(d, "cmdPlay") && Enabled(d, "cmdRemove") && Enabled(d, "cmdBrowse"));
    QVERIFY(!Enabled(d, "cmdApply"));
    // The default is already in force, so there is nothing to go back to.
    QVERIFY(!Enabled(d, "cmdDefault"));
    // A group has no sound of its own, so the file box empties and its buttons close.
    tree->setCurrentItem(root->child(3));
    QVERIFY(Child<QLineEdit>(d, "txtFile")->text().isEmpty());
    QVERIFY(!Enabled(d, "cmdBrowse") && !Enabled(d, "cmdPlay") && !Enabled(d, "cmdRemove"));
    tree->setCurrentItem(d.Leaf(QStringLiteral("Pause")));
    // An event without a sound can be given one, but has nothing to play or remove.
    QVERIFY(Enabled(d, "cmdBrowse") && !Enabled(d, "cmdPlay") && !Enabled(d, "cmdRemove"));
}

// A file that is browsed to waits for Apply, while Remove and Default are stored at once. The
// checks on the preferences after each click keep these apart.
void TestCustomWindows::soundsBrowseApplyRemoveDefault() {
    CustomizeFixture f;
    const QString good = f.Write(QStringLiteral("chime.wav"), PcmWave());
    const QString bad = f.Write(QStringLiteral("notes.wav"), "these are not sounds");
    const QString standard = f.preferences->DefaultSoundFile(QStringLiteral("Undo"));
    frmSounds d(f.Context());
    auto* tree = Child<QTreeWidget>(d, "tvSound");
    auto* file = Child<QLineEdit>(d, "txtFile");
    tree->setCurrentItem(d.Leaf(QStringLiteral("Undo")));

    f.prompts.paths = {bad};
    QTest::mouseClick(Child<QPushButton>(d, "cmdBrowse"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked[0].file.filter, QStringLiteral("Sound Files (*.wav)|*.wav"));
    QVERIFY(f.prompts.asked[0].file.fileName.isEmpty());
    QCOMPARE(f.prompts.Messages().size(), 1);
    QVERIFY(f.prompts.Messages().constFirst().contains(QStringLiteral("it is not a wave sound file")));
    // The refused file changes nothing: the box, the Apply button and the stored path are as
    // before.
    QCOMPARE(file->text(), QDir::toNativeSeparators(standard));
    QVERIFY(!Enabled(d, "cmdApply"));
    QCOMPARE(f.preferences->GetSoundFile(QStringLiteral("Undo")), standard);

    f.prompts.paths = {good};
    d.Browse();
    QCOMPARE(file->text(), QDir::toNativeSeparators(good));
    QVERIFY(Enabled(d, "cmdApply"));
    // Browsing alone only shows the new file; the preferences still hold the default.
    QCOMPARE(f.preferences->GetSoundFile(QStringLiteral("Undo")), standard);
    QTest::mouseClick(Child<QPushButton>(d, "cmdPlay"), Qt::LeftButton);
    // Play uses the file in the box, so a choice can be heard before it is applied.
    QCOMPARE(f.player.played, QStringList{good});
    QTest::mouseClick(Child<QPushButton>(d, "cmdApply"), Qt::LeftButton);
    QCOMPARE(f.preferences->GetSoundFile(QStringLiteral("Undo")), good);
    // One preload in all, though the file was browsed to, played and applied by now.
    QCOMPARE(f.player.preloaded, QStringList{good});
    QVERIFY(!Enabled(d, "cmdApply"));
    QVERIFY(Enabled(d, "cmdDefault"));

    QTest::mouseClick(Child<QPushButton>(d, "cmdRemove"), Qt::LeftButton);
    QVERIFY(file->text().isEmpty());
    // An empty path is stored on purpose: it means silence, where an event with nothing stored
    // would get its default.
    QCOMPARE(f.preferences->GetSoundFile(QStringLiteral("Undo")), QString());
    QVERIFY(!Enabled(d, "cmdPlay") && !Enabled(d, "cmdRemove"));
    QVERIFY(!d.ShowsSound(d.Leaf(QStringLiteral("Undo"))));

    QTest::mouseClick(Child<QPushButton>(d, "cmdDefault"), Qt::LeftButton);
    // The stored silence is gone, and the default path is given again.
    QCOMPARE(f.preferences->GetSoundFile(QStringLiteral("Undo")), standard);
    QCOMPARE(file->text(), QDir::toNativeSeparators(standard));
    QVERIFY(!Enabled(d, "cmdDefault"));
}

void TestCustomWindows::animationSliders() {
    CustomizeFixture f;
    {
        frmAnimation d(f.Context());
        QCOMPARE(d.windowTitle(), QStringLiteral("Animation"));
        QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Animation")});
        // The slider shows 50 less the stored value, so higher on the slider is lower in the
        // preferences: a stored 5 shows as 45, a stored 7 as 43.
        QCOMPARE(Child<QSlider>(d, "sldCardSpeed")->value(), 45);
        QCOMPARE(Child<QSlider>(d, "sldUndoSpeed")->value(), 45);
        QCOMPARE(Child<QSlider>(d, "sldUndoallSpeed")->value(), 48);
        QCOMPARE(Child<QSlider>(d, "sldReplaySpeed")->value(), 43);
        QCOMPARE(Child<QGroupBox>(d, "fraReplaySpeed")->title(), QStringLiteral("Replay Speed : 43"));
        QCOMPARE(Child<QGroupBox>(d, "fraUndoallSpeed")->title(),
                 QStringLiteral("Undoall/Redoall Speed : 48"));
        d.Slider(0)->setValue(50);
        d.Slider(3)->setValue(0);
        // The titles follow the sliders while they move; the untouched frame keeps its number.
        QCOMPARE(d.Frame(0)->title(), QStringLiteral("Card Moving Speed : 50"));
        QCOMPARE(d.Frame(3)->title(), QStringLiteral("Replay Speed : 0"));
        QCOMPARE(d.Frame(1)->title(), QStringLiteral("Undo/Redo Speed : 45"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    // Escape stored nothing, although two sliders had been moved.
    QCOMPARE(f.preferences->GetCardSpeed(), int16_t(5));
    QCOMPARE(f.preferences->GetReplaySpeed(), int16_t(7));
    {
        frmAnimation d(f.Context());
        d.Slider(0)->setValue(50);
        d.Slider(1)->setValue(30);
        d.Slider(3)->setValue(0);
        QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    }
    // Turned back on storing: 50 becomes 0, 30 becomes 20, the untouched 48 becomes 2, and 0
    // becomes 50.
    QCOMPARE(f.preferences->GetCardSpeed(), int16_t(0));
    QCOMPARE(f.preferences->GetUndoSpeed(), int16_t(20));
    QCOMPARE(f.preferences->GetUndoallSpeed(), int16_t(2));
    QCOMPARE(f.preferences->GetReplaySpeed(), int16_t(50));
    f.preferences->SetUndoSpeed(80);
    frmAnimation d(f.Context());
    // A stored 80 would give 50 - 80 = -30, so the slider stops at its lowest value.
    QCOMPARE(d.Slider(1)->value(), 0);
}

// This dialog has no step between a click and its storing: a switch writes its setting and sends
// SettingsChanged at once.
void TestCustomWindows::optionsStoreAtOnce() {
    CustomizeFixture f;
    frmOptions d(f.Context());
    QSignalSpy changed(&d, &frmOptions::SettingsChanged);
    QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(f.sounds.events, QStringList{QStringLiteral("Options")});
    auto* tabs = Child<QTabWidget>(d, "SSTab1");
    // The closing space belongs to the caption, and the comparison is exact.
    QCOMPARE(tabs->tabText(1), QStringLiteral("Random "));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Recent List"));
    QCOMPARE(Child<QCheckBox>(d, "chkShowTime")->text(), QStringLiteral("Show Game Time "));
    QCOMPARE(Child<QCheckBox>(d, "chkGameSave")->text(),
             QStringLiteral("Save unfinished game and restart it in next session"));
    QVERIFY(
        Child<QLabel>(d, "lblRangeNote")->text().contains(QStringLiteral("random generator will generate")));
    QVERIFY(Child<QLabel>(d, "lblIncNote")->text().contains(QStringLiteral("lost or unfinished games")));
    for (const char* name : {"chkShowTime", "chkShowScore", "chkShowMoves", "chkShowCardsLeft", "chkFitTable",
                             "chkShowSplash", "chkGameSave", "chkEnableInc", "chkEnableFin"}) {
        // The name is passed on as the message, so a failure in the loop tells which switch it
        // was.
        QVERIFY2(Child<QCheckBox>(d, name)->isChecked(), name);
    }
    QCOMPARE(Child<QCheckBox>(d, "chkFitTable")->text(), QStringLiteral("Fit table to window"));
    QCOMPARE(Child<QCheckBox>(d, "chkShowSplash")->text(), QStringLiteral("Show splash screen at start"));
    // Winnable deals only is off until the player turns it on.
    auto* winnable = Child<QCheckBox>(d, "chkWinnableOnly");
    QCOMPARE(winnable->text(), QStringLiteral("Winnable deals only"));
    QVERIFY(!winnable->isChecked());
    // Uses click() because it acts like the player's mouse and sends clicked() as well as toggling
    // the box.
    winnable->click();
    QCOMPARE(f.preferences->GetWinnableOnly(), int16_t(1));
    QCOMPARE(changed.count(), 1);

    Child<QCheckBox>(d, "chkShowScore")->click();
    QCOMPARE(f.preferences->GetShowScore(), int16_t(0));
    QCOMPARE(changed.count(), 2);
    Child<QCheckBox>(d, "chkEnableInc")->click();
    QCOMPARE(f.preferences->GetEnableInc(), int16_t(0));
    // Its neighbour on the same subject must keep its value.
    QCOMPARE(f.preferences->GetEnableFin(), int16_t(1));
    // Each switch stores its own setting and no other.
    Child<QCheckBox>(d, "chkShowSplash")->click();
    QCOMPARE(f.preferences->GetShowSplash(), int16_t(0));
    QCOMPARE(f.preferences->GetFitTable(), int16_t(1));
    Child<QCheckBox>(d, "chkFitTable")->click();
    QCOMPARE(f.preferences->GetFitTable(), int16_t(0));
    QCOMPARE(f.preferences->GetShowSplash(), int16_t(0));
    Child<QCheckBox>(d, "chkEnableInc")->click();
    // A second click brings back 1, the value that counts as on.
    QCOMPARE(f.preferences->GetEnableInc(), int16_t(1));

    auto* range = Child<QComboBox>(d, "cboRange");
    QCOMPARE(range->count(), 15);
    QCOMPARE(range->currentText(), QStringLiteral("999,999"));
    QCOMPARE(range->itemText(3), QStringLiteral("9,999"));
    range->setCurrentIndex(0);
    // Taken just before the signal, so that the check below counts this one change and none of the
    // earlier ones.
    const qsizetype before = changed.count();
    // Setting the index from code does not send activated(), which Qt keeps for the user's choice,
    // so the test sends it itself.
    emit range->activated(0);
    // Ranges are stored counting from 1, so the first row becomes 1.
    QCOMPARE(f.preferences->GetRangeIndex(), int16_t(1));
    // Said at once, so that a winnable number is sought in the new range.
    QCOMPARE(changed.count(), before + 1);

    // A switch stored as anything but 1 shows cleared.
    f.preferences->SetShowMoves(2);
    frmOptions again(f.Context());
    QVERIFY(!Child<QCheckBox>(again, "chkShowMoves")->isChecked());
    // The new dialog reads the store, where the click above left the score switched off.
    QVERIFY(!Child<QCheckBox>(again, "chkShowScore")->isChecked());
}

void TestCustomWindows::optionsClearNow() {
    CustomizeFixture f;
    {
        frmOptions d(f.Context());
        // With all three lists empty there is nothing to clear.
        QVERIFY(!Enabled(d, "cmdClearSaved") && !Enabled(d, "cmdClearOpened") &&
                !Enabled(d, "cmdClearPlayed"));
    }
    RecordingMenuIcons menus(
        {QStringLiteral("mFile(12)"), QStringLiteral("mFile(13)"), QStringLiteral("mFile(14)")});
    // The lists get menus to show themselves in; the last checks read these to see what the player
    // would see.
    f.recent->SetMenus(&menus, 3);
    f.recent->AddRecent(RecentList::Played, QStringLiteral("Spider - 5"));
    // The entry for the saved list is the path of a real file; the played one is just a text.
    const QString saved = f.Write(QStringLiteral("a.qx0"), "x");
    f.recent->AddRecent(RecentList::Saved, saved);
    frmOptions d(f.Context());
    QSignalSpy changed(&d, &frmOptions::SettingsChanged);
    // The dialog is opened after the entries were added, and each button follows its own list.
    QVERIFY(Enabled(d, "cmdClearSaved") && !Enabled(d, "cmdClearOpened") && Enabled(d, "cmdClearPlayed"));

    f.prompts.answers = {PromptAnswer::No};
    QTest::mouseClick(Child<QPushButton>(d, "cmdClearPlayed"), Qt::LeftButton);
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), int16_t(1));
    QVERIFY(Enabled(d, "cmdClearPlayed"));
    // Saying No is no change, so no signal goes out.
    QCOMPARE(changed.count(), 0);

    // No answer is queued now, so the question passes as agreed to and the list is emptied.
    QTest::mouseClick(Child<QPushButton>(d, "cmdClearPlayed"), Qt::LeftButton);
    QCOMPARE(f.recent->GetRecentCount(RecentList::Played), int16_t(0));
    QCOMPARE(f.prompts.Messages().constLast(), QStringLiteral("Successfully Cleared"));
    QVERIFY(!Enabled(d, "cmdClearPlayed"));
    QVERIFY(Enabled(d, "cmdClearSaved"));
    QCOMPARE(changed.count(), 1);
    const auto played = menus.Children(QStringLiteral("mFile(14)"));
    // An emptied list keeps one menu entry, "None", so its menu is not left blank.
    QCOMPARE(played.size(), 1);
    QCOMPARE(played.constFirst().caption, QStringLiteral("None"));
    // The saved list still shows its file: clearing one list leaves the others alone.
    QCOMPARE(menus.Children(QStringLiteral("mFile(12)")).constFirst().caption, saved);
}

// Widgets need a full application object, which this main makes before the tests run.
QTEST_MAIN(TestCustomWindows)
#include "tst_customwindows.moc"
