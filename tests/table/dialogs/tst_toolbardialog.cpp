/*
 * Checks the toolbar customizing dialog and the about box. A change in the dialog's list is stored
 * in the preferences and announced by ToolbarChanged; two tests connect that signal to a set of
 * toolbar actions, whose visibility is then worked out afresh from the preferences. Checked rows,
 * stored values and hidden actions can so be compared with each other and with the table's
 * defaults.
 */
#include "DialogFixture.h"
#include "table/commands/CommandActions.h"
#include "table/commands/CommandTable.h"
#include "table/commands/MenuState.h"
#include "table/dialogs/AboutBox.h"
#include "table/dialogs/CustomizeToolbar.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives the keys in row order, so a comparison with DefaultKeys also checks that the rows follow
// the button numbers.
QStringList Checked(QListWidget* list) {
    QStringList keys;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            keys << list->item(row)->data(Qt::UserRole).toString();
        }
    }
    return keys;
}

// Goes through the separators too, and asks the action itself, so no toolbar has to exist.
QStringList Hidden(const CommandActions& actions) {
    QStringList keys;
    for (QAction* action : actions.ToolbarActions()) {
        if (!action->isVisible()) {
            keys << action->objectName();
        }
    }
    return keys;
}

// Button numbers run from 1 to kToolbarButtons, both included, while list rows count from 0.
QStringList DefaultKeys() {
    QStringList keys;
    for (int n = 1; n <= kToolbarButtons; ++n) {
        if (ToolbarButtonInfo(n).defaultVisible == 1) {
            keys << ToolbarButtonInfo(n).key;
        }
    }
    return keys;
}

} // namespace

class TestToolbarDialog : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void checkingARowAppliesAtOnce();
    void loadDefaultsAndSelectAll();
    void aboutBox();
};

void TestToolbarDialog::opening() {
    DialogFixture f;
    // Stored before the dialog is built, since the rows are checked straight after construction.
    f.preferences->SetToolbarButton(QStringLiteral("Undo"), 2); // shown, but not a checked row
    CustomizeToolbarDialog dialog(f.Context());
    QCOMPARE(dialog.objectName(), QStringLiteral("frmToolbar"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Customize Toolbar"));
    QCOMPARE(f.sounds.events, QStringList({QStringLiteral("Toolbar")}));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvToolbar"));
    QCOMPARE(list->count(), 31);
    QCOMPARE(list->item(10)->text(), QStringLiteral("PauseGame"));
    QCOMPARE(list->item(22)->text(), QStringLiteral("Customize Backgrounds"));
    QVERIFY(!list->item(0)->icon().isNull());
    QStringList expected = DefaultKeys();
    expected.removeOne(QStringLiteral("Undo"));
    QCOMPARE(Checked(list), expected);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->isDefault());
}

void TestToolbarDialog::checkingARowAppliesAtOnce() {
    DialogFixture f;
    // Declared before the dialog and so destroyed after it, which keeps the actions alive for as
    // long as the dialog can emit.
    CommandActions actions;
    CustomizeToolbarDialog dialog(f.Context());
    QSignalSpy changed(&dialog, &CustomizeToolbarDialog::ToolbarChanged);
    connect(&dialog, &CustomizeToolbarDialog::ToolbarChanged, &actions,
            [&] { actions.ApplyToolbarVisibility(ApplyToolbar(ReadToolbarSettings(*f.preferences))); });
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvToolbar"));

    list->item(3)->setCheckState(Qt::Unchecked); // Open
    // The second argument is the opposite of the expected value, so a match must come from the
    // stored preference; the same holds for History below.
    QCOMPARE(f.preferences->GetToolbarButton(QStringLiteral("Open"), 1), int16_t(0));
    QCOMPARE(changed.count(), 1);
    // Save is still shown in this group, so the separator stays until that button goes as well.
    QVERIFY(!Hidden(actions).contains(QStringLiteral("Sep2")));
    list->item(4)->setCheckState(Qt::Unchecked); // Save: the whole group is hidden
    QVERIFY(Hidden(actions).contains(QStringLiteral("Save")));
    QVERIFY(Hidden(actions).contains(QStringLiteral("Sep2")));
    list->item(26)->setCheckState(Qt::Checked); // History
    QCOMPARE(f.preferences->GetToolbarButton(QStringLiteral("History"), 0), int16_t(1));
    QVERIFY(!Hidden(actions).contains(QStringLiteral("History")));
    // One signal for each of the three rows changed.
    QCOMPARE(changed.count(), 3);
}

void TestToolbarDialog::loadDefaultsAndSelectAll() {
    DialogFixture f;
    CommandActions actions;
    CustomizeToolbarDialog dialog(f.Context());
    connect(&dialog, &CustomizeToolbarDialog::ToolbarChanged, &actions,
            [&] { actions.ApplyToolbarVisibility(ApplyToolbar(ReadToolbarSettings(*f.preferences))); });
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvToolbar"));
    auto* defaults = dialog.findChild<QPushButton*>(QStringLiteral("cmdDefault"));
    auto* all = dialog.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"));
    QCOMPARE(defaults->text(), QStringLiteral("Load Defaults"));
    QCOMPARE(all->text(), QStringLiteral("Select All"));

    defaults->click(); // a fresh installation: nothing changes
    QCOMPARE(Checked(list), DefaultKeys());
    QVERIFY(!Hidden(actions).contains(QStringLiteral("Sep12")));
    QVERIFY(Hidden(actions).contains(QStringLiteral("History")));

    all->click();
    QCOMPARE(Checked(list).size(), 31);
    QVERIFY(Hidden(actions).isEmpty()); // all 31 buttons and all 12 separators
    for (int n = 1; n <= kToolbarButtons; ++n) {
        QCOMPARE(GetToolbarButtonVisible(*f.preferences, n), int16_t(1));
    }

    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setCheckState(Qt::Unchecked);
    }
    // 31 buttons and 12 separators: with no button left, no separator is shown either.
    QCOMPARE(Hidden(actions).size(), 43);
    // Written past the dialog, whose list still has Rules unchecked. Load Defaults has to replace
    // a value like this as well.
    f.preferences->SetToolbarButton(QStringLiteral("Rules"), 3);
    defaults->click();
    QCOMPARE(Checked(list), DefaultKeys());
    QCOMPARE(GetToolbarButtonVisible(*f.preferences, 29), int16_t(1));
    // As many actions are hidden as there are buttons off by default, which leaves no room for a
    // hidden separator.
    QCOMPARE(Hidden(actions).size(), 31 - DefaultKeys().size());
}

void TestToolbarDialog::aboutBox() {
    DialogFixture f;
    AboutBox about(f.Context(), QPixmap(32, 32));
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblProduct"))->text(), QStringLiteral("Silkrow 5.0"));
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("picProduct")) != nullptr);
    QCOMPARE(f.sounds.events, QStringList({QStringLiteral("About")}));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // Shown first, or the check that OK closes the box would hold even without the click.
    about.show();
    ok->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it; QTEST_MAIN supplies main() and the application object that widgets need.
QTEST_MAIN(TestToolbarDialog)
#include "tst_toolbardialog.moc"
