/*
 * Works out a card's rank, suit and picture by dividing its id, with no table to look up, and
 * keeps a card object's face and place. Ids are taken as non-negative. CardSuit first folds the
 * decks together by taking the id modulo 52, then the suit type decides how coarsely those 52 ids
 * are split.
 */
#include "rules/Cards.h"

int16_t CardNum(int cardId) { return static_cast<int16_t>(cardId % 13); }

int16_t CardSuitpile(int cardId) { return static_cast<int16_t>(cardId / 13); }

int16_t CardSuit(int cardId, int suitType) {
    switch (suitType) {
    case 0:
        return 0;
    case 1:
        // Two suits of 26 ids each: id 30 gives suit 1, while id 60 is 8 within its deck and gives
        // suit 0.
        return static_cast<int16_t>((cardId % 52) / 26);
    default:
        return static_cast<int16_t>((cardId % 52) / 13);
    }
}

int16_t SuitColor(int suit) { return (suit == 0 || suit == 2) ? 1 : 2; }

int16_t FacePicture(int cardId, int suitType) {
    // With four suits, id 30 has suit 2 and rank 4, so its picture is 31.
    return static_cast<int16_t>(CardSuit(cardId, suitType) * 13 + CardNum(cardId) + 1);
}

QString AreaName(int cell) {
    switch (cell) {
    case Area::Home:
        return QStringLiteral("Tableau");
    case Area::Stock:
        return QStringLiteral("Stock");
    case Area::Waste:
        return QStringLiteral("Waste");
    case Area::Goal:
        return QStringLiteral("Foundation");
    case Area::Res:
        return QStringLiteral("Reserve");
    default:
        return {};
    }
}

void CardObject::SetValue(int mSuit, int mNum, int mSuitPile) {
    m_suit = static_cast<int16_t>(mSuit);
    m_num = static_cast<int16_t>(mNum);
    m_suitpile = static_cast<int16_t>(mSuitPile);
}

void CardObject::SetLoc(int cell, int pile, int pos) {
    m_cell = static_cast<int16_t>(cell);
    m_pile = static_cast<int16_t>(pile);
    m_pos = static_cast<int16_t>(pos);
}
