#pragma once

#include "rules/GameNumber.h"
#include "select/BrowserModel.h"
#include "session/ui/SessionWindows.h"

#include <QColor>
#include <QDialog>
#include <memory>
#include <optional>

class PlayerRecords;
class QComboBox;
class QIdentityProxyModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
namespace Ui {
class frmSelect;
}

// The game browser, "Select a Game": twelve categories on the left (the catalogue's games, hot
// games, favorites, the pending list, automatic saves, saved games and the recent lists), the
// chosen category's tree in the middle with a box that narrows it by name, and on the right the
// chosen game's title, a preview of its deal, its details with the player's own record, the player
// chooser and Play, Rules and Cancel. Arrows move through the tree, Enter plays, Escape cancels.
//
// Play only records the choice and closes the window; ShowGameBrowser then starts the game.
class frmSelect : public QDialog {
    Q_OBJECT
public:
    // What Play chose: the category, the entry's key (game name, file path or list entry), the
    // game, the number to deal (the one previewed for the catalogue's games; none while "Winnable
    // deals only" was still seeking one, so that a winnable one is drawn then) and the player.
    struct Choice {
        BrowserCategory category = BrowserCategory::All;
        QString key;
        QString game;
        std::optional<GameNumber> number;
        QString player;
    };

    // The caption colour of the category clicked last.
    static QColor ChosenCaptionColor() { return QColor(200, 0, 0); }

    frmSelect(const SessionWindows& context, QWidget* parent = nullptr);
    ~frmSelect() override;

    // A click on a category: its caption turns red, its tree is filled and the remembered entry
    // (or, while the filter box holds text, the first entry that matches) is chosen.
    void ClickCategory(BrowserCategory category);
    // A click on a node of the tree (an index of Tree()'s model).
    void ClickNode(const QModelIndex& index);
    // Selects the entry with the key (game name, file path or list entry) in the category shown,
    // as a click on it would; false when there is none.
    bool ChooseEntry(const QString& key);
    void Play();
    void Rules();
    void Cancel();

    bool GameChosen() const { return !m_game.isEmpty(); }
    const QString& ChosenGame() const { return m_game; }
    // The number the preview shows and Play deals.
    const std::optional<GameNumber>& ChosenNumber() const { return m_number; }
    const std::optional<Choice>& Chosen() const { return m_choice; }
    BrowserCategory CurrentCategory() const { return m_category; }
    const GameBrowserModel& Model() const { return *m_model; }

    QListWidget* CategoryList() const;
    QTreeView* Tree() const;
    QLineEdit* Filter() const;
    QLabel* Title() const;
    QLabel* Preview() const;
    QListWidget* Details() const;
    QComboBox* PlayerChooser() const;
    QPushButton* PlayButton() const;
    QPushButton* RulesButton() const;
    QPushButton* CancelButton() const;

    // However the window closes, the preview pictures are let go.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillPlayers();
    // Fills the tree of the category shown and chooses the entry with `key`, when there is one.
    void FillTree(const QString& key);
    // The entry last chosen in the category shown.
    QString RememberedKey() const;
    void ShowNoGame(const QString& problem);
    void ShowGame(const QModelIndex& source);
    void ShowDetails();
    void ShowPreview();
    void SetBackground(bool chosen);
    QModelIndex SourceIndex(const QModelIndex& index) const;

    SessionWindows m_context;
    std::unique_ptr<Ui::frmSelect> m_ui;
    GameBrowserModel* m_model = nullptr;
    QIdentityProxyModel* m_look = nullptr;
    std::unique_ptr<PlayerRecords> m_records;
    BrowserCategory m_category = BrowserCategory::All;
    QString m_game;
    QString m_key;
    std::optional<GameNumber> m_number;
    bool m_numberSettled = true; // false: drawn while a winnable one was still being sought
    QStringList m_details;
    std::optional<Choice> m_choice;
};

// Starts the game Play chose; false when it could not be started (the player has been told why).
bool StartChosenGame(const SessionWindows& context, const frmSelect::Choice& choice);

// The game browser, modal over `owner`; the game chosen is started once the window has closed. When
// it cannot be started (a file that has gone bad meanwhile), the browser comes back.
void ShowGameBrowser(const SessionWindows& context, QWidget* owner);
