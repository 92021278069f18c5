#pragma once

#include <QStringList>

class Preferences;
class cData;

// The catalogue's games, in id order, that the player marked hot (`hot` true) or did not. A game
// is hot when its value in the "HotGames" settings is 1.
QStringList HotGameNames(const cData& data, Preferences& preferences, bool hot);
