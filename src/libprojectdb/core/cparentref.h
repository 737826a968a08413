#pragma once

#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

namespace Tavrin::Database {

// A domain object's reference to its parent row; table type -1 or an empty id means none.
class CParentRef
{
public:
    CParentRef() = default;
    CParentRef(DBTableType tableType, const QString &id) : m_id(id), m_tableType(tableType) { }

    QString id() const { return m_id; }
    DBTableType tableType() const { return m_tableType; }
    bool isResolvable() const { return m_tableType != DBTableTypeNone && !m_id.isEmpty(); }

private:
    QString m_id;
    DBTableType m_tableType = DBTableTypeNone;
};

} // namespace Tavrin::Database
