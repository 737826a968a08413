#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// One side change of a command: a new value of one column of one row, or the removal of a row.
// Immutable.
class LIBPROJECTDB_EXPORT CObjectValueChangeRecord
{
public:
    CObjectValueChangeRecord(ObjectType objectType, const QString &objectId, const QString &key,
                             const QVariant &value, const QVariant &previousValue);
    CObjectValueChangeRecord(ObjectType objectType, const QString &objectId, bool objectDelete);

    QString objectId() const;
    QString objectKey() const;
    QVariant objectValue() const;
    QVariant objectPrevValue() const;
    ObjectType objectType() const;
    bool isObjectDelete() const;

private:
    QString m_objectId;
    QString m_objectKey;
    QVariant m_value;
    QVariant m_previousValue;
    ObjectType m_objectType;
    bool m_objectDelete;
};

} // namespace Tavrin::Database
