#pragma once

#include "table/outside/PictureLibrary.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <optional>

class cData;

// The picture library's game previews, laid out by the play engine itself: each game is dealt on
// scratch objects (game number 1) and the places and cards are taken where the deal put them, so
// a preview always shows what the table will.
PreviewSource EnginePreviewSource(const cData& data);

// The start of a game dealt with a given number, laid out by the engine on scratch objects; nothing
// for a name that is not a game.
std::optional<PreviewLayout> DealLayout(const QString& game, double number);

// The game's table drawn small, `size` logical pixels at `dpr`: the deal of `number` with the
// table's own card faces, the backs of `deck` and the table's empty places. For a name that is not
// a game, the table without a game.
QPixmap DrawDealPreview(const PictureLibrary& pictures, const QString& game, double number, QSize size,
                        qreal dpr, int deck);
