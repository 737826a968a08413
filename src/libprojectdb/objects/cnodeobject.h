#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QStringList>

namespace Tavrin::Database {

class CLocationObject;
class CNodeEntryObject;
class CNodeInspectionObject;
class CNodePartObject;

// A manhole or other structure of the network, with its parts, entries and inspections. A
// missing or NULL column reads as an empty text or 0; positions outside a list give null.
class LIBPROJECTDB_EXPORT CNodeObject : public CDomainObject
{
public:
    explicit CNodeObject(CDomainObjectPrivate *d);
    ~CNodeObject() override;

    QString name();
    void setName(const QString &name);
    int controlFlags();
    QSharedPointer<CLocationObject> location();
    int partCount();
    QSharedPointer<CNodePartObject> part(int index);
    QSharedPointer<CNodePartObject> partById(const QString &id);
    int entryCount();
    QSharedPointer<CNodeEntryObject> entry(int index);
    QSharedPointer<CNodeEntryObject> entryById(const QString &id);
    int inspectionCount();
    QSharedPointer<CNodeInspectionObject> inspection(int index);
    QSharedPointer<CNodeInspectionObject> inspectionById(const QString &id);
    // Street, city and country, always three texts.
    QStringList addressDetails();
};

} // namespace Tavrin::Database
