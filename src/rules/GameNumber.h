#pragma once

#include <QString>
#include <optional>

// A game number is held in the form it arrived in: a number (random games) or the digits as text
// (typed by the player, read from a list entry or a file). Both name the same deal: the shuffle
// uses the numeric value. Texts are accepted only as plain decimal numbers, because a game number
// becomes part of file names and list entries.
class GameNumber {
public:
    GameNumber() = default;
    static GameNumber FromNumber(double value);
    // The text as given; nullopt unless it is a plain decimal number (digits with at most one
    // decimal point, at least one digit, optionally surrounded by blanks which are dropped).
    static std::optional<GameNumber> FromText(const QString& text);
    static bool IsPlainDecimal(const QString& text);

    bool IsText() const { return m_isText; }
    // The value the deal is shuffled by.
    double Value() const { return m_value; }
    // As shown in titles and list entries ("Spider - 1234"): the text unchanged, or the number's
    // digits.
    QString Display() const;
    // As written on line 2 of a saved game: the text unchanged, or the number in number form.
    QString FileField() const;

    friend bool operator==(const GameNumber& a, const GameNumber& b) {
        return a.m_isText == b.m_isText && a.m_value == b.m_value && a.m_text == b.m_text;
    }

private:
    bool m_isText = false;
    double m_value = 0;
    QString m_text;
};

// Number form of the saved files: "-" for a negative value or a blank otherwise, the digits, and a
// trailing blank (" 5 ", "-3 ").
QString NumberForm(qint64 value);
