#pragma once

#include "custom/ui/CustomizeContext.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Customize Card Deck": the card backs by group in a tree and the chosen back on a sample card.
// "OK" stores the deck and has every card on the table take its back at once; "Cancel" changes
// nothing. The free SVG card decks installed on the machine follow as a group of their own; such
// a deck gives the cards its faces as well as its back.
class frmCardDeck : public QDialog {
    Q_OBJECT
public:
    explicit frmCardDeck(const CustomizeContext& context, QWidget* parent = nullptr);

    int CurrentDeck() const { return m_deck; }
    // The folder of the SVG deck chosen, or empty for the program's own cards.
    const QString& CurrentSvgDeck() const { return m_svgDeck; }
    // Makes a deck current, as a click on its node does; group and root nodes change nothing.
    void ChooseNode(const QTreeWidgetItem* item);
    // "OK".
    void Confirm();

signals:
    // The deck has been stored: the cards are to take its back.
    void DeckChanged(int deck);

private:
    void ShowSample();
    void AddSvgDecks(QTreeWidgetItem* root, QTreeWidgetItem*& chosen);

    CustomizeContext m_context;
    int m_deck = 7;
    QString m_svgDeck;
    QString m_svgFile;
    bool m_usable = true;
    QStringList m_told;
    QPushButton* m_ok = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_sample = nullptr;
};
