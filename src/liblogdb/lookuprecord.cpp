/*
 * Sets up and compares the fields shared by lookup rows; texts start empty rather than null, and
 * equality takes isSame() and all three fields.
 */
#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

LookupRecord::LookupRecord(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

LookupRecord::~LookupRecord() = default;

bool LookupRecord::equals(const LookupRecord &other) const
{
    return isSame(other) && m_type == other.m_type && m_name == other.m_name
           && m_description == other.m_description;
}

} // namespace Velk::LoggingDatabase
