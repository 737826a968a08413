#include "libprojectdb/schema/cdocutabledescriptor.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CDocuTableDescriptor::CDocuTableDescriptor() : CAbstractTableDescriptor(DBTableTypeDocu) { }

QString CDocuTableDescriptor::parentKeyField() const
{
    return DOCU_RECORD_REF_COLUMN;
}

QString CDocuTableDescriptor::tableName() const
{
    return QStringLiteral("DOCU");
}

QString CDocuTableDescriptor::tableDirKey() const
{
    return QStringLiteral("B461492F-5D0B-4BB0-A07D-A262A642A887");
}

QString CDocuTableDescriptor::primaryKeyField() const
{
    return DOCU_PK_COLUMN;
}

QString CDocuTableDescriptor::sortOrderField() const
{
    return DOCU_SORTORDER_COLUMN;
}

QString CDocuTableDescriptor::timeStampField() const
{
    return DOCU_TIMESTAMP_COLUMN;
}

QString CDocuTableDescriptor::typeField() const
{
    return DOCU_TYPE_COLUMN;
}

QString CDocuTableDescriptor::keyField() const
{
    return DOCU_KEY_COLUMN;
}

QString CDocuTableDescriptor::deletedField() const
{
    return DOCU_DELETED_COLUMN;
}

QStringList CDocuTableDescriptor::columnNames() const
{
    return GetTableColumnList_DOCU();
}

const QString *const *CDocuTableDescriptor::externalFileFields() const
{
    static const QString fileName = DOCU_FILENAME_COLUMN;
    static const QString filePath = DOCU_FILEPATH_COLUMN;
    static const QString *const fields[] = {&fileName, &filePath, nullptr};
    return fields;
}

} // namespace Tavrin::Database
