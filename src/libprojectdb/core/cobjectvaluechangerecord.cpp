/*
 * Fills a record in one of two forms and hands its parts out unchanged. The longer constructor
 * describes a new column value, the shorter one a row as a whole, and isObjectDelete() has to be
 * asked before the key or the values mean anything.
 */
#include "libprojectdb/core/cobjectvaluechangerecord.h"

namespace Tavrin::Database {

CObjectValueChangeRecord::CObjectValueChangeRecord(ObjectType objectType, const QString &objectId,
                                                   const QString &key, const QVariant &value,
                                                   const QVariant &previousValue)
    : m_objectId(objectId),
      m_objectKey(key),
      m_value(value),
      m_previousValue(previousValue),
      m_objectType(objectType),
      m_objectDelete(false)
{ }

// The key stays a null string here. Both values are null strings too, not invalid variants, so
// isValid() is true for them and cannot tell this form from the other.
CObjectValueChangeRecord::CObjectValueChangeRecord(ObjectType objectType, const QString &objectId,
                                                   bool objectDelete)
    : m_objectId(objectId),
      m_value(QVariant(QString())),
      m_previousValue(QVariant(QString())),
      m_objectType(objectType),
      m_objectDelete(objectDelete)
{ }

QString CObjectValueChangeRecord::objectId() const
{
    return m_objectId;
}

QString CObjectValueChangeRecord::objectKey() const
{
    return m_objectKey;
}

QVariant CObjectValueChangeRecord::objectValue() const
{
    return m_value;
}

QVariant CObjectValueChangeRecord::objectPrevValue() const
{
    return m_previousValue;
}

ObjectType CObjectValueChangeRecord::objectType() const
{
    return m_objectType;
}

bool CObjectValueChangeRecord::isObjectDelete() const
{
    return m_objectDelete;
}

} // namespace Tavrin::Database
