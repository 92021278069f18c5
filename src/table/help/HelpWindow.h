#pragma once

#include "platform/Outside.h"

#include <QPointer>
#include <QRect>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class cData;
class QToolButton;

// A browser over the help's own pages: "game:<id>" is a game's rules page and "game:contents"
// the list of games. The pages are made from the catalogue and the games' definitions when they
// are shown, so they always tell what the program does.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const cData& catalogue, QWidget* parent = nullptr);

    // Shows a page and enters it in the browser's history; an id with no game shows the contents.
    void ShowGame(int gameId);
    void ShowContents();
    // The game whose rules are shown, 0 for the contents.
    int CurrentGame() const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const cData& m_data;
};

// Where a help window opens the first time: in the middle of the window the player was working
// in, moved and, where needed, shrunk to lie within the screen's available area. With no such
// window it goes in the middle of the screen.
QRect HelpWindowPlace(const QSize& size, const QRect& over, const QRect& available);

// One help window: the browser, and in the main window the buttons to move through the pages.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Main, Popup };
    HelpWindow(const cData& catalogue, Kind kind, QWidget* parent = nullptr);

    Kind WindowKind() const { return m_kind; }
    HelpBrowser* Browser() const { return m_browser; }
    void ShowGame(int gameId);
    void ShowContents();

signals:
    // A link of a popup page that leads away from its game: the contents belong in the main window.
    void ContentsRequested();

private:
    void FollowLink(const QUrl& url);
    void UpdateTitle(const QUrl& page);

    const cData& m_data;
    Kind m_kind;
    HelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

// The program's help viewer: a rules page asked for with the window type "popup" opens in a small
// window of its own, anything else in the main help window. Each kind of window is made once, on
// first use, and reused: closing it only hides it, CloseAll (the shut-down) hides every one, and
// the viewer's end destroys them, so it must end before the application object.
class QtHelpViewer : public HelpViewer {
public:
    explicit QtHelpViewer(const cData& catalogue);
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    // The help file names the window type after a '>'. The pages are the program's own, made from
    // the catalogue, so no file is opened: a topic that no game has shows the contents.
    void ShowTopic(const QString& helpFile, int contextId) override;
    void ShowDefaultTopic(const QString& helpFile) override;
    void CloseAll() override;

    // The windows now open, or null.
    HelpWindow* PopupWindow() const { return m_popup; }
    HelpWindow* MainWindow() const { return m_main; }

private:
    HelpWindow* EnsureWindow(HelpWindow::Kind kind);
    static void Place(HelpWindow* window);
    static void Present(HelpWindow* window);

    const cData& m_data;
    QPointer<HelpWindow> m_main;
    QPointer<HelpWindow> m_popup;
};
