#include "libprojectdb/schema/ccontacttabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CContactTableDescriptor::CContactTableDescriptor()
    : CAbstractTableDescriptor(DBTableTypeContact) { }

DBTableType CContactTableDescriptor::parentTableType() const
{
    return DBTableTypeParticipant;
}

QString CContactTableDescriptor::parentKeyField() const
{
    return CONTACT_PARTICIPANT_FK_COLUMN;
}

QString CContactTableDescriptor::tableName() const
{
    return QStringLiteral("CONTACT");
}

QString CContactTableDescriptor::tableDirKey() const
{
    return QStringLiteral("3DED01F3-DF35-4502-B969-20EA9519744E");
}

QString CContactTableDescriptor::primaryKeyField() const
{
    return CONTACT_PK_COLUMN;
}

QString CContactTableDescriptor::sortOrderField() const
{
    return CONTACT_SORTORDER_COLUMN;
}

QString CContactTableDescriptor::timeStampField() const
{
    return CONTACT_TIMESTAMP_COLUMN;
}

QString CContactTableDescriptor::typeField() const
{
    return CONTACT_TYPE_COLUMN;
}

QStringList CContactTableDescriptor::columnNames() const
{
    return GetTableColumnList_CONTACT();
}

} // namespace Tavrin::Database
