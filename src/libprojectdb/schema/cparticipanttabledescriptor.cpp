/*
 * Describes the PARTICIPANT table to the registry in ctabledescriptors.cpp; like OPERATOR it
 * stands outside the parent chain and is pointed to by others.
 */
#include "libprojectdb/schema/cparticipanttabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CParticipantTableDescriptor::CParticipantTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeParticipant)
{ }

QString CParticipantTableDescriptor::tableName() const
{
    return QStringLiteral("PARTICIPANT");
}

QString CParticipantTableDescriptor::tableDirKey() const
{
    return QStringLiteral("70FF75D8-926F-4839-9750-1968D9073EB6");
}

QString CParticipantTableDescriptor::primaryKeyField() const
{
    // CONTACT, EQUIPMENT and JOBPX refer to this key in the relation list, which spells the column
    // as the literal P_PK, so the constant and those rows have to agree.
    return PARTICIPANT_PK_COLUMN;
}

QString CParticipantTableDescriptor::sortOrderField() const
{
    return PARTICIPANT_SORTORDER_COLUMN;
}

QString CParticipantTableDescriptor::timeStampField() const
{
    return PARTICIPANT_TIMESTAMP_COLUMN;
}

QString CParticipantTableDescriptor::typeField() const
{
    return PARTICIPANT_TYPE_COLUMN;
}

QString CParticipantTableDescriptor::keyField() const
{
    return PARTICIPANT_KEY_COLUMN;
}

QStringList CParticipantTableDescriptor::columnNames() const
{
    return GetTableColumnList_PARTICIPANT();
}

} // namespace Tavrin::Database
