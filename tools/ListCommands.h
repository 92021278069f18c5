#pragma once

#include <QString>

// Where "play"'s "pend" puts the game: the first free pending name for the game in the program's
// pending folder (SILKROW_HOME included), as a full path.
QString NextPendingPathForTool(const QString& gameName, const QString& gameNo);
