#pragma once

#include "platform/Prompts.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QFileDialog;

// The questions and messages of the program as modal Qt dialogs over the main window.
class QtPrompts : public Prompts {
public:
    // The window the dialogs are modal to; without one they are application-modal.
    void SetParentWindow(QWidget* parent) { m_parent = parent; }

    PromptAnswer Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                         const QString& title) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& initialText) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    QString ChooseFolder(const QString& title, const QString& startFolder, const QString& status) override;

    // The program's filter form, pairs of description and patterns separated by '|'
    // ("Finished Game (*.qx1)|*.qx1"), as Qt's: "Finished Game (*.qx1)", one filter a line.
    static QStringList QtFilters(const QString& filter);

    // Widens a message box that its text alone would make too narrow for its title: the window
    // manager would cut the title short ("Sil... 5.0").
    static void FitTitle(QMessageBox& box);
    // Gives a file dialog room for its list's columns (name, size, type, date), within the screen.
    static void GiveRoom(QFileDialog& dialog);

private:
    QString RunFileDialog(const FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
};
