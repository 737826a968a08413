/*
 * Writes numbers by a small fixed set of display formats, padding with zeros where two integer
 * digits are asked for. An empty format gives up to six decimals without trailing zeros, and an
 * unknown one six significant digits.
 */
#include "libsharedbase/locale/doubleformater.h"

#include <charconv>
#include <cmath>

namespace Tavrin::Shared {

namespace {

// printf("%0<width>.<precision>f") in the C locale, whatever locale the process runs in:
// the nearest decimal of the exact binary value, ties to even, zeros padded after the sign.
QString cFixed(double value, int width, int precision)
{
    // Room for the longest case: a sign, 309 digits, the mark and the three decimals used below.
    // to_chars adds no terminator, hence the explicit length.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, precision);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (text.size() < width) {
        if (!std::isfinite(value)) {
            text.prepend(QString(width - text.size(), QLatin1Char(' ')));
        } else {
            const int signLength = text.startsWith(QLatin1Char('-')) ? 1 : 0;
            text.insert(signLength, QString(width - text.size(), QLatin1Char('0')));
        }
    }
    return text;
}

} // namespace

QString DoubleFormater::toString(const double &value, const QString &displayFormat)
{
    if (displayFormat.isEmpty())
        return TrimString(QString::number(value, 'f', 6));
    if (displayFormat == QLatin1String("0"))
        return cFixed(value, 1, 0);
    if (displayFormat == QLatin1String("00"))
        return cFixed(value, 2, 0);
    if (displayFormat == QLatin1String("0.00"))
        return cFixed(value, 3, 2);
    // The width counts sign and mark: 1.5 becomes "01.50", while "-1.50" already has five
    // characters and gets no zero.
    if (displayFormat == QLatin1String("00.00"))
        return cFixed(value, 5, 2);
    if (displayFormat == QLatin1String("00.000"))
        return cFixed(value, 6, 3);
    // Large values switch to an exponent: 1234567 becomes "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString DoubleFormater::toString(const QString &value, const QString &displayFormat)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? toString(number, displayFormat) : value;
}

QString DoubleFormater::TrimString(QString text)
{
    // Without this test "100" would shrink to "1". In "100.00" the loop stops at the mark, which
    // leaves "100".
    if (!text.contains(QLatin1Char('.')))
        return text;
    int end = text.size();
    while (end > 1 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end > 0 && text.at(end - 1) == QLatin1Char('.'))
        --end;
    text.truncate(end);
    return text;
}

} // namespace Tavrin::Shared
