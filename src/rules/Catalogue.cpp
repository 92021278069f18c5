/*
 * Keeps the catalogue in parallel lists indexed by game id and answers questions asked by name
 * through GetGameID. InitCD has to run before SetGame, because it sizes the lists and empties
 * them; RegisterCatalogue calls them in that order. RegisterCatalogue starts at id 1, so slot 0
 * stays blank and an unknown name, which maps to id 0, reads as not original with an empty deck
 * text.
 */
#include "rules/Catalogue.h"

#include "platform/Outside.h"
#include "rules/GameTable.h"

#include <QCoreApplication>

void cData::InitCD(const QString& cProdName, const QString& cVersion, int cTotalGames, const QString& cHelpFile,
                   const QString& cExt) {
    m_prodName = cProdName + QLatin1Char(' ') + cVersion;
    m_version = cVersion;
    m_totalGames = static_cast<int16_t>(cTotalGames);
    m_helpFile = cHelpFile;
    m_ext = cExt;
    // The version is part of the name given to Qt, which can use it in the settings and data paths
    // it derives.
    QCoreApplication::setApplicationName(m_prodName);
    // One slot more than there are games, since ids start at 1; a negative count still leaves slot
    // 0.
    const int size = cTotalGames < 0 ? 1 : cTotalGames + 1;
    m_names = QVector<QString>(size);
    m_original = QVector<bool>(size, false);
    m_decks = QVector<QString>(size);
}

void cData::SetGame(int Gid, const QString& gName, bool IsOriginal, int cDeck) {
    if (Gid < 0 || Gid >= m_names.size()) {
        return;
    }
    m_names[Gid] = gName;
    m_original[Gid] = IsOriginal;
    switch (cDeck) {
    case 0:
        m_decks[Gid] = QStringLiteral("Half (26 Cards)");
        break;
    case 1:
        m_decks[Gid] = QStringLiteral("One (52 Cards)");
        break;
    case 2:
        m_decks[Gid] = QStringLiteral("Two (104 Cards)");
        break;
    default:
        // Any other deck number leaves the slot's deck text as it was.
        break;
    }
}

void cData::RegisterCatalogue() {
    const auto games = CatalogueGames();
    InitCD(QStringLiteral("Silkrow"), QStringLiteral("5.0"), static_cast<int>(games.size()),
           QStringLiteral("silkrow.chm"), QStringLiteral("qx"));
    int id = 1;
    for (const CatalogueEntry& game : games) {
        SetGame(id++, QLatin1String(game.name), game.original, game.deck);
    }
}

QString cData::GetGName(int Gid) const {
    if (Gid < 0 || Gid >= m_names.size()) {
        return {};
    }
    return m_names[Gid];
}

int16_t cData::GetGameID(const QString& gName) const {
    // The first of two equal names wins, and 0 is kept free to mean that no game matched.
    for (int id = 1; id <= m_totalGames && id < m_names.size(); ++id) {
        if (m_names[id] == gName) {
            return static_cast<int16_t>(id);
        }
    }
    return 0;
}

bool cData::IsOriginal(const QString& mGName) const {
    const int id = GetGameID(mGName);
    // Before InitCD the list is empty, so even id 0 has to be checked.
    return id < m_original.size() ? m_original[id] : false;
}

QString cData::GetDeck(const QString& mGName) const {
    const int id = GetGameID(mGName);
    return id < m_decks.size() ? m_decks[id] : QString();
}

void cData::SetOutside(HelpViewer* help, SoundEvents* sounds) {
    m_help = help;
    m_sounds = sounds;
}

void cData::ShowRules(const QString& gName) const {
    if (m_help) {
        m_help->ShowTopic(m_helpFile + QStringLiteral(">popup"), GetGameID(gName));
    }
    if (m_sounds) {
        m_sounds->PlayEvent(QStringLiteral("Rules"));
    }
}

void cData::ShowContents() const {
    if (m_help) {
        m_help->ShowDefaultTopic(m_helpFile);
    }
    if (m_sounds) {
        m_sounds->PlayEvent(QStringLiteral("Contents"));
    }
}
