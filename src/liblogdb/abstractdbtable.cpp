/*
 * Keeps the id of a row: setId fills an id of 0 but replaces another only when forced.
 */
#include "liblogdb/abstractdbtable.h"

namespace Velk::LoggingDatabase {

AbstractDbTable::AbstractDbTable(int id) : m_id(id) { }

AbstractDbTable::~AbstractDbTable() = default;

QString AbstractDbTable::getComponentName() const
{
    return QString();
}

void AbstractDbTable::setId(int id, bool force)
{
    if (m_id == 0 || force)
        m_id = id;
}

} // namespace Velk::LoggingDatabase
