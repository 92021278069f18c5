#pragma once

#include "custom/Backgrounds.h"
#include "custom/ui/CustomizeContext.h"

#include <QDialog>
#include <QSet>
#include <memory>

class QFileSystemModel;
class QLabel;
class QSlider;
class ThumbnailLoader;
class ThumbnailModel;
namespace Ui {
class frmBackGround;
}

// "Customize Background": one tab per kind of background (textures, colours, pictures, colour
// schemes, custom pictures, pictures of a folder), each with a preview, the tiling switch and the
// automatic change. "Apply" stores what the dialog shows and has the table painted at once.
//
// A picture, scheme or folder that cannot be used is told once, in words; while the shown tab's
// choice cannot be used "Apply" and "OK" are off, so the table keeps what it had.
class frmBackGround : public QDialog {
    Q_OBJECT
public:
    explicit frmBackGround(const CustomizeContext& context, QWidget* parent = nullptr);
    ~frmBackGround() override;

    // What the dialog shows now, as "Apply" would store it.
    const BackgroundChoice& Choice() const { return m_choice; }
    // The folder the "Image Folders" tab shows.
    QString ImageFolder() const { return m_folder; }
    ThumbnailLoader& Thumbnails() const { return *m_thumbnails; }

    // The actions of the dialog's buttons and lists, for the buttons and for tests.
    void Apply();
    void SaveSchemeAs();
    void DeleteScheme();
    void AddCustomImage();
    void RemoveCustomImage();
    // Shows the folder in the "Image Folders" tab; a folder that does not exist is told and the
    // tab stays where it was. False then.
    bool GoToFolder(const QString& folder);
    // Takes a picture of the shown folder, as a click on it does.
    void ChooseFolderImage(const QString& path);

signals:
    // The choice has been stored: the table is to be painted from the settings.
    void Applied();

protected:
    void done(int result) override;
    // Enter in the folder box goes to the folder; it does not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    BackKind ShownKind() const;
    void FillTextures();
    void FillColors();
    void FillPictures();
    void FillSchemes(const QString& select);
    void FillCustomImages(const QString& select);
    void SetUpFolders();
    void SelectScheme(const QString& path);
    void SelectCustomImage(const QString& path);
    void SliderMoved(int index, int value);
    void ShowSliders();
    void RefreshPreview();
    void Changed();
    void UpdateButtons();
    bool ShownChoiceUsable() const;
    // Tells a problem with a file once per dialog.
    void TellOnce(const QString& key, const QString& text, const QString& title = QString());
    void ShowPicture(QLabel* label, const QPixmap& picture) const;
    QSize PreviewSize() const;

    CustomizeContext m_context;
    std::unique_ptr<Ui::frmBackGround> m_ui;
    BackgroundChoice m_choice;
    int16_t m_storedKind = 1;
    bool m_filling = false;
    bool m_dirty = false;
    bool m_custUsable = true;
    bool m_folderImageUsable = true;
    bool m_folderHasPictures = true;
    QString m_folder;
    QSet<QString> m_told;
    QSlider* m_sliders[6] = {};
    QLabel* m_sliderLabels[6] = {};
    QFileSystemModel* m_dirs = nullptr;
    QFileSystemModel* m_files = nullptr;
    ThumbnailLoader* m_thumbnails = nullptr;
    ThumbnailModel* m_thumbnailModel = nullptr;
};
