/*
 * Lets the player choose a background on six kinds of tab: textures, colours, built-in pictures,
 * colour schemes, custom pictures and a folder's pictures. The widgets edit m_choice, a working
 * copy loaded from the preferences. Changed marks it as differing, RefreshPreview draws the shown
 * tab and checks its file, and UpdateButtons enables OK and Apply to match. Apply stores the copy
 * and emits Applied. While code instead of the player fills the widgets, m_filling is on and
 * Changed does nothing.
 */
#include "custom/ui/frmBackGround.h"

#include "custom/ui/CustomPictures.h"
#include "custom/ui/Thumbnails.h"
#include "platform/Prompts.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "ui_frmBackGround.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <optional>

namespace {

// Under this role list items hold their file's path and texture leaves their number. The root and
// group nodes of the texture tree hold nothing, which is how they are told apart.
constexpr int kUserRole = Qt::UserRole;
const QString kSchemesTitle = QStringLiteral("Color Schemes");
const QSize kThumbnail(64, 48);

QString Shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// Compares the files the paths lead to, not their text. Empty paths are ruled out first, so a
// setting that names no file matches nothing.
bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a) == QFileInfo(b);
}

// One item per file, named by the file's name and holding its path (shown as a tip when asked).
// Returns the item of `select`, or of `fallback` when `select` is not among them.
QListWidgetItem* AddFileItems(QListWidget* list, const QStringList& paths, const QString& select,
                              const QString& fallback, bool pathAsTip) {
    QListWidgetItem* chosen = nullptr;
    QListWidgetItem* standard = nullptr;
    for (const QString& path : paths) {
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list);
        if (pathAsTip) {
            item->setToolTip(QDir::toNativeSeparators(path));
        }
        item->setData(kUserRole, path);
        if (SameFile(path, select)) {
            chosen = item;
        }
        if (SameFile(path, fallback)) {
            standard = item;
        }
    }
    // Null when neither path is in the list; the callers then leave the choice as it was. If a
    // path occurs twice, the later item is taken.
    return chosen ? chosen : standard;
}

} // namespace

// The order matters: the choice is loaded first, the widgets are filled from it, and the handlers
// that edit it are connected last, so that filling does not look like the player's doing.
frmBackGround::frmBackGround(const CustomizeContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmBackGround>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Sliders and labels are found by name, sldColor0 to sldColor5 and lblColor0 to lblColor5. The
    // form has to keep these names, as the pointers are used without a check.
    for (int i = 0; i < 6; ++i) {
        m_sliders[i] = findChild<QSlider*>(QStringLiteral("sldColor%1").arg(i));
        m_sliderLabels[i] = findChild<QLabel*>(QStringLiteral("lblColor%1").arg(i));
    }

    m_choice = LoadBackgroundChoice(m_context.preferences);
    // The kind last stored, kept apart from the shown tab so that a move to another tab can count
    // as a change.
    m_storedKind = m_choice.backIndex;

    m_filling = true;
    m_ui->cboTimer->addItems(TimerChoices());
    // A stored value outside the list still shows an entry: 9 shows entry 5 and -1 shows entry 0.
    m_ui->cboTimer->setCurrentIndex(std::clamp<int>(m_choice.wpTimerValue, 0, 5));
    m_ui->chkTile->setChecked(m_choice.enableTile != 0);
    m_ui->chkFade->setChecked(m_choice.fadeIndex != 0);
    FillTextures();
    FillColors();
    FillPictures();
    FillSchemes(m_choice.schemeFile);
    FillCustomImages(m_choice.custImageFile);
    SetUpFolders();
    // A kind's number is also its tab's index. An unknown stored kind opens the first tab.
    const bool knownKind = m_storedKind >= 0 && m_storedKind < kBackKinds;
    m_ui->SSTab1->setCurrentIndex(knownKind ? m_storedKind : 0);
    m_filling = false;

    // Going back to the stored kind's tab is not a change in itself, but it does not undo the
    // dirty mark left by an earlier one.
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab != m_storedKind) {
            Changed();
        }
        RefreshPreview();
    });
    // Clicking the root or a group leaves the chosen texture alone, as those nodes carry no
    // number.
    connect(m_ui->tvTexture, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_filling || !item || !item->data(0, kUserRole).isValid()) {
            return;
        }
        m_choice.textureIndex = static_cast<int16_t>(item->data(0, kUserRole).toInt());
        Changed();
        RefreshPreview();
    });
    connect(m_ui->lstColor, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0) {
            return;
        }
        // Rows count from 0 and colours from 1, so row 2 is colour 3. A row of -1, meaning no
        // current row, was turned away above.
        m_choice.colorIndex = static_cast<int16_t>(row + 1);
        Changed();
        RefreshPreview();
    });
    connect(m_ui->chkFade, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.fadeIndex = on ? 1 : 0;
        Changed();
        RefreshPreview();
    });
    connect(m_ui->lstImage, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling || row < 0) {
            return;
        }
        m_choice.imageIndex = static_cast<int16_t>(row + 1);
        Changed();
        RefreshPreview();
    });
    connect(m_ui->lstScheme, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling || !item) {
            return;
        }
        SelectScheme(item->data(kUserRole).toString());
        Changed();
        RefreshPreview();
    });
    for (int i = 0; i < 6; ++i) {
        connect(m_sliders[i], &QSlider::valueChanged, this, [this, i](int value) { SliderMoved(i, value); });
    }
    connect(m_ui->lstCustImg, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (m_filling || !item) {
            return;
        }
        SelectCustomImage(item->data(kUserRole).toString());
        Changed();
        RefreshPreview();
    });
    // Neither tiling nor the timer shows in the preview, so these two handlers do not redraw it.
    connect(m_ui->chkTile, &QCheckBox::toggled, this, [this](bool on) {
        m_choice.enableTile = on ? 1 : 0;
        Changed();
    });
    connect(m_ui->cboTimer, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The box reports -1 when it has no current entry; that is kept as 0.
        m_choice.wpTimerValue = static_cast<int16_t>(std::max(index, 0));
        Changed();
    });
    connect(m_ui->cmdSaveAs, &QPushButton::clicked, this, &frmBackGround::SaveSchemeAs);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &frmBackGround::DeleteScheme);
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &frmBackGround::AddCustomImage);
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &frmBackGround::RemoveCustomImage);
    connect(m_ui->cmdApply, &QPushButton::clicked, this, &frmBackGround::Apply);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        // Apply runs whether or not anything changed, so OK also stores an untouched choice, while
        // the Apply button needs a change.
        Apply();
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // SelectScheme has shown the sliders already if the list had a scheme to select. Without one,
    // this call shows the colours that came with the loaded choice.
    ShowSliders();
    RefreshPreview();
    UpdateButtons();
    m_context.PlaySound("Background");
}

frmBackGround::~frmBackGround() = default;

BackKind frmBackGround::ShownKind() const {
    // The cast relies on the form's tabs standing in the order of BackKind's values.
    return static_cast<BackKind>(m_ui->SSTab1->currentIndex());
}

// --- Filling the tabs ------------------------------------------------------------------------

void frmBackGround::FillTextures() {
    QTreeWidget* tree = m_ui->tvTexture;
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Textures")});
    root->setExpanded(true);
    CustomPictures* pictures = m_context.pictures;
    // Without the built-in pictures the tree is left with its root alone.
    if (!pictures) {
        return;
    }
    QTreeWidgetItem* chosen = nullptr;
    const auto groups = GroupItems(
        pictures->TextureCount(), [pictures](int n) { return pictures->TextureGroup(n); },
        pictures->TextureGroups());
    // A group's items and captions run in parallel: captions.at(i) belongs to the texture numbered
    // items[i].
    for (const ItemGroup& group : groups) {
        auto* node = new QTreeWidgetItem(root, {group.name});
        for (size_t i = 0; i < group.items.size(); ++i) {
            auto* leaf = new QTreeWidgetItem(node, {group.captions.at(static_cast<qsizetype>(i))});
            leaf->setData(0, kUserRole, group.items[i]);
            if (group.items[i] == m_choice.textureIndex) {
                chosen = leaf;
            }
        }
    }
    // The group is opened so that the chosen leaf can be seen. When no leaf has the chosen number,
    // nothing is selected and the number stays in the choice.
    if (chosen) {
        chosen->parent()->setExpanded(true);
        tree->setCurrentItem(chosen);
    }
}

void frmBackGround::FillColors() {
    const int count = m_context.pictures ? m_context.pictures->SchemeCount() : 0;
    for (int n = 1; n <= count; ++n) {
        m_ui->lstColor->addItem(m_context.pictures->SchemeName(n));
    }
    // Colour 3 is row 2. A colour number of 0 gives row -1, which selects nothing.
    m_ui->lstColor->setCurrentRow(m_choice.colorIndex - 1);
}

void frmBackGround::FillPictures() {
    const int count = m_context.pictures ? m_context.pictures->BackgroundImageCount() : 0;
    for (int n = 1; n <= count; ++n) {
        m_ui->lstImage->addItem(m_context.pictures->BackgroundImageName(n));
    }
    m_ui->lstImage->setCurrentRow(m_choice.imageIndex - 1);
}

// Rebuilds the list and selects one scheme, or the default when `select` is not listed. The
// selection's signal is ignored while m_filling is on, so SelectScheme is called directly, and a
// caller that wants the new selection to count as a change has to call Changed itself.
void frmBackGround::FillSchemes(const QString& select) {
    // The earlier state is put back at the end instead of false, because the constructor calls
    // this while its own filling is still going on.
    const bool filling = m_filling;
    m_filling = true;
    QListWidget* list = m_ui->lstScheme;
    list->clear();
    const QString folder = m_context.folders.SchemeFolder();
    // Comes before the folder is listed, so that a default scheme put there now appears in the
    // list.
    m_context.folders.CreateDefaultSchemeFile();
    const QString fallback = m_context.folders.DefaultSchemeFile();
    QStringList paths;
    for (const QString& name : SchemeFiles(folder)) {
        paths.append(QDir(folder).filePath(name));
    }
    // A scheme kept anywhere but the schemes folder is not offered; the default one is.
    QListWidgetItem* chosen = AddFileItems(list, paths, select, fallback, false);
    if (chosen) {
        list->setCurrentItem(chosen);
        SelectScheme(chosen->data(kUserRole).toString());
    }
    m_filling = filling;
}

// Makes a scheme file the current one and loads its colours. If the file cannot be read, the
// colours and sliders keep their earlier values and the scheme is marked unusable, until another
// is selected or a slider is moved.
void frmBackGround::SelectScheme(const QString& path) {
    m_choice.schemeFile = path;
    const SchemeReadResult read = ReadSchemeFile(path);
    m_choice.schemeUsable = read.colors.has_value();
    if (read.colors) {
        m_choice.scheme = *read.colors;
    }
    ShowSliders();
}

// Puts the scheme's six values on the sliders without counting that as the player's work:
// SliderMoved sees m_filling and stops after the label.
void frmBackGround::ShowSliders() {
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i < 6; ++i) {
        const int value = m_choice.scheme.values[static_cast<size_t>(i)];
        m_sliders[i]->setValue(value);
        // Written here too, because a slider whose value stays the same sends no signal and its
        // label would keep the old text.
        m_sliderLabels[i]->setText(SchemeValueName(i) + QStringLiteral(" (") + QString::number(value) +
                                   QLatin1Char(')'));
    }
    m_filling = filling;
}

void frmBackGround::SliderMoved(int index, int value) {
    m_sliderLabels[index]->setText(SchemeValueName(index) + QStringLiteral(" (") + QString::number(value) +
                                   QLatin1Char(')'));
    // The label follows each move, but the choice changes just when the player made it.
    if (m_filling) {
        return;
    }
    m_choice.scheme.values[static_cast<size_t>(index)] = value;
    // Values the player sets are good, whatever the file held.
    m_choice.schemeUsable = true;
    Changed();
    RefreshPreview();
}

// Works like FillSchemes for the custom pictures: the same fallback to the default, the same
// restored m_filling, and the same need for the caller to report a change.
void frmBackGround::FillCustomImages(const QString& select) {
    const bool filling = m_filling;
    m_filling = true;
    QListWidget* list = m_ui->lstCustImg;
    list->clear();
    const QString fallback = m_context.folders.DefaultCustImageFile();
    QListWidgetItem* chosen =
        AddFileItems(list, CustomImages(m_context.lists, m_context.folders), select, fallback, true);
    if (chosen) {
        list->setCurrentItem(chosen);
        SelectCustomImage(chosen->data(kUserRole).toString());
    }
    m_filling = filling;
}

void frmBackGround::SelectCustomImage(const QString& path) {
    m_choice.custImageFile = path;
    // Taken as usable until RefreshPreview reads the file. It does so for the shown tab, so a
    // broken picture comes to light when its tab is open.
    m_custUsable = true;
}

// Sets up two separate models: m_dirs feeds the folder tree, and m_files feeds the icon view
// through the thumbnail proxy. Tree, text field and drive box all lead to GoToFolder, which keeps
// the widgets in step.
void frmBackGround::SetUpFolders() {
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QDir::rootPath());
    m_ui->dirFolder->setModel(m_dirs);
    // Just the name column stays; the others would crowd the narrow tree.
    for (int column = 1; column < m_dirs->columnCount(); ++column) {
        m_ui->dirFolder->hideColumn(column);
    }

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters(PicturePatterns());
    // Files that do not match the patterns are hidden; by default the model would show them greyed
    // out.
    m_files->setNameFilterDisables(false);
    // The loader has to exist before the thumbnail model, which takes its placeholder's size from
    // it.
    m_thumbnails = new ThumbnailLoader(kThumbnail, this);
    m_thumbnailModel = new ThumbnailModel(m_files, m_thumbnails, this);
    QListView* view = m_ui->filImage;
    view->setModel(m_thumbnailModel);
    view->setViewMode(QListView::IconMode);
    view->setIconSize(kThumbnail);
    // Each cell is 64 + 32 = 96 by 48 + 34 = 82, which leaves room for the file name below the
    // picture.
    view->setGridSize(QSize(kThumbnail.width() + 32, kThumbnail.height() + 34));
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    view->setWordWrap(true);

    for (const QFileInfo& drive : QDir::drives()) {
        m_ui->cboDrive->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    }

    // The tree gets a new selection model from setModel, so this connection has to come after that
    // call.
    connect(m_ui->dirFolder->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    GoToFolder(m_dirs->filePath(current));
                }
            });
    connect(view, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The view's indexes belong to the proxy, so they are mapped back before the file model is
        // asked for a path.
        ChooseFolderImage(m_files->filePath(m_thumbnailModel->mapToSource(index)));
    });
    connect(m_ui->txtFolder, &QLineEdit::returnPressed, this,
            [this] { GoToFolder(QDir::fromNativeSeparators(m_ui->txtFolder->text().trimmed())); });
    connect(m_ui->cboDrive, &QComboBox::activated, this,
            [this](int index) { GoToFolder(QDir::fromNativeSeparators(m_ui->cboDrive->itemText(index))); });

    GoToFolder(QFileInfo(m_choice.imageFolderFile).absolutePath());
}

// Moves the tree, the text field and the file view to a folder and returns whether it exists.
// Browsing does not touch the choice: the chosen picture stays until another one is clicked.
bool frmBackGround::GoToFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        TellOnce(QStringLiteral("folder:") + folder,
                 QStringLiteral("The folder %1 does not exist.\n\nThe background stays as it was.")
                     .arg(Shown(folder)));
        // The field goes back to the folder still shown, so that it does not keep the refused
        // text.
        m_ui->txtFolder->setText(QDir::toNativeSeparators(m_folder));
        return false;
    }
    const QString path = info.absoluteFilePath();
    // Ends the loop that setCurrentIndex below starts: the tree reports its new folder and calls
    // this method again. For this to work m_folder has to be set before the tree is moved.
    if (path == m_folder) {
        return true;
    }
    m_folder = path;
    m_ui->txtFolder->setText(QDir::toNativeSeparators(m_folder));
    const QModelIndex dir = m_dirs->index(m_folder);
    m_ui->dirFolder->setCurrentIndex(dir);
    m_ui->dirFolder->scrollTo(dir);
    // The file model answers with its own index for the folder, which has to be mapped to the
    // proxy before the view can use it.
    const QModelIndex files = m_files->setRootPath(m_folder);
    m_ui->filImage->setRootIndex(m_thumbnailModel->mapFromSource(files));
    m_folderHasPictures = !PictureFiles(m_folder).isEmpty();
    // Marks the chosen picture when its own folder is shown. This selects nothing anew, as
    // choosing hangs on a click and not on the current item.
    if (SameFile(QFileInfo(m_choice.imageFolderFile).absolutePath(), m_folder)) {
        m_ui->filImage->setCurrentIndex(
            m_thumbnailModel->mapFromSource(m_files->index(m_choice.imageFolderFile)));
    }
    UpdateButtons();
    return true;
}

void frmBackGround::ChooseFolderImage(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    m_choice.imageFolderFile = path;
    // Assumed for now; the RefreshPreview below reads the file and corrects it if the folder tab
    // is shown.
    m_folderImageUsable = true;
    Changed();
    RefreshPreview();
}

// --- Previews and buttons --------------------------------------------------------------------

QSize frmBackGround::PreviewSize() const {
    // The texture tab's label gives the size for the previews of all the tabs.
    return m_ui->PicTex->minimumSize();
}

void frmBackGround::ShowPicture(QLabel* label, const QPixmap& picture) const {
    if (picture.isNull()) {
        label->clear();
        return;
    }
    const double dpr = devicePixelRatioF();
    // Scaled in device pixels and then marked with the ratio: at 1.5, a preview of 200 by 150 gets
    // 300 by 225 pixels and stays sharp at its size. The picture is stretched to fill the box,
    // whatever its proportions.
    QPixmap shown = picture.scaled(PreviewSize() * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(dpr);
    label->setPixmap(shown);
}

// Draws the shown tab's preview. For the two kinds of picture file it also finds out whether the
// file can be used, so the buttons are updated after the drawing, and a problem is told last.
void frmBackGround::RefreshPreview() {
    const double dpr = devicePixelRatioF();
    const QSize size = PreviewSize();
    const auto canvas = [&] {
        QPixmap box(size * dpr);
        box.setDevicePixelRatio(dpr);
        box.fill(Qt::black);
        return box;
    };
    const auto gradient = [&](const QColor& top, const QColor& bottom) {
        QPixmap box = canvas();
        QPainter painter(&box);
        // The painter works in logical units on a pixmap marked with the ratio, so the gradient
        // runs over the logical height.
        QLinearGradient fade(0, 0, 0, size.height());
        fade.setColorAt(0, top);
        fade.setColorAt(1, bottom);
        painter.fillRect(QRect(QPoint(0, 0), size), fade);
        return box;
    };
    CustomPictures* pictures = m_context.pictures;
    // A problem is told once the buttons show that the choice cannot be taken.
    QString problemKey;
    QString problemText;
    QString problemTitle;
    switch (ShownKind()) {
    case BackKind::Texture: {
        const QPixmap texture = pictures ? pictures->Texture(m_choice.textureIndex) : QPixmap();
        QPixmap box = canvas();
        // Without a texture the box stays black.
        if (!texture.isNull()) {
            QPainter painter(&box);
            painter.drawTiledPixmap(QRect(QPoint(0, 0), size), texture);
        }
        m_ui->PicTex->setPixmap(box);
        break;
    }
    case BackKind::Color: {
        const QColor color = pictures ? pictures->SchemeColor(m_choice.colorIndex) : QColor();
        if (color.isValid()) {
            // Without fading both ends get the same colour, which gives a plain area.
            m_ui->PicColor->setPixmap(gradient(color, m_choice.fadeIndex != 0 ? QColor(Qt::black) : color));
        } else {
            m_ui->PicColor->clear();
        }
        break;
    }
    case BackKind::Picture:
        ShowPicture(m_ui->PicLarge, pictures ? pictures->BackgroundImage(m_choice.imageIndex) : QPixmap());
        break;
    case BackKind::Scheme:
        if (m_choice.schemeUsable) {
            m_ui->PicCustCol->setPixmap(gradient(m_choice.scheme.Top(), m_choice.scheme.Bottom()));
        } else {
            m_ui->PicCustCol->clear();
            // The file is part of the key, so each broken scheme is told about once.
            problemKey = QStringLiteral("scheme:") + m_choice.schemeFile;
            // The file is read again for its reason, because SelectScheme kept nothing but the
            // fact that it failed.
            problemText =
                QStringLiteral("The color scheme \"%1\" cannot be used: %2.\n\nSet its colors with the "
                               "sliders to mend it, or choose another scheme.")
                    .arg(QFileInfo(m_choice.schemeFile).fileName(),
                         ReadSchemeFile(m_choice.schemeFile).reason);
            problemTitle = kSchemesTitle;
        }
        break;
    case BackKind::CustomImage:
    case BackKind::FolderImage: {
        const bool custom = ShownKind() == BackKind::CustomImage;
        const QString path = custom ? m_choice.custImageFile : m_choice.imageFolderFile;
        QLabel* label = custom ? m_ui->picCustImg : m_ui->picFolderImg;
        QImage picture;
        // The result decides the usable flag of the kind being shown, and with it whether OK and
        // Apply are enabled.
        const QString problem = CheckPictureFile(path, &picture, size * dpr);
        (custom ? m_custUsable : m_folderImageUsable) = problem.isEmpty();
        if (problem.isEmpty()) {
            ShowPicture(label, QPixmap::fromImage(picture));
        } else {
            label->clear();
            problemKey = QStringLiteral("picture:") + path;
            problemText =
                QStringLiteral("The picture %1 cannot be shown: %2.\n\nThe background stays as it was.")
                    .arg(Shown(path), problem);
        }
        break;
    }
    }
    UpdateButtons();
    if (!problemKey.isEmpty()) {
        TellOnce(problemKey, problemText, problemTitle);
    }
}

void frmBackGround::Changed() {
    if (m_filling) {
        return;
    }
    m_dirty = true;
    UpdateButtons();
}

// Answers for the shown tab alone, so a broken file on one tab does not block a choice on another.
// The folder tab needs both a picture in the folder on view and a chosen file that can be read;
// the built-in kinds have no file to fail.
bool frmBackGround::ShownChoiceUsable() const {
    switch (ShownKind()) {
    case BackKind::Scheme:
        return m_choice.schemeUsable;
    case BackKind::CustomImage:
        return m_custUsable;
    case BackKind::FolderImage:
        return m_folderHasPictures && m_folderImageUsable;
    default:
        return true;
    }
}

void frmBackGround::UpdateButtons() {
    const bool usable = ShownChoiceUsable();
    // Apply needs a change as well as a usable choice; OK needs the usable choice alone.
    m_ui->cmdApply->setEnabled(m_dirty && usable);
    m_ui->cmdOK->setEnabled(usable);
    const BackKind kind = ShownKind();
    m_ui->chkTile->setEnabled(kind == BackKind::Picture || kind == BackKind::CustomImage ||
                              kind == BackKind::FolderImage);
}

// Previews are redrawn often, so a problem's key is remembered for the life of the dialog and its
// message is not repeated. An empty title stands for the program's own.
void frmBackGround::TellOnce(const QString& key, const QString& text, const QString& title) {
    if (m_told.contains(key)) {
        return;
    }
    m_told.insert(key);
    if (m_context.prompts) {
        m_context.prompts->Message(text, PromptIcon::Exclamation, PromptButtons::Ok,
                                   title.isEmpty() ? m_context.Title() : title);
    }
}

// --- The buttons -----------------------------------------------------------------------------

void frmBackGround::Apply() {
    if (!ShownChoiceUsable()) {
        return;
    }
    // The kind is taken from the tab here and not when tabs are switched, so looking around leaves
    // m_choice.backIndex alone.
    m_choice.backIndex = static_cast<int16_t>(m_ui->SSTab1->currentIndex());
    StoreBackgroundChoice(m_context.preferences, m_context.folders, m_choice, m_context.prompts);
    // From now on leaving this tab counts as a change. The marks are reset before Applied goes
    // out, so its receivers meet the dialog in its settled state.
    m_storedKind = m_choice.backIndex;
    m_dirty = false;
    UpdateButtons();
    emit Applied();
}

// OK, Cancel and closing the window all end here, which makes it the one place to let the
// background pictures go.
void frmBackGround::done(int result) {
    if (m_context.pictures) {
        m_context.pictures->FinishBackgrounds();
    }
    QDialog::done(result);
}

void frmBackGround::keyPressEvent(QKeyEvent* event) {
    // The field has already acted on the key through returnPressed. Passed on, it would press the
    // default button and close the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_ui->txtFolder->hasFocus()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Asks for a name and writes the current slider colours under it. The callback returns false just
// for a name that cannot be used; a declined overwrite and a failed write return true like a
// success, so its answer does not tell whether a file was written.
void frmBackGround::SaveSchemeAs() {
    Prompts* prompts = m_context.prompts;
    if (!prompts) {
        return;
    }
    const QString folder = m_context.folders.SchemeFolder();
    AskName(
        *prompts, QStringLiteral("Please Enter a Name"), kSchemesTitle, QStringLiteral("Color Scheme 1"),
        [&](const QString& name) {
            const QString problem = CheckSchemeName(name);
            if (!problem.isEmpty()) {
                prompts->Message(problem, PromptIcon::Exclamation, PromptButtons::Ok, kSchemesTitle);
                return false;
            }
            const QString path = QDir(folder).filePath(name);
            if (QFileInfo::exists(path) &&
                prompts->Message(QStringLiteral("A scheme already exists with the name ") + QLatin1Char('"') +
                                     name + QLatin1Char('"') + QStringLiteral(". Do you want to overwrite ?"),
                                 PromptIcon::Question, PromptButtons::YesNo,
                                 kSchemesTitle) != PromptAnswer::Yes) {
                return true;
            }
            // Starts as a failure with the reason for a path outside the folder, and is replaced
            // by the writer's result when the path lies inside.
            FileWriteResult written{false, QStringLiteral("it would not lie in the color schemes folder")};
            if (LiesInFolder(path, folder)) {
                written = WriteSchemeFile(path, m_choice.scheme);
            }
            if (!written.ok) {
                prompts->Message(QStringLiteral("The color scheme \"%1\" could not be saved: %2.")
                                     .arg(name, written.reason),
                                 PromptIcon::Exclamation, PromptButtons::Ok, kSchemesTitle);
                return true;
            }
            // Lists the new file, selects it and reads its colours back. As this runs with
            // m_filling on, the change is reported separately below.
            FillSchemes(path);
            Changed();
            RefreshPreview();
            return true;
        });
}

void frmBackGround::DeleteScheme() {
    const QListWidgetItem* item = m_ui->lstScheme->currentItem();
    if (!item) {
        return;
    }
    const QString path = item->data(kUserRole).toString();
    const QString fallback = m_context.folders.DefaultSchemeFile();
    // The default scheme has to stay, because FillSchemes falls back to it.
    if (SameFile(path, fallback)) {
        if (m_context.prompts) {
            m_context.prompts->Message(QStringLiteral("Default Scheme cannot be deleted."),
                                       PromptIcon::Exclamation, PromptButtons::Ok, kSchemesTitle);
        }
        return;
    }
    if (!LiesInFolder(path, m_context.folders.SchemeFolder())) {
        return;
    }
    // A file that is already gone counts as deleted; just one that still exists after the attempt
    // is a failure.
    if (!QFile::remove(path) && QFileInfo::exists(path)) {
        if (m_context.prompts) {
            m_context.prompts->Message(
                QStringLiteral("The color scheme \"%1\" could not be deleted.").arg(item->text()),
                PromptIcon::Exclamation, PromptButtons::Ok, kSchemesTitle);
        }
        return;
    }
    // Clearing the list destroys its items, so `item` must not be used after this. The default
    // scheme becomes the selected one.
    FillSchemes(fallback);
    Changed();
    RefreshPreview();
}

void frmBackGround::AddCustomImage() {
    Prompts* prompts = m_context.prompts;
    if (!prompts) {
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Add Custom Image");
    request.startFolder = m_context.preferences.GetCustImageInitDir();
    request.filter = QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
    const QString path = prompts->OpenFile(request);
    // An empty path or one that is not a file ends the command without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    // The leading colons pick the free function; without them the name would mean this method. An
    // empty answer is success.
    const QString problem = ::AddCustomImage(m_context.lists, m_context.folders, path);
    if (!problem.isEmpty()) {
        prompts->Message(problem + QStringLiteral("\n\nThe list of custom pictures stays as it was."),
                         PromptIcon::Exclamation, PromptButtons::Ok, m_context.Title());
        return;
    }
    // Kept at once, whatever becomes of the dialog, so that the next file dialog starts in this
    // folder.
    m_context.preferences.SetCustImageInitDir(QFileInfo(path).absolutePath());
    FillCustomImages(path);
    Changed();
    RefreshPreview();
}

void frmBackGround::RemoveCustomImage() {
    const QListWidgetItem* item = m_ui->lstCustImg->currentItem();
    if (!item) {
        return;
    }
    // The free function refuses by returning false, and the list and the choice then stay as they
    // were.
    if (!::RemoveCustomImage(m_context.lists, m_context.folders, item->data(kUserRole).toString())) {
        if (m_context.prompts) {
            m_context.prompts->Message(QStringLiteral("Default Picture cannot be deleted."),
                                       PromptIcon::Exclamation, PromptButtons::Ok, m_context.Title());
        }
        return;
    }
    const QString fallback = m_context.folders.DefaultCustImageFile();
    // Stored right away instead of by Apply, so the preferences name the default picture even if
    // the player cancels afterwards.
    m_context.preferences.SetCustImageFile(fallback);
    // Selects the default picture, but with m_filling on; the calls below mark the change and draw
    // it.
    FillCustomImages(fallback);
    Changed();
    RefreshPreview();
}
