/*
 * Lists the recorded moves of the current game and exports them as a text file. The constructor
 * fills the list once from the engine's log and marks where the game stands; showEvent then
 * scrolls to that row. Export takes its moves from the engine again rather than from the rows,
 * asks for a path, writes the file and reports the outcome.
 */
#include "table/dialogs/GameHistory.h"

#include "engine/Engine.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "session/GamePlay.h"
#include "storage/DataFolders.h"
#include "table/commands/MoveTexts.h"
#include "ui_GameHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidgetItem>

namespace {

const QColor kLastMove(128, 0, 0);
const QColor kUndone(128, 128, 0);
const QColor kPlain(0, 0, 0);

} // namespace

// The rows are a snapshot taken here and don't follow later moves. The clock is held as a
// function, so the time is read when Export needs it.
GameHistoryDialog::GameHistoryDialog(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::GameHistory>()), m_context(context),
      m_clock([] { return QDateTime::currentDateTime(); }) {
    Q_ASSERT(context.engine != nullptr);
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const cEngine& engine = *context.engine;
    const int current = engine.GetTransID();
    QList<QTreeWidgetItem*> rows;
    for (int n = 1; n <= engine.GetTransTop(); ++n) {
        auto* row = new QTreeWidgetItem(QStringList{
            QString::number(n), MoveSourceText(engine, n, kHistoryBase),
            MoveDestinationText(engine, n, kHistoryBase), QString::number(MoveCardCount(engine, n))});
        // With five moves and the game at move 3, rows 1 and 2 are plain, row 3 is bold in the
        // last-move colour, and rows 4 and 5 are marked undone. At 0, every row counts as undone.
        const QColor colour = n == current ? kLastMove : (n > current ? kUndone : kPlain);
        for (int column = 0; column < row->columnCount(); ++column) {
            row->setForeground(column, colour);
            if (n == current) {
                QFont font = row->font(column);
                font.setBold(true);
                row->setFont(column, font);
            }
        }
        rows.append(row);
    }
    // The rows have no parent until this call, which hands their ownership to the list. The column
    // widths can be measured only after it.
    m_ui->lvHistory->addTopLevelItems(rows);
    // The columns take their texts' width (the bold row's included), the number of cards the rest.
    for (int column = 0; column < 3; ++column) {
        m_ui->lvHistory->resizeColumnToContents(column);
    }
    // The list opens at the move the game stands at. It is the current row but not selected, so
    // that it shows in the colour the legend gives it.
    if (current >= 1) {
        // Move n sits in row n - 1. At 0 there is no such row, so the list is left without this
        // current item.
        m_ui->lvHistory->setCurrentItem(m_ui->lvHistory->topLevelItem(current - 1), 0,
                                        QItemSelectionModel::NoUpdate);
    }

    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, [this] { Export(); });
    context.PlaySound("History");
}

// Defaulted here, where ui_GameHistory.h makes Ui::GameHistory a complete type, as deleting the
// object held by m_ui requires.
GameHistoryDialog::~GameHistoryDialog() = default;

// Centring a row depends on the list's visible height, so it is done when the dialog is shown
// rather than in the constructor.
void GameHistoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QTreeWidgetItem* current = m_ui->lvHistory->currentItem()) {
        m_ui->lvHistory->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
}

// Returns true only once the file is written. Prompts, play and preferences are required; without
// folders the start folder is empty, and without data the message title is.
bool GameHistoryDialog::Export() {
    if (m_context.prompts == nullptr || m_context.play == nullptr || m_context.preferences == nullptr) {
        return false;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Export Game History");
    request.startFolder = m_context.folders != nullptr ? m_context.folders->GetSaveInitDir() : QString();
    request.fileName = HistoryFileName(*m_context.play);
    request.filter = QStringLiteral(" Game History (*.txt)|*.txt");
    request.defaultExtension = QStringLiteral(".txt");
    request.confirmOverwrite = true;
    const QString path = m_context.prompts->SaveFile(request);
    // A cancelled dialog gives no path; a path without an existing folder is no place to write.
    const QFileInfo target(path);
    if (path.isEmpty() || !target.isAbsolute() || !target.absoluteDir().exists()) {
        return false;
    }

    // The header is read after the file dialog closes, so the date is that of the export and not
    // of the dialog's opening.
    const HistoryHeader header = ReadHistoryHeader(*m_context.play, *m_context.preferences, m_clock());
    const FileWriteResult written = WriteFileAtomically(path, GameHistoryExport(header, *m_context.engine));
    const QString title = m_context.data != nullptr ? m_context.data->ProdName() : QString();
    if (!written.ok) {
        // Both texts go into one arg call, which fills the two markers in a single pass. With
        // chained calls, a path containing "%2" would have the reason inserted into it.
        m_context.prompts->Message(QStringLiteral("The game history could not be exported to %1: %2")
                                       .arg(QDir::toNativeSeparators(path), written.reason),
                                   PromptIcon::Exclamation, PromptButtons::Ok, title);
        return false;
    }
    m_context.prompts->Message(QStringLiteral("Successfully Exported"), PromptIcon::Information,
                               PromptButtons::Ok, title);
    return true;
}
