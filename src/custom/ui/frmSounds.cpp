/*
 * Edits the sound file of each event, found by the tag on its tree leaf. The text box can hold a
 * path that is not stored yet: Browse checks a file and puts it there, and ApplySound stores it.
 * RemoveSound and RestoreDefault write to the preferences at once. Selecting another node reloads
 * the box from the preferences, which drops a path that was not applied.
 */
#include "custom/ui/frmSounds.h"

#include "custom/SoundGroups.h"
#include "custom/WaveFile.h"
#include "platform/Prompts.h"
#include "platform/SoundPlayer.h"
#include "storage/DataFolders.h"
#include "storage/Preferences.h"
#include "ui_frmSounds.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace {

// The tag is set on leaves only, so the root and the groups read as an empty tag. The second role
// keeps whether the leaf's sound is set, for ShowsSound.
constexpr int kTagRole = Qt::UserRole;
constexpr int kHasSoundRole = Qt::UserRole + 1;

// The picture of each group: the command that stands for it.
const char* GroupIcon(int group) {
    static const char* const icons[] = {"New",    "OrgFav",  "OrgPend", "GameStat",
                                        "Sounds", "Options", "Contents"};
    // The bound must follow the length of the list above; a group at index 7 or beyond gets the
    // "Sounds" picture.
    return group >= 0 && group < 7 ? icons[group] : "Sounds";
}

} // namespace

frmSounds::frmSounds(const CustomizeContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmSounds>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_withSound = style()->standardIcon(QStyle::SP_MediaVolume);
    m_silent = style()->standardIcon(QStyle::SP_MediaVolumeMuted);

    auto* root = new QTreeWidgetItem(m_ui->tvSound, {QStringLiteral("Sound Schemes")});
    root->setIcon(0, m_context.Icon(QStringLiteral("Sounds")));
    int index = 0;
    for (const SoundGroup& group : SoundGroups()) {
        auto* node = new QTreeWidgetItem(root, {QLatin1String(group.name)});
        node->setIcon(0, m_context.Icon(QLatin1String(GroupIcon(index++))));
        for (const SoundLeaf& leaf : group.leaves) {
            auto* item = new QTreeWidgetItem(node, {QLatin1String(leaf.text)});
            // The tag has to be in place first, since SetLeafIcon looks up the sound by it.
            item->setData(0, kTagRole, QLatin1String(leaf.tag));
            SetLeafIcon(item);
        }
    }
    m_ui->tvSound->expandAll();

    connect(m_ui->tvSound, &QTreeWidget::currentItemChanged, this, &frmSounds::SelectionChanged);
    connect(m_ui->cmdBrowse, &QPushButton::clicked, this, &frmSounds::Browse);
    connect(m_ui->cmdApply, &QPushButton::clicked, this, &frmSounds::ApplySound);
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &frmSounds::RemoveSound);
    connect(m_ui->cmdPlay, &QPushButton::clicked, this, &frmSounds::PlayFile);
    connect(m_ui->cmdDefault, &QPushButton::clicked, this, &frmSounds::RestoreDefault);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Brings the box and the buttons into line with the selection at the start; with no leaf
    // selected the box is empty and the buttons that act on a sound are off.
    SelectionChanged();
    m_context.PlaySound("Sounds");
}

frmSounds::~frmSounds() = default;

// Returns the first node with the tag, or null. An empty tag matches the root, because its missing
// tag reads as an empty string.
QTreeWidgetItem* frmSounds::Leaf(const QString& tag) const {
    for (QTreeWidgetItemIterator it(m_ui->tvSound); *it; ++it) {
        if ((*it)->data(0, kTagRole).toString() == tag) {
            return *it;
        }
    }
    return nullptr;
}

bool frmSounds::ShowsSound(const QTreeWidgetItem* leaf) const {
    return leaf && leaf->data(0, kHasSoundRole).toBool();
}

// Empty for no selection, the root or a group, so callers need one test to know that a leaf is
// selected.
QString frmSounds::SelectedTag() const {
    const QTreeWidgetItem* item = m_ui->tvSound->currentItem();
    return item ? item->data(0, kTagRole).toString() : QString();
}

void frmSounds::SetLeafIcon(QTreeWidgetItem* leaf) {
    // The icon follows the stored setting, not whether the file is still on the disk.
    const bool has = !m_context.preferences.GetSoundFile(leaf->data(0, kTagRole).toString()).isEmpty();
    leaf->setData(0, kHasSoundRole, has);
    leaf->setIcon(0, has ? m_withSound : m_silent);
}

void frmSounds::SelectionChanged() {
    const QString tag = SelectedTag();
    m_ui->txtFile->setText(tag.isEmpty() ? QString()
                                         : QDir::toNativeSeparators(m_context.preferences.GetSoundFile(tag)));
    // The box now shows what is stored, so there is nothing to apply.
    m_ui->cmdApply->setEnabled(false);
    UpdateButtons();
}

// cmdApply is left to the callers, which know whether the box holds a path still to be stored.
void frmSounds::UpdateButtons() {
    const QString tag = SelectedTag();
    const bool leaf = !tag.isEmpty();
    const bool hasText = !m_ui->txtFile->text().isEmpty();
    m_ui->cmdBrowse->setEnabled(leaf);
    m_ui->cmdPlay->setEnabled(leaf && hasText);
    m_ui->cmdRemove->setEnabled(leaf && hasText);
    // This compares the stored file, not the text, so a path that was only browsed to does not
    // affect the button.
    m_ui->cmdDefault->setEnabled(leaf && m_context.preferences.GetSoundFile(tag) !=
                                             m_context.preferences.DefaultSoundFile(tag));
}

void frmSounds::Browse() {
    if (SelectedTag().isEmpty() || !m_context.prompts) {
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Browse");
    const QFileInfo shown(QDir::fromNativeSeparators(m_ui->txtFile->text()));
    // The shown file may be gone as long as its folder exists. An empty box or a missing folder
    // starts in the documents folder.
    request.startFolder = shown.absoluteDir().exists() && !m_ui->txtFile->text().isEmpty()
                              ? shown.absolutePath()
                              : m_context.folders.DocumentsFolder();
    request.filter = QStringLiteral("Sound Files (*.wav)|*.wav");
    const QString path = m_context.prompts->OpenFile(request);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return;
    }
    // The contents are checked before the path reaches the box; ApplySound tests only that the
    // file is still there.
    const QString problem = CheckWaveFile(path);
    if (!problem.isEmpty()) {
        m_context.prompts->Message(
            QStringLiteral("The file \"%1\" cannot be used as a sound: %2.\n\nThe sound "
                           "stays as it was.")
                .arg(QDir::toNativeSeparators(path), problem),
            PromptIcon::Exclamation, PromptButtons::Ok, m_context.Title());
        return;
    }
    m_ui->txtFile->setText(QDir::toNativeSeparators(path));
    m_ui->cmdApply->setEnabled(true);
    UpdateButtons();
}

void frmSounds::ApplySound() {
    const QString tag = SelectedTag();
    const QString path = QDir::fromNativeSeparators(m_ui->txtFile->text());
    // If the file has gone since it was picked, the old setting stays. Apply goes off in either
    // case.
    if (!tag.isEmpty() && !path.isEmpty() && QFileInfo(path).isFile()) {
        m_context.preferences.SetSoundFile(tag, path);
        if (m_context.player) {
            m_context.player->Preload(path);
        }
        SetLeafIcon(m_ui->tvSound->currentItem());
    }
    m_ui->cmdApply->setEnabled(false);
    UpdateButtons();
}

void frmSounds::RemoveSound() {
    const QString tag = SelectedTag();
    if (tag.isEmpty()) {
        return;
    }
    m_ui->txtFile->clear();
    // An empty file name stands for no sound, and SetLeafIcon then gives the leaf the muted icon.
    m_context.preferences.SetSoundFile(tag, QString());
    SetLeafIcon(m_ui->tvSound->currentItem());
    m_ui->cmdApply->setEnabled(false);
    UpdateButtons();
}

void frmSounds::RestoreDefault() {
    const QString tag = SelectedTag();
    if (tag.isEmpty()) {
        return;
    }
    m_context.preferences.SetSoundFile(tag, m_context.preferences.DefaultSoundFile(tag));
    SetLeafIcon(m_ui->tvSound->currentItem());
    // Reads the restored setting back into the box, replacing a path not yet applied, and turns
    // off both Apply and Default.
    SelectionChanged();
}

void frmSounds::PlayFile() {
    // Plays what the box shows, so a file can be heard before it is applied.
    const QString path = QDir::fromNativeSeparators(m_ui->txtFile->text());
    // A file that is missing or cannot be played makes no sound and no message.
    if (m_context.player && !path.isEmpty() && QFileInfo(path).isFile()) {
        m_context.player->PlayWave(path);
    }
}
