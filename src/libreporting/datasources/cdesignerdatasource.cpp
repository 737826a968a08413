/*
 * Builds a fixed list of column names for one object type when it is constructed and answers the
 * column queries from it. Each name takes two neighbouring places, so columnCount() is twice the
 * number of names.
 */
#include "libreporting/datasources/cdesignerdatasource.h"

#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libreporting/ccolumnnameextensions.h"

namespace Tavrin::Reporting {

CDesignerDataSource::CDesignerDataSource(const QString &id, Database::ObjectType objectType,
                                         QObject *parent)
    : NCReportDataSource(parent), m_objectType(objectType)
{
    setEnabled(true);
    setID(id);
    // Reads m_objectType, so it has to run after the initializer list has set that member.
    loadObjectColumns();
}

CDesignerDataSource::~CDesignerDataSource() = default;

int CDesignerDataSource::columnCount() const
{
    return m_columns.size();
}

QString CDesignerDataSource::columnName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column) : QString();
}

int CDesignerDataSource::columnIndexByName(const QString &) const
{
    return -2;
}

Database::ObjectType CDesignerDataSource::dataSourceObjectType() const
{
    return m_objectType;
}

void CDesignerDataSource::loadObjectColumns()
{
    m_columns.clear();
    QStringList names = Database::CDomainObjectHelper::columnNamesFromObjectType(m_objectType);
    // Sorted before the pairs are made, which keeps a name next to its caption: B and A become A,
    // A::CAP, B, B::CAP.
    names.sort(Qt::CaseSensitive);
    m_columns.reserve(names.size() * 2);
    const QString caption = CColumnNameExtensions::columnCaptionIdentifier();
    for (const QString &name : qAsConst(names)) {
        m_columns.append(name);
        m_columns.append(name + caption);
    }
}

} // namespace Tavrin::Reporting
