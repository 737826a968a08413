/*
 * Walks from an object to its observation and on to that observation's inspection, loads the
 * catalog the inspection names, and looks for the @REM mark in the text of the matching item. A
 * missing link anywhere on this path gives false rather than an error.
 */
#include "libprojectdb/inspectionobjects/observationremarkhelper.h"

#include "libprojectdb/core/cdomainobject.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogitem.h"
#include "libcatalog/catalogmanager.h"

namespace Tavrin::Database {

bool ObservationRemarkHelper::isIncludedInObservationText(CDomainObject &object)
{
    CDomainObject *observation = CDomainObject::observationObjectFromObject(&object);
    CDomainObject *inspection =
            observation ? CDomainObject::inspectionObjectFromObject(observation) : nullptr;
    if (!observation || !inspection)
        return false;
    const QString catalogId = inspection->readValue(QStringLiteral("INS_Catalog_REF")).toString();
    if (catalogId.isEmpty())
        return false;
    const Catalogs::CatalogSptr catalog =
            Catalogs::CatalogManager::instance()->getCatalog(catalogId);
    if (!catalog || !catalog->IsValid())
        return false;
    QSharedPointer<Catalogs::CatalogItem> item =
            catalog->getItemById(observation->readValue(QStringLiteral("OBS_Code_REF")).toString());
    // OBS_OpCode is consulted only when the id in OBS_Code_REF finds no item; an item found by id
    // wins.
    if (!item)
        item = catalog->getItem(observation->readValue(QStringLiteral("OBS_OpCode")).toString());
    return item && item->observationText().contains(QLatin1String("@REM"));
}

} // namespace Tavrin::Database
