/*
 * Builds the name entry box and passes the typed name to the player list. The name given at the
 * start settles the mode for the box's whole life: empty adds, anything else renames. The checking
 * is left to PlayerList, whose Outcome decides whether the box closes.
 */
#include "select/ui/dlGInput.h"

#include "rules/Catalogue.h"
#include "select/Players.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlGInput::dlGInput(const SelectWindows& context, PlayerList& players, const QString& prompt,
                   const QString& name, QWidget* parent)
    : QDialog(parent), m_context(context), m_players(players), m_oldName(name) {
    setObjectName(QStringLiteral("dlGInput"));
    setWindowTitle(m_context.data.ProdName());
    m_lblPrompt = new QLabel(prompt, this);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_txtName = new QLineEdit(name, this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->setMaxLength(PlayerList::kMaxNameLength);
    m_txtName->setMinimumWidth(260);
    m_txtName->selectAll();
    m_lblPrompt->setBuddy(m_txtName);

    auto* buttons = new QDialogButtonBox(this);
    // The click goes to Ok() and not straight to accept(), because a refused name has to keep the
    // box open.
    m_cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdOK, &QPushButton::clicked, this, &dlGInput::Ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblPrompt);
    layout->addWidget(m_txtName);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

void dlGInput::Ok() {
    const QString name = m_txtName->text();
    // The text is passed as typed; Add and Rename take off the blanks around it.
    const PlayerList::Outcome outcome =
        m_oldName.isEmpty() ? m_players.Add(name) : m_players.Rename(m_oldName, name);
    if (outcome.done) {
        accept();
        return;
    }
    // A refused name gets the Critical icon, a file or store failure the Exclamation one.
    m_context.Tell(outcome.message, outcome.failed ? PromptIcon::Exclamation : PromptIcon::Critical);
    m_txtName->setFocus();
    m_txtName->selectAll();
}
