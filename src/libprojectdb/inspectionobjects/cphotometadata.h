#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QHash>
#include <QString>

namespace Tavrin::Database {

// The key/value text of a document photo's "DOC_MetaData": one "key=value" line per entry, each
// ended by a line feed, unquoted. Stateless.
class LIBPROJECTDB_EXPORT CPhotoMetaData
{
public:
    CPhotoMetaData() = delete;

    // A piece without "=" is its own key and value; a later key replaces an earlier one.
    static QHash<QString, QString> parse(const QString &text);
    // Null text for an entry the format cannot hold: a key with "=" or a line feed, or a value
    // with a line feed, would change other entries when read back.
    static QString build(const QHash<QString, QString> &entries);
};

} // namespace Tavrin::Database
