#pragma once

#include <QString>
#include <span>

class cGames;

// One game of the catalogue, in id order (id = index + 1).
struct CatalogueEntry {
    const char* name;
    bool original;
    int deck; // 0 half, 1 one, 2 two decks
};
std::span<const CatalogueEntry> CatalogueGames();

// Loads the named game's rules and layout into the definition record. The reserve and waste
// defaults and the foundation base are re-applied first, so nothing of the previous game leaks
// into this one. Returns false, changing nothing beyond those defaults, for an unknown name.
bool LoadGameDefinition(cGames& games, const QString& gName);
