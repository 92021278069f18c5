/*
 * Lets the player pick a game by category, filter text and tree node, and hands the pick back as a
 * Choice. Choosing a category or typing leads to FillTree, which fills the model, decides on one
 * node and passes it to ClickNode; that shows either a game, with its deal, preview and details,
 * or an empty panel. The current game, key and deal number are kept as members, and Play copies
 * them into the Choice. The model sits behind a proxy that only changes its looks, so indexes must
 * be mapped between the two. ShowGameBrowser starts the choice once the window is gone and opens a
 * new window if that fails.
 */
#include "session/ui/frmSelect.h"

#include "platform/Prompts.h"
#include "rules/Catalogue.h"
#include "select/PlayerRecord.h"
#include "select/Players.h"
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "ui_frmSelect.h"

#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QPainter>

namespace {

// In logical pixels. The screen's pixel ratio is passed to the preview separately, so the label
// keeps this size on any screen.
constexpr QSize kPreviewSize(276, 200);

// The icon each category shows, by the category's key.
QString CategoryIconKey(BrowserCategory category) {
    // There is no default case, so a compiler can warn when a new category has no icon here. Until
    // then such a category falls through to the empty key below.
    switch (category) {
    case BrowserCategory::All:
        return QStringLiteral("Select");
    case BrowserCategory::Pend:
        return QStringLiteral("OrgPend");
    case BrowserCategory::Fav:
        return QStringLiteral("OrgFav");
    case BrowserCategory::Hot:
        return QStringLiteral("Hot");
    case BrowserCategory::Inc:
        return QStringLiteral("AutoSave");
    case BrowserCategory::Fin:
        return QStringLiteral("HighScore");
    case BrowserCategory::Std:
        return QStringLiteral("Deck");
    case BrowserCategory::Org:
        return QStringLiteral("Q1");
    case BrowserCategory::Save:
        return QStringLiteral("Save");
    case BrowserCategory::rSave:
        return QStringLiteral("FILE");
    case BrowserCategory::rOpen:
        return QStringLiteral("Open");
    case BrowserCategory::rPlay:
        return QStringLiteral("Recent");
    }
    return {};
}

QIcon Bullet() {
    QPixmap bullet(QSize(12, 12));
    bullet.fill(Qt::transparent);
    QPainter painter(&bullet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 160));
    // A circle 5 wide placed at 3.5 has its center at 6, the middle of the 12 by 12 picture.
    painter.drawEllipse(QRectF(3.5, 3.5, 5, 5));
    return QIcon(bullet);
}

// How the tree shows its nodes: the root in bold (but for the saved games), folders with the
// folder picture, games with the game picture, and another when the game is selected.
class BrowserLook : public QIdentityProxyModel {
public:
    // The model is held by reference and asked for each node's kind, so it must outlive this
    // proxy's use.
    BrowserLook(const GameBrowserModel& model, QIcon folder, QIcon game, QObject* parent)
        : QIdentityProxyModel(parent), m_model(model), m_folder(std::move(folder)), m_game(std::move(game)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        // The model knows only its own indexes, so the proxy's index is mapped back before the
        // kind is asked for.
        const auto kind = m_model.Kind(mapToSource(index));
        if (role == Qt::FontRole && kind == GameBrowserModel::NodeKind::Root &&
            m_model.Category() != BrowserCategory::Save) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::DecorationRole) {
            return kind == GameBrowserModel::NodeKind::Root || kind == GameBrowserModel::NodeKind::Folder
                       ? m_folder
                       : m_game;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    const GameBrowserModel& m_model;
    QIcon m_folder;
    QIcon m_game;
};

} // namespace

frmSelect::frmSelect(const SessionWindows& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_ui(std::make_unique<Ui::frmSelect>()) {
    m_ui->setupUi(this);
    m_model = new GameBrowserModel(m_context.data, m_context.folders, m_context.preferences, m_context.recent,
                                   &TimeToString, this);
    // The game picture, and another while the game is selected.
    const QIcon normal = m_context.Icon(QStringLiteral("Q1"));
    const QIcon selected = m_context.Icon(QStringLiteral("Select"));
    QIcon game;
    // One icon holds both pictures in three sizes. The view asks for the Selected mode when it
    // draws a selected row, so the picture changes without the model having to report anything.
    for (const int side : {16, 24, 32}) {
        game.addPixmap(normal.pixmap(QSize(side, side), devicePixelRatioF()), QIcon::Normal);
        game.addPixmap(selected.pixmap(QSize(side, side), devicePixelRatioF()), QIcon::Selected);
    }
    m_look = new BrowserLook(*m_model, m_context.Icon(QStringLiteral("FOLDER")), game, this);
    m_look->setSourceModel(m_model);
    m_ui->tvGames->setModel(m_look);
    // Without a score source m_records stays null, and ShowDetails then leaves out the player's
    // line.
    if (m_context.score) {
        m_records = std::make_unique<PlayerRecords>(*m_context.score);
    }
    m_ui->PicPreview->setFixedSize(kPreviewSize);
    // The picture sits in the middle of the frame, over the details.
    m_ui->layGame->setAlignment(m_ui->PicPreview, Qt::AlignHCenter);
    QFont title = m_ui->lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    m_ui->lblTitle->setFont(title);
    for (QPushButton* button : {m_ui->cmdRules, m_ui->cmdCancel, m_ui->cmdPlay}) {
        button->setFixedWidth(88);
    }
    // The chosen category's caption is red, also while it is the list's selected item.
    QPalette captions = m_ui->lvCategory->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        captions.setColor(group, QPalette::Highlight, QColor(0xdd, 0xe6, 0xf2));
        captions.setColor(group, QPalette::HighlightedText, ChosenCaptionColor());
    }
    m_ui->lvCategory->setPalette(captions);
    m_ui->cmdPlay->setIcon(m_context.Icon(QStringLiteral("Forward")));
    m_ui->cmdRules->setIcon(m_context.Icon(QStringLiteral("Rules")));
    m_ui->cmdCancel->setIcon(m_context.Icon(QStringLiteral("Close")));

    // The row is -1 when no item is current, hence the lower bound. The row number is also the
    // index into BrowserCategories(), as the list is filled in that order.
    connect(m_ui->lvCategory, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < BrowserCategories().size()) {
            ClickCategory(BrowserCategories()[row].category);
        }
    });
    // This connection must come after setModel, which gives the view a new selection model; one
    // made earlier would stay with the old one.
    connect(m_ui->tvGames->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ClickNode(current); });
    connect(m_ui->tvGames, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!m_model->Tag(SourceIndex(index)).isEmpty()) {
            Play();
        }
    });
    // Typing keeps the game shown now if there is one, and otherwise falls back to the entry
    // remembered for the category.
    connect(m_ui->txtFilter, &QLineEdit::textChanged, this,
            [this] { FillTree(m_key.isEmpty() ? RememberedKey() : m_key); });
    connect(m_ui->imcPlayer, &QComboBox::currentIndexChanged, this, [this] { ShowDetails(); });
    connect(m_ui->cmdPlay, &QPushButton::clicked, this, &frmSelect::Play);
    connect(m_ui->cmdRules, &QPushButton::clicked, this, &frmSelect::Rules);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmSelect::Cancel);

    FillPlayers();
    {
        // Signals are held back so that filling the list cannot choose a category, and with it
        // draw a deal, before the remembered one is known.
        const QSignalBlocker block(m_ui->lvCategory);
        for (const BrowserCategoryInfo& info : BrowserCategories()) {
            auto* item = new QListWidgetItem(m_context.Icon(CategoryIconKey(info.category)), info.caption,
                                             m_ui->lvCategory);
            item->setData(Qt::UserRole, info.key);
        }
    }
    // A missing or unknown stored key leads to the category of all games.
    const BrowserCategory start =
        CategoryFromKey(m_context.preferences.GetMainKey()).value_or(BrowserCategory::All);
    ClickCategory(start);
    m_ui->txtFilter->setFocus();
    m_context.PlaySound(QStringLiteral("SelectDialog"));
}

frmSelect::~frmSelect() = default;

QListWidget* frmSelect::CategoryList() const {
    return m_ui->lvCategory;
}
QTreeView* frmSelect::Tree() const {
    return m_ui->tvGames;
}
QLineEdit* frmSelect::Filter() const {
    return m_ui->txtFilter;
}
QLabel* frmSelect::Title() const {
    return m_ui->lblTitle;
}
QLabel* frmSelect::Preview() const {
    return m_ui->PicPreview;
}
QListWidget* frmSelect::Details() const {
    return m_ui->lvDetails;
}
QComboBox* frmSelect::PlayerChooser() const {
    return m_ui->imcPlayer;
}
QPushButton* frmSelect::PlayButton() const {
    return m_ui->cmdPlay;
}
QPushButton* frmSelect::RulesButton() const {
    return m_ui->cmdRules;
}
QPushButton* frmSelect::CancelButton() const {
    return m_ui->cmdCancel;
}

// Takes an index of the proxy or of the model, so callers need not know which they hold. An
// invalid index belongs to no model and comes back unchanged.
QModelIndex frmSelect::SourceIndex(const QModelIndex& index) const {
    return index.model() == m_look ? m_look->mapToSource(index) : index;
}

void frmSelect::FillPlayers() {
    const QSignalBlocker block(m_ui->imcPlayer);
    m_ui->imcPlayer->clear();
    const QIcon player = m_context.Icon(QStringLiteral("Players"));
    // Slots count from 1 and empty ones are skipped, so an entry's position is not its slot: with
    // only slots 1 and 3 in use, slot 3 is entry 1. Players are therefore identified by name
    // throughout.
    for (int slot = 1; slot <= PlayerList::kSlots; ++slot) {
        const QString name = m_context.preferences.GetPlayer(slot);
        if (!name.isEmpty()) {
            m_ui->imcPlayer->addItem(player, name);
        }
    }
    // An unknown current player gives way to the first entry. With no players at all, the box
    // stays without a selection and its text is empty, which later code treats as no player.
    const int current = m_ui->imcPlayer->findText(m_context.preferences.GetCurPlayer(), Qt::MatchExactly);
    m_ui->imcPlayer->setCurrentIndex(current >= 0 ? current : 0);
}

void frmSelect::ClickCategory(BrowserCategory category) {
    // The enum value serves as the row, so the enumerators must stand in the same order as
    // BrowserCategories().
    const int row = static_cast<int>(category);
    for (int i = 0; i < m_ui->lvCategory->count(); ++i) {
        m_ui->lvCategory->item(i)->setForeground(i == row ? ChosenCaptionColor() : QColor(Qt::black));
    }
    if (m_ui->lvCategory->currentRow() != row) {
        // When the call did not come from the list, its row is moved silently; otherwise the row
        // signal would call this method again and fill the tree twice.
        const QSignalBlocker block(m_ui->lvCategory);
        m_ui->lvCategory->setCurrentRow(row);
    }
    // The category must be set first, since both RememberedKey and FillTree read it.
    m_category = category;
    FillTree(RememberedKey());
}

QString frmSelect::RememberedKey() const {
    return m_context.preferences.GetSelectItem(CategoryInfo(m_category).key);
}

void frmSelect::FillTree(const QString& key) {
    const QString filter = m_ui->txtFilter->text().trimmed();
    m_model->Fill(m_category, filter);
    // The root counts as a node, so a count of 1 means that nothing matched.
    if (!filter.isEmpty() && m_model->NodeCount() <= 1 && m_category != BrowserCategory::All) {
        // Text that nothing here matches is looked for among all games, so that a game's name
        // typed in any category finds it.
        m_model->Fill(BrowserCategory::All, filter);
        if (m_model->NodeCount() > 1) {
            // This calls FillTree again through ClickCategory. It cannot go deeper, because the
            // category is then All and the condition above fails.
            ClickCategory(BrowserCategory::All);
            return;
        }
        // All games had no match either, so the model goes back to the player's category;
        // otherwise it would disagree with m_category and the list.
        m_model->Fill(m_category, filter);
    }
    QModelIndex chosen = m_model->FindKey(key);
    if (!filter.isEmpty()) {
        // While the filter box holds text, the entry chosen stays while it matches, and otherwise the
        // game that best matches is ready to play; a name typed in full is chosen at once.
        const QModelIndex best = m_model->BestGameEntry();
        // Suppose "Golf Rush" is the chosen entry and it still matches. Typing "gol" keeps it, but
        // typing "golf" switches to an entry named exactly "Golf" if that is the best match.
        if (best.isValid() &&
            (!chosen.isValid() || m_model->Text(best).compare(filter, Qt::CaseInsensitive) == 0)) {
            chosen = best;
        }
    }
    if (!chosen.isValid()) {
        chosen = m_model->RootIndex();
    }
    const QModelIndex shown = m_look->mapFromSource(chosen);
    if (m_model->NodeCount() > 1) {
        m_ui->tvGames->expand(m_look->mapFromSource(m_model->RootIndex()));
    }
    {
        // The selection model is kept silent because ClickNode is called by hand below. If both
        // ran, a catalogue game would have its deal drawn twice. The view does not hear of the
        // change either, so it is scrolled explicitly.
        const QSignalBlocker block(m_ui->tvGames->selectionModel());
        m_ui->tvGames->setCurrentIndex(shown);
    }
    m_ui->tvGames->scrollTo(shown);
    // The chosen node counts as clicked, also when the tree holds only its root, so that nothing
    // chosen in another category stays ready to play.
    ClickNode(shown);
}

// Searches only what the tree holds now, under the present category and filter. Signals are not
// blocked here, so a change of node reaches ClickNode through the selection model; if the node is
// already current, nothing is shown or drawn anew.
bool frmSelect::ChooseEntry(const QString& key) {
    const QModelIndex source = m_model->FindKey(key);
    if (!source.isValid()) {
        return false;
    }
    m_ui->tvGames->setCurrentIndex(m_look->mapFromSource(source));
    return true;
}

// Only games have a tag. The root, folders and unreadable files have none, and for these the
// problem text decides whether anything is shown.
void frmSelect::ClickNode(const QModelIndex& index) {
    const QModelIndex source = SourceIndex(index);
    if (m_model->Tag(source).isEmpty()) {
        ShowNoGame(m_model->Problem(source));
    } else {
        ShowGame(source);
    }
}

// Forgets the whole choice, so that Play, Rules and a change of player find no game from the node
// before. The members are cleared before ShowPreview, which reads them.
void frmSelect::ShowNoGame(const QString& problem) {
    m_game.clear();
    m_key.clear();
    m_number.reset();
    m_details.clear();
    m_ui->lblTitle->clear();
    ShowPreview();
    SetBackground(false);
    // A file that cannot be read says why instead of showing details.
    m_ui->lvDetails->clear();
    if (!problem.isEmpty()) {
        m_ui->lvDetails->addItem(
            new QListWidgetItem(Bullet(), QStringLiteral("This file cannot be played. ") + problem));
        m_ui->lvDetails->item(0)->setData(Qt::ToolTipRole, problem);
    }
    m_ui->lvDetails->setVisible(!problem.isEmpty());
    m_ui->cmdPlay->setVisible(false);
    m_ui->cmdRules->setVisible(false);
}

void frmSelect::ShowGame(const QModelIndex& source) {
    m_game = m_model->Tag(source);
    m_key = m_model->Key(source);
    m_details = m_model->Details(source);
    // The catalogue's games are dealt afresh: the number drawn now is the deal the preview shows
    // and Play starts.
    m_number = m_model->Number(source);
    // A number that the entry itself carries is final. Only one drawn below can turn out to be
    // unsettled.
    m_numberSettled = true;
    if (!m_number) {
        // Without waiting on the search for a winnable deal: the player may be only looking
        // through the list. A number not settled yet is drawn again when the game is played.
        m_number = m_context.play.RandomGameNoAtOnce(m_game, m_numberSettled);
    }
    m_ui->lblTitle->setText(m_game);
    ShowPreview();
    SetBackground(true);
    m_ui->lvDetails->setVisible(true);
    m_ui->cmdPlay->setVisible(true);
    m_ui->cmdRules->setVisible(true);
    // Written only when it differs, so refilling the tree on the same entry does not touch the
    // preferences. Browsing alone is enough to have the entry remembered, even if the window is
    // then cancelled.
    if (RememberedKey() != m_key) {
        m_context.preferences.SetSelectItem(CategoryInfo(m_category).key, m_key);
    }
    ShowDetails();
}

// Runs again when another player is chosen. It starts from a copy of m_details, so the former
// player's line is not carried along, and the deal and the preview stay as they are.
void frmSelect::ShowDetails() {
    if (!GameChosen()) {
        return;
    }
    QStringList lines = m_details;
    const QString player = m_ui->imcPlayer->currentText();
    if (m_records && !player.isEmpty()) {
        lines.append(m_records->Summary(player, m_game).Line(player));
    }
    m_ui->lvDetails->clear();
    const QIcon bullet = Bullet();
    for (const QString& line : lines) {
        new QListWidgetItem(bullet, line, m_ui->lvDetails);
    }
}

// With no preview function, the null picture empties the label. With no game chosen, the function
// gets an empty name and a default number.
void frmSelect::ShowPreview() {
    QPixmap picture;
    if (m_context.preview) {
        picture =
            m_context.preview(m_game, m_number.value_or(GameNumber()), kPreviewSize, devicePixelRatioF());
    }
    m_ui->PicPreview->setPixmap(picture);
}

void frmSelect::SetBackground(bool chosen) {
    // One background while a game is chosen, another while none is.
    m_ui->fraGame->setStyleSheet(
        chosen ? QStringLiteral("QFrame#fraGame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                "stop:0 #f4f8f2, stop:1 #dbe9d4); }")
               : QStringLiteral("QFrame#fraGame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                "stop:0 #f6f6f4, stop:1 #e4e4e0); }"));
    m_ui->fraGame->setProperty("chosen", chosen);
}

void frmSelect::Play() {
    if (!GameChosen()) {
        return;
    }
    Choice choice;
    choice.category = m_model->Category();
    choice.key = m_key;
    choice.game = m_game;
    // An unsettled number is left out of the choice, which tells StartChosenGame to draw one
    // itself.
    if (m_numberSettled) {
        choice.number = m_number;
    }
    choice.player = m_ui->imcPlayer->currentText();
    m_choice = choice;
    // The category is remembered only when a game is played, so looking around and cancelling does
    // not change where the browser opens next time.
    m_context.preferences.SetMainKey(CategoryInfo(choice.category).key);
    accept();
}

void frmSelect::Rules() {
    if (GameChosen()) {
        m_context.data.ShowRules(m_game);
    }
}

void frmSelect::Cancel() {
    reject();
}

// Both accept and reject pass through here, so the previews are finished before the window closes,
// whichever way it goes.
void frmSelect::done(int result) {
    if (m_context.finishPreviews) {
        m_context.finishPreviews();
    }
    QDialog::done(result);
}

// Enter is dealt with here and not passed on, so QDialog does not press its default button, and a
// folder can be opened from the keyboard.
void frmSelect::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (GameChosen()) {
            Play();
        } else if (m_ui->tvGames->currentIndex().isValid()) {
            // On a folder, Enter opens or closes it.
            const QModelIndex current = m_ui->tvGames->currentIndex();
            m_ui->tvGames->setExpanded(current, !m_ui->tvGames->isExpanded(current));
        }
        return;
    case Qt::Key_Escape:
        Cancel();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (focusWidget() == m_ui->txtFilter) {
            // From the filter box the arrows go on in the tree.
            m_ui->tvGames->setFocus();
            // The tree gets a copy, since the original event belongs to the caller. Focus moves
            // first, so this key press already moves through the tree and the next ones go there
            // directly.
            QKeyEvent forwarded(event->type(), event->key(), event->modifiers());
            QCoreApplication::sendEvent(m_ui->tvGames, &forwarded);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Returns false when the game did not start, which brings the browser back. The player is set
// before any game starts; an empty name leaves the current player as is.
bool StartChosenGame(const SessionWindows& context, const frmSelect::Choice& choice) {
    if (!choice.player.isEmpty()) {
        context.preferences.SetCurPlayer(choice.player);
    }
    cGamePlay& play = context.play;
    switch (choice.category) {
    case BrowserCategory::Save:
    case BrowserCategory::rSave:
    case BrowserCategory::rOpen:
    case BrowserCategory::Inc:
    case BrowserCategory::Fin:
        // For these categories the entry's key is the file to play, and the number in the choice
        // is not used.
        return play.PlayFile(choice.key, true);
    case BrowserCategory::Pend:
        return play.PlayPendFile(choice.key);
    case BrowserCategory::Fav:
        // A favorite starts its deal afresh.
        return choice.number && play.Play(choice.game, *choice.number);
    case BrowserCategory::rPlay:
        return play.PlayString(choice.key);
    case BrowserCategory::All:
    case BrowserCategory::Std:
    case BrowserCategory::Org:
    case BrowserCategory::Hot:
        // A settled number starts the very deal the preview showed. Without one, RandomGameNo
        // draws now, so the deal can differ from the preview.
        return play.StartGame(choice.game, choice.number ? *choice.number : play.RandomGameNo(choice.game),
                              LoadType::New, 0, 0, 0);
    }
    return false;
}

void ShowGameBrowser(const SessionWindows& context, QWidget* owner) {
    while (true) {
        // The choice is declared outside the inner block because it must outlive the window. The
        // window is destroyed at the end of that block, before the game starts.
        std::optional<frmSelect::Choice> choice;
        {
            // Each round makes a new window, which reads the preferences again. After a failed
            // start it therefore opens on the category that Play has just stored, with the entry
            // remembered there.
            frmSelect browser(context, owner);
            if (browser.exec() != QDialog::Accepted) {
                return;
            }
            choice = browser.Chosen();
        }
        if (!choice || StartChosenGame(context, *choice)) {
            return;
        }
        // The game could not be started (the player has been told why): the browser comes back
        // for another choice.
    }
}
