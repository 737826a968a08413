/*
 * Turns a photo's metadata text into a hash of keys and values and back again, keeping no state
 * between calls.
 */
#include "libprojectdb/inspectionobjects/cphotometadata.h"

#include <QStringList>

namespace Tavrin::Database {

QHash<QString, QString> CPhotoMetaData::parse(const QString &text)
{
    QHash<QString, QString> entries;
    for (const QString &piece : text.split(QLatin1Char('\n'))) {
        // Only the first equals sign splits, so "a=b=c" becomes key "a" with value "b=c"; this is
        // why build accepts the sign in a value but not in a key.
        const int equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            entries.insert(piece, piece);
        else
            entries.insert(piece.left(equals), piece.mid(equals + 1));
    }
    return entries;
}

QString CPhotoMetaData::build(const QHash<QString, QString> &entries)
{
    QString text(QLatin1String(""));
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (entry.key().contains(QLatin1Char('=')) || entry.key().contains(QLatin1Char('\n'))
            || entry.value().contains(QLatin1Char('\n')))
            return QString();
        text += entry.key() + QLatin1Char('=') + entry.value() + QLatin1Char('\n');
    }
    return text;
}

} // namespace Tavrin::Database
