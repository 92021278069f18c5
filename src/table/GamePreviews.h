#pragma once

#include "table/outside/PictureLibrary.h"

class cData;

// The picture library's game previews, laid out by the play engine itself: each game is dealt on
// scratch objects (game number 1) and the places and cards are taken where the deal put them, so
// a preview always shows what the table will.
PreviewSource EnginePreviewSource(const cData& data);
