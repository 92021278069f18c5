#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

class HelpViewer;
class SoundEvents;

// The product's identity and the catalogue of games: id, name, kind and deck of every game.
// Names are keys everywhere and are compared exactly.
class cData {
public:
    void InitCD(const QString& cProdName, const QString& cVersion, int cTotalGames, const QString& cHelpFile,
                const QString& cExt);
    void SetGame(int Gid, const QString& gName, bool IsOriginal, int cDeck);
    // Fills the catalogue with the program's own values and games.
    void RegisterCatalogue();

    QString GetGName(int Gid) const;
    int16_t GetGameID(const QString& gName) const;
    bool IsOriginal(const QString& mGName) const;
    QString GetDeck(const QString& mGName) const;

    int16_t TotalGames() const { return m_totalGames; }
    const QString& ProdName() const { return m_prodName; }
    const QString& Version() const { return m_version; }
    const QString& HelpFile() const { return m_helpFile; }
    const QString& Ext() const { return m_ext; }
    QString IncExt() const { return QLatin1Char('.') + m_ext + QLatin1Char('0'); }
    QString FinExt() const { return QLatin1Char('.') + m_ext + QLatin1Char('1'); }
    const QString& SesStartTime() const { return m_sesStartTime; }
    void SetSesStartTime(const QString& value) { m_sesStartTime = value; }

    // The help and the sounds that ShowRules and ShowContents use; either may be absent.
    void SetOutside(HelpViewer* help, SoundEvents* sounds);
    void ShowRules(const QString& gName) const;
    void ShowContents() const;

private:
    QString m_prodName;
    QString m_version;
    int16_t m_totalGames = 0;
    QString m_helpFile;
    QString m_ext;
    QString m_sesStartTime;
    QVector<QString> m_names;
    QVector<bool> m_original;
    QVector<QString> m_decks;
    HelpViewer* m_help = nullptr;
    SoundEvents* m_sounds = nullptr;
};
