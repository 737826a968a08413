/*
 * Keeps two lists: all objects given to it, and the active ones that form the rows. open() and
 * update() rebuild the active list from the foreign key value, and rowCount() and sourceObject()
 * read only that list. value() resolves a column on the current object, then reshapes distances
 * and observation texts.
 */
#include "libreporting/datasources/collectiondatasource.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libreporting/ccolumnnameresolver.h"

namespace Tavrin::Reporting {

CollectionDataSource::CollectionDataSource(const QString &id, QObject *parent)
    : CGenericDataSource(id, parent)
{ }

CollectionDataSource::~CollectionDataSource() = default;

void CollectionDataSource::setSourceObjects(const QList<ObjectPointer> &objects)
{
    m_sourceObjects = objects;
}

void CollectionDataSource::updateActiveSourceObjects()
{
    const QString key = foreignKeyValue();
    // Without a key all objects become rows, null entries included.
    if (key.isEmpty()) {
        m_activeSourceObjects = m_sourceObjects;
        return;
    }
    m_activeSourceObjects.clear();
    for (const ObjectPointer &object : qAsConst(m_sourceObjects)) {
        const ObjectPointer parent = object ? object->parentObject() : ObjectPointer();
        // Order is kept, and objects without a parent drop out: parents P1, P2, P1 with key P1
        // leave two rows, the first and third objects.
        if (parent && parent->id() == key)
            m_activeSourceObjects.append(object);
    }
}

int CollectionDataSource::rowCount() const
{
    return m_activeSourceObjects.size();
}

bool CollectionDataSource::open()
{
    updateActiveSourceObjects();
    return CGenericDataSource::open();
}

bool CollectionDataSource::update()
{
    // The position is not moved. If the list has shrunk below it, sourceObject() returns null.
    updateActiveSourceObjects();
    return true;
}

QVariant CollectionDataSource::value(const QString &column, bool *ok, int) const
{
    // Counts from one within the active rows, so row 0 gives 1.
    if (column == QLatin1String("ObservationCnt()"))
        return QVariant(recno() + 1);
    const ObjectPointer object = sourceObject();
    QVariant result = CColumnNameResolver::valueFromColumn(object, column, id(), ok);
    // Two places also for a whole metre, which the column hands back as an integer, and in the
    // locale's number form, as the report's other numbers print.
    if (column.endsWith(QLatin1String("OBS_Distance"), Qt::CaseInsensitive))
        return distanceText(result);
    // Matches the end of the name, so a prefixed column counts too. An object that is no
    // observation keeps the resolver's result.
    if (column.endsWith(QLatin1String("OBS_Observation"), Qt::CaseInsensitive)) {
        if (auto observation = object.dynamicCast<Database::CObservationObject>())
            return QVariant(observation->text());
    }
    return result;
}

CollectionDataSource::ObjectPointer CollectionDataSource::sourceObject() const
{
    const int row = recno();
    return row >= 0 && row < m_activeSourceObjects.size() ? m_activeSourceObjects.at(row)
                                                          : ObjectPointer();
}

} // namespace Tavrin::Reporting
