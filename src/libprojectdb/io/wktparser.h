#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>
#include <QVector>

namespace Tavrin::Database {

// Splits multi-part WKT texts into single shapes and joins them again. Stateless.
class LIBPROJECTDB_EXPORT WktParser
{
public:
    WktParser() = delete;

    // A LINESTRING or POINT as it is; the parts of a MULTILINESTRING ZM; else nothing.
    static QVector<QString> parseWkt(const QString &text);
    static QString toMultiWkt(const QVector<QString> &shapes);
};

} // namespace Tavrin::Database
