/*
 * Fills the widgets from the preferences, then writes each change straight back and emits
 * SettingsChanged. The check boxes and clear buttons are driven by the tables OptionSwitches() and
 * RecentSections(), whose rows name their widget by object name, so a name in a table and in the
 * form must change together.
 */
#include "custom/ui/frmOptions.h"

#include "custom/Options.h"
#include "storage/Preferences.h"
#include "storage/RecentMenus.h"
#include "ui_frmOptions.h"

#include <QCheckBox>
#include <QPushButton>

frmOptions::frmOptions(const CustomizeContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmOptions>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_ui->cboRange->addItems(RangeLabels());
    const int range = m_context.preferences.GetRangeIndex();
    // The stored range counts from 1 and the box from 0, so 3 selects entry 2. A value outside the
    // range gives -1, which shows no entry.
    m_ui->cboRange->setCurrentIndex(range >= 1 && range <= kRangeEntries ? range - 1 : -1);
    // activated reports the user's choice only, not a change made by code.
    connect(m_ui->cboRange, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) {
            m_context.preferences.SetRangeIndex(static_cast<int16_t>(index + 1));
            emit SettingsChanged();
        }
    });

    const auto switches = OptionSwitches();
    for (size_t i = 0; i < switches.size(); ++i) {
        auto* box = findChild<QCheckBox*>(QLatin1String(switches[i].objectName));
        Q_ASSERT(box != nullptr);
        // The box is set before its signal is connected, so filling the dialog stores nothing.
        box->setChecked(switches[i].get(m_context.preferences) == 1);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            OptionSwitches()[i].set(m_context.preferences, on ? 1 : 0);
            emit SettingsChanged();
        });
    }

    for (const RecentSection& section : RecentSections()) {
        auto* button = findChild<QPushButton*>(QLatin1String(section.objectName));
        Q_ASSERT(button != nullptr);
        connect(button, &QPushButton::clicked, this, [this, list = section.list] { ClearList(list); });
    }
    UpdateClearButtons();

    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    m_context.PlaySound("Options");
}

frmOptions::~frmOptions() = default;

void frmOptions::UpdateClearButtons() {
    for (const RecentSection& section : RecentSections()) {
        // A clear button is available only while its list has entries.
        findChild<QPushButton*>(QLatin1String(section.objectName))
            ->setEnabled(m_context.recent.GetRecentCount(section.list) > 0);
    }
}

void frmOptions::ClearList(RecentList list) {
    if (ClearRecentList(m_context.recent, list, m_context.prompts, m_context.Title())) {
        UpdateClearButtons();
        emit SettingsChanged();
    }
}
