/*
 * Builds versions from numbers, lists or text, prints them and orders them. Each constructor
 * leaves exactly three numbers, on which the accessors and comparisons rely. Equality and
 * operator< do the real work; the other comparisons are composed from them.
 */
#include "liblogdb/versiontype.h"

#include <QStringList>

namespace Velk::LoggingDatabase {

namespace {
constexpr int Count = 3;
}

// Parentheses matter: they make three zeros, while braces would make a list of the two values 3
// and 0.
VersionType::VersionType() : m_numbers(Count, 0) { }

VersionType::VersionType(int major, int minor, int patch) : m_numbers{major, minor, patch} { }

// Missing numbers stay 0 and surplus ones are ignored: {1, 2} becomes 1.2.0.
VersionType::VersionType(const QVector<int> &numbers) : m_numbers(Count, 0)
{
    for (int i = 0; i < Count && i < numbers.size(); ++i)
        m_numbers[i] = numbers.at(i);
}

VersionType::VersionType(const QList<int> &numbers) : VersionType(numbers.toVector()) { }

// Reads "1.2.3" or "{1.2.3}"; "1.2" gives 1.2.0, and a fourth part is ignored.
VersionType::VersionType(const QString &text) : m_numbers(Count, 0)
{
    QString plain = text;
    plain.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    // Empty parts are kept so that "1..3" fails at its second part instead of being read as 1.3.0.
    const QStringList parts = plain.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (int i = 0; i < Count && i < parts.size(); ++i) {
        bool ok = false;
        const int number = parts.at(i).toInt(&ok, 10);
        if (!ok) {
            // One bad part discards those already read: "1.2.x" gives 0.0.0, not 1.2.0.
            m_numbers.fill(0);
            return;
        }
        m_numbers[i] = number;
    }
}

QString VersionType::toString(QChar separator) const
{
    return QString::number(majorNumber()) + separator + QString::number(minorNumber()) + separator
           + QString::number(patchNumber());
}

QString VersionType::toJsonString() const
{
    return QLatin1Char('{') + toString(QLatin1Char(',')) + QLatin1Char('}');
}

bool VersionType::operator==(const VersionType &other) const
{
    return m_numbers == other.m_numbers;
}

bool VersionType::operator!=(const VersionType &other) const
{
    return !(*this == other);
}

bool VersionType::operator<(const VersionType &other) const
{
    // The first differing number decides: 1.9.5 is below 1.10.0 because 9 < 10, whatever the
    // patch.
    for (int i = 0; i < Count; ++i) {
        if (m_numbers.at(i) != other.m_numbers.at(i))
            return m_numbers.at(i) < other.m_numbers.at(i);
    }
    return false;
}

bool VersionType::operator>(const VersionType &other) const
{
    return !(*this < other) && !(*this == other);
}

bool VersionType::operator<=(const VersionType &other) const
{
    return *this < other || *this == other;
}

bool VersionType::operator>=(const VersionType &other) const
{
    return *this > other || *this == other;
}

} // namespace Velk::LoggingDatabase
