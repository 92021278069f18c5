/*
 * Starts a numbered game chosen by hand. The constructor fills the choosers from the catalogue and
 * preferences and offers a random number; Select checks the typed number against the range in the
 * preferences, then sets the player and starts the game. Games and players are matched by name
 * throughout, never by their position in a chooser.
 */
#include "session/ui/frmChoose.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "select/NumberRange.h"
#include "select/Players.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "ui_frmChoose.h"

#include <algorithm>

frmChoose::frmChoose(const SessionWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmChoose>()) {
    m_ui->setupUi(this);
    const cData& catalogue = m_context.data;
    // Catalogue ids start at 1 and chooser positions at 0, so the game with id 5 sits at position
    // 4.
    for (int id = 1; id <= catalogue.TotalGames(); ++id) {
        m_ui->cboGame->addItem(catalogue.GetGName(id));
    }
    m_ui->cboGame->setCurrentIndex(0);
    // The game on the table is preselected; with none, or one the catalogue does not list, the
    // first entry stays.
    if (m_context.play.Game_Status() != GameStatus::None) {
        const int playing = m_ui->cboGame->findText(m_context.play.GameName(), Qt::MatchExactly);
        if (playing >= 0) {
            m_ui->cboGame->setCurrentIndex(playing);
        }
    }
    // Empty slots are skipped, so a position does not give the slot: with slots 1 and 3 filled,
    // slot 3 is at position 1.
    for (int slot = 1; slot <= PlayerList::kSlots; ++slot) {
        const QString name = m_context.preferences.GetPlayer(slot);
        if (!name.isEmpty()) {
            m_ui->imcPlayer->addItem(name);
        }
    }
    const int current = m_ui->imcPlayer->findText(m_context.preferences.GetCurPlayer(), Qt::MatchExactly);
    m_ui->imcPlayer->setCurrentIndex(current >= 0 ? current : 0);

    m_ui->lblRange->setText(NumberRange::RangeText(m_context.preferences.GetRangeIndex()));
    m_ui->txtNumber->setText(m_context.play.RandomGameNo().Display());
    m_ui->txtNumber->selectAll();
    m_ui->txtNumber->setFocus();
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, &frmChoose::Select);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the whole caption beside the title bar's buttons, which the controls alone
    // would cut short.
    const int captionRoom = fontMetrics().horizontalAdvance(windowTitle()) + 160;
    setFixedSize(sizeHint().expandedTo(QSize(std::max(340, captionRoom), 0)));
}

frmChoose::~frmChoose() = default;

QComboBox* frmChoose::GameChooser() const {
    return m_ui->cboGame;
}
QComboBox* frmChoose::PlayerChooser() const {
    return m_ui->imcPlayer;
}
QLabel* frmChoose::RangeLabel() const {
    return m_ui->lblRange;
}
QLineEdit* frmChoose::NumberBox() const {
    return m_ui->txtNumber;
}

void frmChoose::Select() {
    const QString typed = m_ui->txtNumber->text();
    const int16_t range = m_context.preferences.GetRangeIndex();
    const std::optional<GameNumber> number = GameNumber::FromText(typed);
    // Both tests must pass: the text has to parse as a number and lie in the range. Past this
    // point the optional holds a value and may be dereferenced.
    if (!number || !NumberRange::Accepts(typed, range)) {
        if (m_context.prompts) {
            m_context.prompts->Message(NumberRange::RefusalText(range), PromptIcon::Information,
                                       PromptButtons::Ok, m_context.data.ProdName());
        }
        m_ui->txtNumber->setText(QStringLiteral("0"));
        m_ui->txtNumber->setFocus();
        m_ui->txtNumber->selectAll();
        return;
    }
    hide();
    const QString player = m_ui->imcPlayer->currentText();
    // The text is empty when no player is listed, and the current player is then left alone.
    // Otherwise the player is set before StartGame, so that the game begins under the chosen name.
    if (!player.isEmpty()) {
        m_context.preferences.SetCurPlayer(player);
    }
    m_context.play.StartGame(m_ui->cboGame->currentText(), *number, LoadType::New, 0, 0, 0);
    accept();
}

void ShowGameNumberChooser(const SessionWindows& context, QWidget* parent) {
    frmChoose window(context, parent);
    window.exec();
}
