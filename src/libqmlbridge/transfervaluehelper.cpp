#include "libqmlbridge/transfervaluehelper.h"

#include "libapplogic/cobjectdefaultvalueprovider.h"
#include "libapplogic/coreapplication.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::QmlWrapper {

using namespace Tavrin::Database;

TransferValueHelper::TransferValueHelper(QObject *parent) : QObject(parent) { }

TransferValueHelper::~TransferValueHelper() = default;

QVariantMap TransferValueHelper::queryTransferValues(int objectType, const CQmlDomainObject &source,
                                                     const QString &templateId)
{
    if (!source.isValid())
        return QVariantMap();
    const auto type = ObjectType(objectType);
    const CDomainObjectPointer sourceObject = getSourceObject(source.object(), type);
    if (!sourceObject || !validObjectType(sourceObject->objectType(), type))
        return QVariantMap();
    const QString key = AppLogic::CObjectDefaultValueProvider::programViewKeyForObjectType(type);
    QSet<QString> columns = getColumnNames(templateId, key);
    columns.intersect(getColumnNames(source.queryTemplateId(), key));
    QVariantMap values;
    for (const QString &column : qAsConst(columns)) {
        const QVariant value = sourceObject->readValue(column);
        if (value.isValid() && !value.isNull())
            values.insert(column, value);
    }
    return values;
}

QSet<QString> TransferValueHelper::getColumnNames(const QString &templateId,
                                                  const QString &programViewKey) const
{
    return columnNames(templateFromCache(templateId).data(), programViewKey);
}

QSet<QString> TransferValueHelper::columnNames(const Templates::CCatalogTemplate *catalogTemplate,
                                               const QString &programViewKey)
{
    QSet<QString> names;
    const Templates::CProgramView *view =
            catalogTemplate ? catalogTemplate->programViewByKey(programViewKey) : nullptr;
    if (!view)
        return names;
    for (int i = 0; i < view->columnCount(); ++i) {
        const Templates::CTemplateColumn *column = view->column(i);
        if (!column || column->isReadOnly())
            continue;
        const QString bound = column->boundColumn();
        if (column->isValueTransfer() || bound == QLatin1String("OBJ_Profile"))
            names.insert(bound);
    }
    return names;
}

QSharedPointer<Templates::CCatalogTemplate> TransferValueHelper::templateFromCache(
        const QString &templateId) const
{
    const AppLogic::CoreApplication *core = AppLogic::CoreApplication::instance();
    CATManagement::CTemplateManager *manager = core ? core->templateManager() : nullptr;
    if (!manager || templateId.isEmpty())
        return nullptr;
    return manager->getTemplateFromCache(templateId);
}

CDomainObjectPointer TransferValueHelper::getSourceObject(const CDomainObjectPointer &object,
                                                          ObjectType objectType)
{
    if (!object)
        return nullptr;
    if (object->objectType() == objectType)
        return object;
    switch (objectType) {
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypeNode:
        return getStructure(object);
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return getInpsection(object);
    default:
        return nullptr;
    }
}

CDomainObjectPointer TransferValueHelper::getStructure(const CDomainObjectPointer &object)
{
    return CDomainObject::structureObjectFromObject(object);
}

CDomainObjectPointer TransferValueHelper::getInpsection(const CDomainObjectPointer &object)
{
    if (!object)
        return nullptr;
    switch (object->objectType()) {
    case ObjectTypeSection:
    case ObjectTypeLateral: {
        auto *pipe = static_cast<CGenericPipeObject *>(object.data());
        const int count = pipe->inspectionCount();
        return count > 0 ? CDomainObjectPointer(pipe->inspection(count - 1)) : nullptr;
    }
    case ObjectTypeNode: {
        auto *node = static_cast<CNodeObject *>(object.data());
        const int count = node->inspectionCount();
        return count > 0 ? CDomainObjectPointer(node->inspection(count - 1)) : nullptr;
    }
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return CDomainObject::inspectionObjectFromObject(object);
    default:
        return nullptr;
    }
}

bool TransferValueHelper::validObjectType(ObjectType sourceType, ObjectType objectType)
{
    switch (objectType) {
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return sourceType == ObjectTypeSection || sourceType == ObjectTypeLateral;
    case ObjectTypePipeInspection:
    case ObjectTypeNode:
    case ObjectTypeNodeInspection:
        return sourceType == objectType;
    default:
        return false;
    }
}

} // namespace Tavrin::QmlWrapper
