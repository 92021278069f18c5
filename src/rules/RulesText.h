#pragma once

#include "rules/DealPlan.h"

#include <QString>

class cData;
class cGames;

// The rules page of the game loaded in `games` (its name is the catalogue key), as HTML for a
// rich-text browser. Everything the page says is derived from the definition, so a change to a
// game's values changes its page with it.
QString RulesPage(const cGames& games, const cData& data);

// The help's front page: every game of the catalogue, linked to its rules page, under its kind
// ("Standard", "Original") and again under its deck.
QString ContentsPage(const cData& data);

// The link a help page uses for a game's rules page, and its reverse (0 for anything else).
QString RulesLink(int gameId);
int GameIdFromLink(const QString& link);
