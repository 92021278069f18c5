#include "table/HintController.h"
#include "table/commands/CommandDispatcher.h"
#include "table/frmMain.h"

// The Hint command: the solver's next move, outlined on the table.
void frmMain::RegisterHint() {
    m_hint = new HintController(m_s.play, m_s.engine, m_s.games, *m_table, m_s.prompts, this);
    m_dispatcher->SetHandler(QStringLiteral("Hint"), [this] { m_hint->RequestHint(); });
}
