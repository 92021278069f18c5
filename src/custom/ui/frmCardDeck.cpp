/*
 * Two choices run side by side here: a numbered deck in m_deck, and an SVG deck as a folder in
 * m_svgDeck with its drawing in m_svgFile. A folder that is not empty wins over the number. The
 * constructor reads both from the preferences, builds the tree and marks the matching leaf. Clicks
 * and keyboard moves go to ChooseNode, which changes the choice and has ShowSample draw it and
 * decide in m_usable whether OK is available. The preferences are written in Confirm alone.
 */
#include "custom/ui/frmCardDeck.h"

#include "custom/Backgrounds.h"
#include "custom/SvgDecks.h"
#include "custom/ui/CustomPictures.h"
#include "platform/Prompts.h"
#include "storage/Preferences.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The sample card is shown half as large again as the cards on the table.
const QSize kSampleCard(107, 144);
const QSize kNodeIcon(12, 16);
// A leaf carries one of these two roles, and ChooseNode tells the kinds of deck apart by which one
// is set. Qt::UserRole + 1 lies between them and holds the names of the root and the groups, so a
// new role must not reuse it.
constexpr int kDeckRole = Qt::UserRole;
constexpr int kSvgRole = Qt::UserRole + 2;

// The back of an SVG deck at a size; null when the file does not draw.
QPixmap SvgBack(const QString& svgFile, QSize size, double dpr) {
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid() || !renderer.elementExists(QStringLiteral("back"))) {
        return {};
    }
    // The pixmap is made in device pixels and then given its ratio, so the painter works in
    // logical units: 107 x 144 at a ratio of 2 gives 214 x 288 pixels, while the target rectangle
    // below stays 107 x 144.
    QPixmap back(size * dpr);
    back.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents; without the fill, parts the drawing leaves open would
    // show them.
    back.fill(Qt::transparent);
    QPainter painter(&back);
    renderer.render(&painter, QStringLiteral("back"), QRectF(QPointF(0, 0), QSizeF(size)));
    return back;
}

} // namespace

frmCardDeck::frmCardDeck(const CustomizeContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmCardDeck"));
    setWindowTitle(QStringLiteral("Customize Card Deck"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvDeck"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(220, 260);
    m_tree->setIconSize(kNodeIcon);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraDeck"));
    // A child widget does not paint its palette's window colour by itself, so the navy below
    // depends on this.
    panel->setAutoFillBackground(true);
    QPalette navy = panel->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 96));
    panel->setPalette(navy);
    panel->setFixedSize(kSampleCard + QSize(60, 60));
    m_sample = new QLabel(panel);
    m_sample->setObjectName(QStringLiteral("PicDeck"));
    m_sample->setFixedSize(kSampleCard);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_sample, 0, Qt::AlignCenter);

    auto* ok = m_ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Otherwise Cancel would take over as default button while it has the focus, and Enter would
    // press it instead of OK.
    cancel->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(panel);
    side->addStretch(1);
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_deck = m_context.preferences.GetDeckIndex();
    // A deck the pictures do not have reads as the first player's deck.
    if (m_context.pictures && m_deck > m_context.pictures->DeckCount()) {
        m_deck = 7;
    }

    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("Card Decks")});
    root->setData(0, Qt::UserRole + 1, QStringLiteral("Main0"));
    root->setIcon(0, folder);
    QTreeWidgetItem* chosen = nullptr;
    if (CustomPictures* pictures = m_context.pictures) {
        const auto groups = GroupItems(
            pictures->DeckCount(), [pictures](int n) { return pictures->DeckGroup(n); },
            pictures->DeckGroups());
        for (const ItemGroup& group : groups) {
            auto* node = new QTreeWidgetItem(root, {group.name});
            node->setData(0, Qt::UserRole + 1, group.name);
            node->setIcon(0, folder);
            // The items and captions of a group run in parallel: caption i belongs to deck number
            // items[i].
            for (size_t i = 0; i < group.items.size(); ++i) {
                const int deck = group.items[i];
                auto* leaf = new QTreeWidgetItem(node, {group.captions.at(static_cast<qsizetype>(i))});
                leaf->setData(0, kDeckRole, deck);
                leaf->setIcon(0, QIcon(pictures->DeckBack(deck, kNodeIcon, devicePixelRatioF())));
                if (deck == m_deck) {
                    chosen = leaf;
                }
            }
        }
    }
    // This comes after the numbered decks because an SVG deck takes precedence: AddSvgDecks
    // replaces chosen when it finds the stored folder, and otherwise leaves the leaf of m_deck
    // marked.
    m_svgDeck = m_context.preferences.GetSvgDeck();
    AddSvgDecks(root, chosen);
    root->setExpanded(true);
    if (chosen) {
        chosen->parent()->setExpanded(true);
        m_tree->setCurrentItem(chosen);
    }
    // The signals are connected further down, so setCurrentItem has not reached ChooseNode. This
    // call draws the first sample, also when no leaf was found.
    ShowSample();

    // Both signals are needed: itemClicked misses moves by keyboard, and currentItemChanged misses
    // a click on the node that is already current. A click on another node can run ChooseNode
    // twice, which gives the same result.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ChooseNode(item); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ChooseNode(item); });
    connect(ok, &QPushButton::clicked, this, &frmCardDeck::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_context.PlaySound("Deck");
}

// On return m_svgDeck is either empty or matches a listed folder, with m_svgFile set to that
// deck's drawing. Without installed decks no group is added.
void frmCardDeck::AddSvgDecks(QTreeWidgetItem* root, QTreeWidgetItem*& chosen) {
    const QList<SvgDeck> decks = FindSvgDecks();
    bool stillThere = false;
    if (!decks.isEmpty()) {
        auto* group = new QTreeWidgetItem(root, {QStringLiteral("Installed Decks")});
        group->setData(0, Qt::UserRole + 1, QStringLiteral("Installed"));
        group->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        for (const SvgDeck& deck : decks) {
            auto* leaf = new QTreeWidgetItem(group, {deck.name});
            leaf->setData(0, kSvgRole, deck.folder);
            leaf->setToolTip(0, QDir::toNativeSeparators(deck.folder));
            // The folders are compared as files, not as text, so a different spelling of the same
            // path can still match.
            if (!m_svgDeck.isEmpty() && QFileInfo(deck.folder) == QFileInfo(m_svgDeck)) {
                chosen = leaf;
                stillThere = true;
                m_svgFile = deck.svgFile;
            }
        }
    }
    // A deck that has gone from the machine leaves the program's own cards.
    if (!stillThere) {
        // This empties the member only; the stored setting keeps the old folder until OK.
        m_svgDeck.clear();
    }
}

void frmCardDeck::ChooseNode(const QTreeWidgetItem* item) {
    if (!item) {
        return;
    }
    // m_deck keeps its number in this branch. Choosing deck 12 and then an SVG deck makes OK store
    // both 12 and the folder.
    if (item->data(0, kSvgRole).isValid()) {
        const std::optional<SvgDeck> deck = ReadSvgDeck(item->data(0, kSvgRole).toString());
        m_svgDeck = item->data(0, kSvgRole).toString();
        // A folder with an empty m_svgFile is how ShowSample learns that the description could not
        // be read.
        m_svgFile = deck ? deck->svgFile : QString();
        ShowSample();
        return;
    }
    if (!item->data(0, kDeckRole).isValid()) {
        return;
    }
    m_deck = item->data(0, kDeckRole).toInt();
    // ShowSample and Confirm go by m_svgDeck first, so a folder left here would hide the numbered
    // deck just chosen.
    m_svgDeck.clear();
    m_svgFile.clear();
    ShowSample();
}

void frmCardDeck::ShowSample() {
    m_usable = true;
    if (!m_svgDeck.isEmpty()) {
        const QString problem = m_svgFile.isEmpty() ? QStringLiteral("its description cannot be read")
                                                    : CheckSvgDeckFile(m_svgFile);
        m_usable = problem.isEmpty();
        if (m_usable) {
            m_sample->setPixmap(SvgBack(m_svgFile, kSampleCard, devicePixelRatioF()));
        } else {
            m_sample->clear();
            if (!m_told.contains(m_svgDeck) && m_context.prompts) {
                // The folder is noted before the message appears, so a second call for the same
                // click does not tell it again. Later visits still clear the sample and turn OK
                // off, but silently.
                m_told.append(m_svgDeck);
                m_context.prompts->Message(
                    QStringLiteral("The card deck in %1 cannot be used: %2.\n\nThe cards stay as they are.")
                        .arg(QDir::toNativeSeparators(m_svgDeck), problem),
                    PromptIcon::Exclamation, PromptButtons::Ok, m_context.Title());
            }
        }
    } else if (m_context.pictures) {
        m_sample->setPixmap(m_context.pictures->DeckBack(m_deck, kSampleCard, devicePixelRatioF()));
    }
    m_ok->setEnabled(m_usable);
}

void frmCardDeck::Confirm() {
    // The disabled button stops clicks only; this public method can also be called directly.
    if (!m_usable) {
        return;
    }
    hide();
    // Both settings are stored before the signal, which carries just the number: a receiver that
    // needs the SVG folder can then read the new one from the preferences.
    m_context.preferences.SetDeckIndex(static_cast<int16_t>(m_deck));
    m_context.preferences.SetSvgDeck(m_svgDeck);
    emit DeckChanged(m_deck);
    accept();
}
