/*
 * Describes the SECTION table to the registry in ctabledescriptors.cpp; it sits directly below
 * PROJECT, beside NODE, and is the parent of SECINSP.
 */
#include "libprojectdb/schema/csectiontabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSectionTableDescriptor::CSectionTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeSection) { }

DBTableType CSectionTableDescriptor::parentTableType() const
{
    return DBTableTypeProject;
}

QString CSectionTableDescriptor::parentKeyField() const
{
    // The relation list marks the project link of SECTION and NODE as RelationProjectLink, not as
    // a cascading delete like the links further down the tree. The references from SECTION to its
    // two NODE rows are separate columns and play no part in the parent chain.
    return SECTION_PROJECT_FK_COLUMN;
}

QString CSectionTableDescriptor::tableName() const
{
    return QStringLiteral("SECTION");
}

QString CSectionTableDescriptor::tableDirKey() const
{
    return QStringLiteral("8524D730-9D96-4F03-9504-FBA7C6861EEB");
}

QString CSectionTableDescriptor::primaryKeyField() const
{
    return SECTION_PK_COLUMN;
}

QString CSectionTableDescriptor::sortOrderField() const
{
    return SECTION_SORTORDER_COLUMN;
}

QString CSectionTableDescriptor::timeStampField() const
{
    return SECTION_TIMESTAMP_COLUMN;
}

QString CSectionTableDescriptor::typeField() const
{
    return SECTION_TYPE_COLUMN;
}

QString CSectionTableDescriptor::keyField() const
{
    return SECTION_KEY_COLUMN;
}

QString CSectionTableDescriptor::deletedField() const
{
    return SECTION_DELETED_COLUMN;
}

QStringList CSectionTableDescriptor::columnNames() const
{
    return GetTableColumnList_SECTION();
}

} // namespace Tavrin::Database
