#pragma once

#include "liblogdb/componenttypes.h"
#include "liblogdb/liblogdb_export.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of a logging table held by value; id 0 marks a row that is not stored yet.
class LIBLOGDB_EXPORT AbstractDbTable
{
public:
    explicit AbstractDbTable(int id = 0);
    virtual ~AbstractDbTable();

    virtual QString getComponentName() const;
    virtual ComponentTypes type() const = 0;

    int getId() const { return m_id; }
    void setId(int id, bool force);
    void resetId() { m_id = 0; }
    bool isSame(const AbstractDbTable &other) const { return m_id == other.m_id; }

protected:
    AbstractDbTable(const AbstractDbTable &) = default;
    AbstractDbTable &operator=(const AbstractDbTable &) = default;

private:
    int m_id;
};

} // namespace Velk::LoggingDatabase
