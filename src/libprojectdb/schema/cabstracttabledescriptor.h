#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>
#include <QStringList>

namespace Tavrin::Database {

// Names one table that holds domain objects and its role columns. Immutable
// once built, so any thread may read it.
class LIBPROJECTDB_EXPORT CAbstractTableDescriptor
{
public:
    explicit CAbstractTableDescriptor(DBTableType tableType);
    virtual ~CAbstractTableDescriptor();

    DBTableType tableType() const;

    virtual DBTableType parentTableType() const;
    virtual QString parentKeyField() const;
    virtual QString tableName() const = 0;
    virtual QString tableDirKey() const = 0;
    virtual QString primaryKeyField() const;
    virtual QString sortOrderField() const;
    virtual QString timeStampField() const;
    virtual QString typeField() const;
    virtual QString keyField() const;
    virtual QString deletedField() const;
    virtual QStringList columnNames() const = 0;
    // Null-terminated; static, never freed by the caller.
    virtual const QString *const *externalFileFields() const;

private:
    Q_DISABLE_COPY(CAbstractTableDescriptor)
    DBTableType m_tableType;
};

} // namespace Tavrin::Database
