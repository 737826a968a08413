/*
 * Declares a version value that compares number by number, from major to patch. It is changed only
 * by assigning another version, as no setter exists.
 */
#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QVector>

namespace Velk::LoggingDatabase {

// Major, minor and patch of a schema or library version; always three numbers.
class LIBLOGDB_EXPORT VersionType
{
public:
    VersionType();
    VersionType(int major, int minor, int patch);
    // explicit keeps a list or a string from silently turning into a version, for instance in a
    // comparison.
    explicit VersionType(const QVector<int> &numbers);
    explicit VersionType(const QList<int> &numbers);
    explicit VersionType(const QString &text);

    // at() needs the index to exist, so any new constructor must also fill all three numbers.
    int majorNumber() const { return m_numbers.at(0); }
    int minorNumber() const { return m_numbers.at(1); }
    int patchNumber() const { return m_numbers.at(2); }

    QString toString(QChar separator) const;
    QString toJsonString() const;

    bool operator==(const VersionType &other) const;
    bool operator!=(const VersionType &other) const;
    bool operator<(const VersionType &other) const;
    bool operator>(const VersionType &other) const;
    bool operator<=(const VersionType &other) const;
    bool operator>=(const VersionType &other) const;

private:
    // Order is major, minor, patch; operator< depends on it.
    QVector<int> m_numbers;
};

} // namespace Velk::LoggingDatabase
