/*
 * Lets the user choose the toolbar's buttons from a checkable list. A click on a check box reaches
 * OnItemChanged, which stores that one value, while the two bulk buttons store all values first
 * and then refresh the rows. Each of these paths ends in ToolbarChanged. The m_filling flag
 * separates check marks set by code from those set by the user.
 */
#include "table/dialogs/CustomizeToolbar.h"

#include "table/commands/CommandTable.h"
#include "table/commands/MenuState.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CustomizeToolbarDialog::CustomizeToolbarDialog(const DialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    Q_ASSERT(context.preferences != nullptr);
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvToolbar"));
    m_list->setIconSize(QSize(16, 16));
    m_list->setMinimumSize(240, 360);
    auto* defaults = new QPushButton(QStringLiteral("Load Defaults"), this);
    defaults->setObjectName(QStringLiteral("cmdDefault"));
    // Push buttons in a dialog are auto-default unless told otherwise. Switching this off here and
    // for Select All keeps Enter from triggering a bulk change just because one of them was passed
    // last; Close is the default.
    defaults->setAutoDefault(false);
    auto* all = new QPushButton(QStringLiteral("Select All"), this);
    all->setObjectName(QStringLiteral("cmdSelectAll"));
    all->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(defaults);
    buttons->addWidget(all);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_filling = true;
    // Rows are added in button order, so row 0 is button 1. RefreshChecks relies on this, and
    // sorting the list would break it.
    for (int n = 1; n <= kToolbarButtons; ++n) {
        const ToolbarButton button = ToolbarButtonInfo(n);
        auto* item = new QListWidgetItem(button.displayName, m_list);
        // The key travels with the row, so OnItemChanged can store the setting without knowing the
        // button's number.
        item->setData(Qt::UserRole, button.key);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setIcon(context.Icon(button.key));
        const bool shown = GetToolbarButtonVisible(*context.preferences, n) == 1;
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;

    // Connected after the rows are filled, so building the list stores nothing.
    connect(m_list, &QListWidget::itemChanged, this, &CustomizeToolbarDialog::OnItemChanged);
    connect(defaults, &QPushButton::clicked, this, &CustomizeToolbarDialog::LoadDefaults);
    connect(all, &QPushButton::clicked, this, &CustomizeToolbarDialog::SelectAll);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    context.PlaySound("Toolbar");
}

// Qt sends itemChanged for changes made by code as well. Without the m_filling test, a refresh
// would write every altered row back and announce each one.
void CustomizeToolbarDialog::OnItemChanged(QListWidgetItem* item) {
    if (m_filling || item == nullptr) {
        return;
    }
    const int16_t value = item->checkState() == Qt::Checked ? 1 : 0;
    SetToolbarButtonVisible(*m_context.preferences, item->data(Qt::UserRole).toString(), value);
    emit ToolbarChanged();
}

// The settings are written first because RefreshChecks reads them back. Listeners get one
// ToolbarChanged for the whole change instead of one for each row.
void CustomizeToolbarDialog::LoadDefaults() {
    LoadToolbarDefaults(*m_context.preferences);
    RefreshChecks();
    emit ToolbarChanged();
}

void CustomizeToolbarDialog::SelectAll() {
    SelectAllToolbarButtons(*m_context.preferences);
    RefreshChecks();
    emit ToolbarChanged();
}

void CustomizeToolbarDialog::RefreshChecks() {
    m_filling = true;
    for (int row = 0; row < m_list->count(); ++row) {
        // Row numbers count from 0 and button numbers from 1.
        const bool shown = GetToolbarButtonVisible(*m_context.preferences, row + 1) != 0;
        m_list->item(row)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}
