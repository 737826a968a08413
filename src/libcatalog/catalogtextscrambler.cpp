#include "libcatalog/catalogtextscrambler.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <cstring>

namespace Tavrin::Catalogs {

namespace {

// The format's rotation schedule: period 8; left on even positions, right on odd ones.
constexpr int rotationAmounts[8] = {3, 5, 1, 6, 2, 7, 4, 1};

quint8 rotateLeft(quint8 b, int n)
{
    n &= 7;
    return quint8((b << n) | (b >> ((8 - n) & 7)));
}

quint8 rotateRight(quint8 b, int n)
{
    return rotateLeft(b, 8 - (n & 7));
}

// Left rotation that undoes the scrambling at position i.
int unscrambleLeftAmount(int i)
{
    const int amount = rotationAmounts[i % 8];
    return (i % 2 == 0) ? amount : 8 - amount;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString unscrambleCatalogText(const QStringRef &value)
{
    const int n = value.size() / 2;
    // On the stack for the usual short texts: a catalog unscrambles a hundred thousand, and a
    // heap buffer freed after each leaves holes among the texts that stay.
    QVarLengthArray<char, 512> bytes(n);
    const QChar *data = value.unicode();
    for (int i = 0; i < n; ++i) {
        const int high = hexDigit(data[2 * i]);
        const int low = hexDigit(data[2 * i + 1]);
        int number;
        if (high >= 0 && low >= 0) {
            number = high * 16 + low;
        } else {
            // Rare: signs, blanks or junk; read the pair the way the format always has.
            bool ok = false;
            number = value.mid(2 * i, 2).toInt(&ok, 16);
            if (!ok)
                number = 0;
        }
        bytes[i] = char(rotateLeft(quint8(number & 0xff), unscrambleLeftAmount(i)));
    }
    const char *zero = static_cast<const char *>(memchr(bytes.constData(), '\0', size_t(n)));
    return QString::fromUtf8(bytes.constData(), zero ? int(zero - bytes.constData()) : n);
}

QString scrambleCatalogText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QString result;
    result.reserve(bytes.size() * 2);
    for (int i = 0; i < bytes.size(); ++i) {
        const quint8 b = rotateRight(quint8(bytes.at(i)), unscrambleLeftAmount(i));
        result.append(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
    }
    return result;
}

} // namespace Tavrin::Catalogs
