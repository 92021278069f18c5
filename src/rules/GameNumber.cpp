/*
 * Holds a game number either as a double or as checked text, and writes it back in the form it
 * came in. FromText lets only plain decimals through, so a text number never carries a sign or an
 * exponent.
 */
#include "rules/GameNumber.h"

#include <cmath>

namespace {
QString Digits(double value) {
    // A whole value below 1e15 fits a qint64 exactly; others get at most 15 significant digits, so
    // 1e15 itself reads "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return QString::number(value, 'g', 15);
}
} // namespace

GameNumber GameNumber::FromNumber(double value) {
    GameNumber n;
    // Infinity and NaN become 0, so the stored value is always finite.
    n.m_value = std::isfinite(value) ? value : 0;
    return n;
}

bool GameNumber::IsPlainDecimal(const QString& text) {
    const QString t = text.trimmed();
    int digits = 0;
    int points = 0;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.')) {
            ++points;
        } else {
            return false;
        }
    }
    // "12." and ".5" pass, a lone "." does not; the length limit counts the text after trimming.
    return digits > 0 && points <= 1 && t.size() <= 30;
}

std::optional<GameNumber> GameNumber::FromText(const QString& text) {
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    GameNumber n;
    n.m_isText = true;
    n.m_text = text.trimmed();
    bool ok = false;
    n.m_value = n.m_text.toDouble(&ok);
    if (!ok || !std::isfinite(n.m_value)) {
        return std::nullopt;
    }
    return n;
}

QString GameNumber::Display() const {
    return m_isText ? m_text : Digits(m_value);
}

QString GameNumber::FileField() const {
    if (m_isText) {
        return m_text;
    }
    return (m_value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + Digits(std::fabs(m_value)) +
           QLatin1Char(' ');
}

QString NumberForm(qint64 value) {
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(value < 0 ? -value : value) + QLatin1Char(' ');
}
