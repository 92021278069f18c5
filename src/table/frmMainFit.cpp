// The main window's table fitted to the window, its place on the screen and its status line.
#include "session/GamePlay.h"
#include "storage/Preferences.h"
#include "table/CardDrag.h"
#include "table/CardTable.h"
#include "table/StatusLine.h"
#include "table/TableView.h"
#include "table/WindowPlacement.h"
#include "table/frmMain.h"

#include <QEvent>

void frmMain::SetUpFitting() {
    m_statusLine = new StatusLine(*this, {m_score, m_time, m_moves, m_cardsLeft});
    // The piles spread or tighten as the game changes, once its cards have come to rest.
    connect(&m_s.play, &cGamePlay::Changed, m_table, &CardTable::SettlePiles);
    connect(m_drag, &CardDrag::Dropped, m_table, &CardTable::SettlePiles);
    // The table area follows the central area, also when only the status bar came or went.
    m_client->installEventFilter(this);
}

void frmMain::PlaceTableInView() {
    if (m_s.prefs.GetFitTable() == 1) {
        m_view->FitTable();
    } else {
        m_view->PlaceTable(m_geometry.picBackLeft, m_geometry.picMain.width(), m_geometry.picMain.height());
    }
}

void frmMain::ShowAtItsPlace() {
    ShowAtStoredPlace(*this, m_s.prefs);
}

void frmMain::StorePlace() {
    StoreWindowPlace(*this, m_s.prefs);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) {
        LayoutTable();
    }
    return QMainWindow::eventFilter(watched, event);
}
