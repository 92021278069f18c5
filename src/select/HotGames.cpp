/*
 * Walks the catalogue's ids from 1 up and keeps each name whose stored mark, hot or not, agrees
 * with `hot`.
 */
#include "select/HotGames.h"

#include "rules/Catalogue.h"
#include "storage/Preferences.h"

QStringList HotGameNames(const cData& data, Preferences& preferences, bool hot) {
    QStringList names;
    for (int id = 1; id <= data.TotalGames(); ++id) {
        const QString name = data.GetGName(id);
        if ((preferences.IsHotGame(name) == 1) == hot) {
            names.append(name);
        }
    }
    return names;
}
