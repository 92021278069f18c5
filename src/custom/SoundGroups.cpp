/*
 * Lays out the sound events as the fixed tree of groups and leaves that SoundGroups hands out.
 * Each leaf pairs a text to show with the tag by which cSound knows the event, and each group
 * points at one of the leaf arrays. The tags repeat those of the event table in cSound, so a new
 * event needs a row in both places.
 */
#include "custom/SoundGroups.h"

#include <array>

namespace {

// The second text of a leaf is the key: cSound::TagOf finds "Select", but "Select Dialog" would
// give it an empty tag and no sound.
constexpr std::array<SoundLeaf, 9> kGame{{{"Select Dialog", "Select"},
                                          {"Start", "Start"},
                                          {"Move Card", "Move"},
                                          {"Undo", "Undo"},
                                          {"Redo", "Redo"},
                                          {"AutoPlay", "AutoPlay"},
                                          {"Pause Game", "Pause"},
                                          {"Close Game", "Close"},
                                          {"Win", "Win"}}};
constexpr std::array<SoundLeaf, 2> kFavorites{
    {{"Add to Favorites", "AddFav"}, {"Organize Favorites", "OrgFav"}}};
constexpr std::array<SoundLeaf, 2> kPending{
    {{"Move to Pending List", "AddPend"}, {"Organize Pending List", "OrgPend"}}};
constexpr std::array<SoundLeaf, 4> kStatistics{{{"Game Statistics", "GameStat"},
                                                {"Session Statistics", "SessionStat"},
                                                {"High Score", "HighScore"},
                                                {"Log Statistics", "LogStat"}}};
constexpr std::array<SoundLeaf, 5> kCustomize{{{"Toolbar", "Toolbar"},
                                               {"Sounds", "Sounds"},
                                               {"Animation", "Animation"},
                                               {"Background", "Background"},
                                               {"Deck", "Deck"}}};
// Tags are compared with case, so "Hot" and "History" must stay spelled as in cSound whatever the
// shown text becomes.
constexpr std::array<SoundLeaf, 5> kTools{{{"Players", "Players"},
                                           {"AutoSave", "AutoSave"},
                                           {"Hot Games", "Hot"},
                                           {"Game History", "History"},
                                           {"Options", "Options"}}};
constexpr std::array<SoundLeaf, 3> kHelp{{{"Rules", "Rules"}, {"Contents", "Contents"}, {"About", "About"}}};

// The groups hold spans, not copies, so the leaf arrays must be static and stand above this table.
constexpr std::array<SoundGroup, 7> kGroups{{{"Game", kGame},
                                             {"Favorites", kFavorites},
                                             {"Pending List", kPending},
                                             {"Statistics", kStatistics},
                                             {"Customize", kCustomize},
                                             {"Tools", kTools},
                                             {"Help", kHelp}}};

} // namespace

// The span refers to constant data, so it stays valid for the whole run.
std::span<const SoundGroup> SoundGroups() {
    return kGroups;
}
