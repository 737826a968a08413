#include "libprojectdb/schema/cabstracttabledescriptor.h"

namespace Tavrin::Database {

CAbstractTableDescriptor::CAbstractTableDescriptor(DBTableType tableType) : m_tableType(tableType)
{ }

CAbstractTableDescriptor::~CAbstractTableDescriptor() = default;

DBTableType CAbstractTableDescriptor::tableType() const
{
    return m_tableType;
}

DBTableType CAbstractTableDescriptor::parentTableType() const
{
    return DBTableTypeNone;
}

QString CAbstractTableDescriptor::parentKeyField() const
{
    return QString();
}

QString CAbstractTableDescriptor::primaryKeyField() const
{
    return QString();
}

QString CAbstractTableDescriptor::sortOrderField() const
{
    return QString();
}

QString CAbstractTableDescriptor::timeStampField() const
{
    return QString();
}

QString CAbstractTableDescriptor::typeField() const
{
    return QString();
}

QString CAbstractTableDescriptor::keyField() const
{
    return QString();
}

QString CAbstractTableDescriptor::deletedField() const
{
    return QString();
}

const QString *const *CAbstractTableDescriptor::externalFileFields() const
{
    static const QString *const none[] = {nullptr};
    return none;
}

} // namespace Tavrin::Database
