#pragma once

#include "libprojectdb/schema/objecttype.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::QmlWrapper {

// The values a new object takes over from the object the operator works on: the columns that
// both the new object's template and the source's own template mark for transfer (or that are
// "OBJ_Profile"), writable in both, read from the source (the structure itself, or the last
// inspection of a structure). Templates come only from the template manager's cache. GUI thread.
class LIBQMLBRIDGE_EXPORT TransferValueHelper : public QObject
{
    Q_OBJECT

public:
    explicit TransferValueHelper(QObject *parent = nullptr);
    ~TransferValueHelper() override;

    // Column name to value; empty for an invalid handle or a source that does not fit the type.
    Q_INVOKABLE QVariantMap queryTransferValues(int objectType,
                                                const Tavrin::QmlWrapper::CQmlDomainObject &source,
                                                const QString &templateId);

    QSet<QString> getColumnNames(const QString &templateId, const QString &programViewKey) const;
    static Database::CDomainObjectPointer getSourceObject(
            const Database::CDomainObjectPointer &object, Database::ObjectType objectType);
    static Database::CDomainObjectPointer getStructure(
            const Database::CDomainObjectPointer &object);
    static Database::CDomainObjectPointer getInpsection(
            const Database::CDomainObjectPointer &object);
    static bool validObjectType(Database::ObjectType sourceType, Database::ObjectType objectType);
    // The transferable columns of one template's view.
    static QSet<QString> columnNames(const Templates::CCatalogTemplate *catalogTemplate,
                                     const QString &programViewKey);

protected:
    // The core application's template cache; never loads.
    virtual QSharedPointer<Templates::CCatalogTemplate> templateFromCache(
            const QString &templateId) const;
};

} // namespace Tavrin::QmlWrapper
