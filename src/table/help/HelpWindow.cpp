/*
 * Shows the contents and each game's rules as HTML pages in a main help window and a smaller
 * popup. A request reaches QtHelpViewer, which finds or creates the window, has it show a game id
 * and brings it to the front. The browser turns that id into a "game" address, and loading the
 * address builds the page from the catalogue. Clicked links come back to the window, which shows
 * the page itself or, for the contents in a popup, hands the request to the viewer. The viewer,
 * windows and browsers share one catalogue by reference, so it must outlive them.
 */
#include "table/help/HelpWindow.h"

#include "rules/Catalogue.h"
#include "rules/GameTable.h"
#include "rules/Games.h"
#include "rules/RulesText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Plain, readable pages: the browser's palette for the ground, one accent for the headings.
const char* const kStyle = "h2 { color: #1f4e79; margin-bottom: 2px; }"
                           "h3 { color: #1f4e79; margin-top: 14px; margin-bottom: 4px; }"
                           "h4 { margin-top: 10px; margin-bottom: 2px; }"
                           "p { margin-top: 2px; margin-bottom: 6px; }"
                           "a { color: #1a66b3; text-decoration: none; }";

// Falls back to the contents for an id of zero or less, an id without a name and a game whose
// definition does not load, so a "game" address leads to a page in each of these cases.
QString PageFor(const cData& data, int gameId) {
    const QString name = data.GetGName(gameId);
    if (gameId <= 0 || name.isEmpty()) {
        return ContentsPage(data);
    }
    // A definition of our own: the game on the table keeps its values (and its deal's base).
    cGames games;
    if (!LoadGameDefinition(games, name)) {
        return ContentsPage(data);
    }
    return RulesPage(games, data);
}

} // namespace

// --- HelpBrowser -------------------------------------------------------------------------------

HelpBrowser::HelpBrowser(const cData& catalogue, QWidget* parent) : QTextBrowser(parent), m_data(catalogue) {
    setObjectName(QStringLiteral("txtHelp"));
    // Links are routed by the window: the pages' own scheme is not something to hand to the desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Qt applies the default style sheet to HTML inserted afterwards, so it has to be set before
    // the first page loads.
    document()->setDefaultStyleSheet(QString::fromLatin1(kStyle));
    document()->setDocumentMargin(12);
}

// An id without a game goes to the contents' own address, so that the unknown id never enters the
// history.
void HelpBrowser::ShowGame(int gameId) {
    const QString name = m_data.GetGName(gameId);
    if (gameId <= 0 || name.isEmpty()) {
        ShowContents();
        return;
    }
    // Setting the source makes QTextBrowser call loadResource for the page and add it to the
    // history that Back and Forward walk.
    setSource(QUrl(RulesLink(gameId)), QTextDocument::HtmlResource);
}

// The contents has the address of game 0.
void HelpBrowser::ShowContents() {
    setSource(QUrl(RulesLink(0)), QTextDocument::HtmlResource);
}

// Derived from the current address rather than stored, so it stays right when Back or Forward
// changes the page.
int HelpBrowser::CurrentGame() const {
    return GameIdFromLink(source().toString());
}

// QTextBrowser calls this for pages and for anything they embed. Only "game" addresses are
// answered; their text is built anew at each load.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("game")) {
        return PageFor(m_data, GameIdFromLink(name.toString()));
    }
    // Nothing else belongs to the help; in particular no file is ever read through a link.
    Q_UNUSED(type);
    return {};
}

// Centres the window over `over`, or on the screen when `over` is invalid, then pushes it inside
// the available area. For a size of 640x620, an area of 1920x1040 at 0,0 and a 400x400 window at
// 1500,100, the centre is 1699,299. That gives 1379,-11, which is clamped to 1280,0.
QRect HelpWindowPlace(const QSize& size, const QRect& over, const QRect& available) {
    // Shrinking to the available size first keeps each clamp's upper limit from falling below its
    // lower one, which std::clamp requires. The + 1 below is there because QRect::right() and
    // bottom() lie one short of the true edge.
    const QSize fitted = size.boundedTo(available.size());
    const QPoint centre = over.isValid() ? over.center() : available.center();
    const int left = std::clamp(centre.x() - fitted.width() / 2, available.left(),
                                available.right() + 1 - fitted.width());
    const int top = std::clamp(centre.y() - fitted.height() / 2, available.top(),
                               available.bottom() + 1 - fitted.height());
    return QRect(QPoint(left, top), fitted);
}

// --- HelpWindow --------------------------------------------------------------------------------

HelpWindow::HelpWindow(const cData& catalogue, Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Window), m_data(catalogue), m_kind(kind) {
    // Help never keeps the program running, nor ends it when the player closes the last page.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new HelpBrowser(catalogue, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (kind == Kind::Main) {
        setObjectName(QStringLiteral("frmHelp"));
        auto* bar = new QHBoxLayout;
        bar->setContentsMargins(6, 4, 6, 4);
        const auto button = [this, bar](const QString& objectName, const QString& text) {
            auto* b = new QToolButton(this);
            b->setObjectName(objectName);
            b->setText(text);
            b->setAutoRaise(true);
            bar->addWidget(b);
            return b;
        };
        QToolButton* contents = button(QStringLiteral("cmdContents"), QStringLiteral("Contents"));
        m_back = button(QStringLiteral("cmdBack"), QStringLiteral("Back"));
        m_forward = button(QStringLiteral("cmdForward"), QStringLiteral("Forward"));
        bar->addStretch(1);
        layout->addLayout(bar);
        // There is no history yet; the browser's two signals below switch the buttons from here
        // on.
        m_back->setEnabled(false);
        m_forward->setEnabled(false);
        connect(contents, &QToolButton::clicked, this, &HelpWindow::ShowContents);
        connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
        connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
        connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
        resize(640, 620);
    } else {
        setObjectName(QStringLiteral("frmHelpPopup"));
        resize(460, 540);
    }
    layout->addWidget(m_browser);
    // Escape puts a page away, as it does a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // With link opening turned off in the browser, this signal is what makes a click do anything.
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateTitle);
}

void HelpWindow::ShowGame(int gameId) {
    m_browser->ShowGame(gameId);
}

void HelpWindow::ShowContents() {
    m_browser->ShowContents();
}

// Addresses of other schemes are ignored. A popup has no Back button, so it keeps its page and
// asks for the contents elsewhere; in the main window id 0 shows the contents in place.
void HelpWindow::FollowLink(const QUrl& url) {
    if (url.scheme() != QLatin1String("game")) {
        return;
    }
    const int id = GameIdFromLink(url.toString());
    if (m_kind == Kind::Popup && id == 0) {
        emit ContentsRequested();
        return;
    }
    ShowGame(id);
}

void HelpWindow::UpdateTitle(const QUrl& page) {
    // The page that is coming: the browser reports it before it counts as the current one.
    const int id = GameIdFromLink(page.toString());
    const QString product = m_data.ProdName();
    if (id > 0) {
        setWindowTitle(QStringLiteral("%1 Rules - %2").arg(m_data.GetGName(id), product));
    } else {
        setWindowTitle(QStringLiteral("%1 Help").arg(product));
    }
}

// --- QtHelpViewer ------------------------------------------------------------------------------

QtHelpViewer::QtHelpViewer(const cData& catalogue) : m_data(catalogue) {}

// The windows have no parent, so the viewer deletes them. A QPointer is null if its window is
// already gone, and deleting null does nothing.
QtHelpViewer::~QtHelpViewer() {
    delete m_popup.data();
    delete m_main.data();
}

HelpWindow* QtHelpViewer::EnsureWindow(HelpWindow::Kind kind) {
    QPointer<HelpWindow>& slot = kind == HelpWindow::Kind::Popup ? m_popup : m_main;
    // Closing a window merely hides it, as WA_DeleteOnClose is not set, so it is found here again
    // with its history and place. A new one is made the first time, or after the old one was
    // deleted.
    if (!slot) {
        // No owner window: help stays open beside the game and is closed by CloseAll.
        slot = new HelpWindow(m_data, kind);
        Place(slot);
        if (kind == HelpWindow::Kind::Popup) {
            // The popup is the connection's context, so the lambda goes with it; the destructor
            // deletes the popup, so the captured viewer is still there whenever it runs.
            QObject::connect(slot.data(), &HelpWindow::ContentsRequested, slot.data(),
                             [this] { ShowDefaultTopic(m_data.HelpFile()); });
        }
    }
    return slot;
}

void QtHelpViewer::Place(HelpWindow* window) {
    // Later openings keep the place the player left the window at.
    const QWidget* over = QApplication::activeWindow();
    // With no active window of the program, the primary screen is used and the empty rectangle
    // below centres the help on it.
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    window->setGeometry(HelpWindowPlace(window->size(), over ? over->frameGeometry() : QRect(),
                                        screen->availableGeometry()));
}

// Showing alone would leave an already open window behind the others.
void QtHelpViewer::Present(HelpWindow* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// The window kind is whatever follows the first '>' in the help file's name, ignoring spaces and
// case: "help> Popup" gives the popup, while "help" or "help>main" gives the main window.
void QtHelpViewer::ShowTopic(const QString& helpFile, int contextId) {
    const bool popup = helpFile.section(QLatin1Char('>'), 1)
                           .trimmed()
                           .compare(QLatin1String("popup"), Qt::CaseInsensitive) == 0;
    // This lands in the main window even when a popup was asked for.
    if (contextId <= 0 || m_data.GetGName(contextId).isEmpty()) {
        // A topic the help does not have: the contents is the most useful place to land.
        ShowDefaultTopic(helpFile);
        return;
    }
    HelpWindow* window = EnsureWindow(popup ? HelpWindow::Kind::Popup : HelpWindow::Kind::Main);
    window->ShowGame(contextId);
    Present(window);
}

void QtHelpViewer::ShowDefaultTopic(const QString& helpFile) {
    Q_UNUSED(helpFile);
    HelpWindow* window = EnsureWindow(HelpWindow::Kind::Main);
    window->ShowContents();
    Present(window);
}

// Windows never opened are null and skipped; the others are kept for the next request.
void QtHelpViewer::CloseAll() {
    for (HelpWindow* window : {m_popup.data(), m_main.data()}) {
        if (window) {
            window->close();
        }
    }
}
