/*
 * Asks the player things through Qt's dialogs: message boxes, a line of text, and the choice of a
 * file or folder. The program's own request types are translated into Qt's on the way in, and the
 * answers back on the way out. Both file dialogs go through RunFileDialog, and the folder dialog
 * shares its sizing. Each call blocks until its dialog closes, and a cancelled one comes back as
 * an empty result rather than an error.
 */
#include "table/QtPrompts.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

namespace {

// None, and any value outside the enumeration, leaves the switch and gives a box without an icon.
QMessageBox::Icon BoxIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons offered here must agree with EscapeAnswer below, which names one of them for each
// set. A value outside the enumeration still gets an Ok button, so the box can be answered.
QMessageBox::StandardButtons BoxButtons(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case PromptButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// What closing the box without a button means: the "no" of its buttons.
PromptAnswer EscapeAnswer(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::AbortRetryIgnore:
        return PromptAnswer::Abort;
    default:
        // The sets left over (OkCancel, YesNoCancel, RetryCancel) all have a Cancel button.
        return PromptAnswer::Cancel;
    }
}

} // namespace

PromptAnswer QtPrompts::Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                const QString& title) {
    QMessageBox box(BoxIcon(icon), title, text, BoxButtons(buttons), m_parent);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    FitTitle(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Retry:
        return PromptAnswer::Retry;
    case QMessageBox::Abort:
        return PromptAnswer::Abort;
    case QMessageBox::Ignore:
        return PromptAnswer::Ignore;
    default:
        // A result that matches no button becomes the refusal that fits the set, for example No
        // for YesNo, so callers get only answers they offered.
        return EscapeAnswer(buttons);
    }
}

// Widens the box by adding an empty row to its grid, since a message box lays itself out by its
// text and may cut a long title short. A layout that is not a grid is left alone.
void QtPrompts::FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    // Room for the title in the title bar's font (taken as the box's, a little larger) and for the
    // window manager's icon and buttons beside it.
    constexpr int kTitleBarExtra = 140;
    // A box without a title of its own is shown with the program's name.
    const QString title =
        box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
    // A title 200 pixels wide asks for 200 * 5 / 4 + 140 = 390 pixels.
    const int wanted = box.fontMetrics().horizontalAdvance(title) * 5 / 4 + kTitleBarExtra;
    // The spacer has no height and spans all columns, so it sets a least width without stretching
    // one column. The layout takes ownership of it.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

std::optional<QString> QtPrompts::Input(const QString& prompt, const QString& title,
                                        const QString& initialText) {
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initialText, &ok);
    // The flag tells a cancelled dialog (no value) from an empty text that was confirmed.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

// Turns a list of "description|patterns" pairs into Qt's name filters: "Games (*.a)|*.a;*.b"
// becomes "Games (*.a *.b)".
QStringList QtPrompts::QtFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Parts are taken in twos; a last description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
        }
        if (patterns.isEmpty()) {
            continue;
        }
        // Qt reads the patterns from the last parentheses, so those of the description give way
        // to the real ones.
        description.remove(trailingPatterns);
        // A description that was nothing but parentheses is replaced by the patterns themselves,
        // so the entry still has a name.
        if (description.isEmpty()) {
            description = patterns.join(QLatin1Char(' '));
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

void QtPrompts::GiveRoom(QFileDialog& dialog) {
    QSize room(820, 520);
    if (const QScreen* screen = dialog.screen()) {
        // On a screen with 800 x 600 available, nine tenths is 720 x 540, so the room becomes 720
        // x 520.
        room = room.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    // Only ever enlarges: a dialog already bigger in one direction keeps that size.
    dialog.resize(dialog.size().expandedTo(room));
    // Drawn by Qt rather than the desktop, the dialog's detailed list gives the name the room left
    // once the size, type and date show whole.
    if (auto* list = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = list->header();
        // Otherwise the last column would also take up spare width meant for the name in column 0.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

QString QtPrompts::RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(m_parent, request.title, request.startFolder);
    GiveRoom(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty()) {
        // Without usable filters the dialog keeps its default and shows all files.
        dialog.setNameFilters(filters);
    }
    QString suffix = request.defaultExtension;
    // Accepts the extension with or without its dot: ".txt" and "txt" both give "txt".
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    // Qt's option is the negative of the request's, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // An empty string tells the caller that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

QString QtPrompts::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

QString QtPrompts::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

QString QtPrompts::ChooseFolder(const QString& title, const QString& startFolder, const QString& status) {
    QFileDialog dialog(m_parent, title, startFolder);
    GiveRoom(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The status line says what the folder is for; the dialog has no line of its own for it.
    if (!status.isEmpty()) {
        // Title "Backup" and status "Pick a folder" show as "Backup - Pick a folder"; without a
        // title the status stands alone.
        dialog.setWindowTitle(title.isEmpty() ? status : title + QStringLiteral(" - ") + status);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}
