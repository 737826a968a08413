#include "libapplogic/cobjectdefaultvalueprovider.h"

#include "liblogging/clogger.h"

namespace Tavrin::AppLogic {

QString CObjectDefaultValueProvider::programViewKeyForObjectType(Database::ObjectType objectType)
{
    using namespace Database;
    switch (objectType) {
    case ObjectTypeProject:
        return QStringLiteral("detail_p");
    case ObjectTypeJob:
        return QStringLiteral("detail_job");
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return QStringLiteral("detail_s");
    case ObjectTypePipeInspection:
        return QStringLiteral("detail_s_inspection");
    case ObjectTypeNode:
        return QStringLiteral("detail_n");
    case ObjectTypeNodeInspection:
        return QStringLiteral("detail_n_inspection");
    case ObjectTypeParticipant:
        return QStringLiteral("detail_participant");
    case ObjectTypeOperator:
        return QStringLiteral("detail_operator");
    case ObjectTypeEquipment:
        return QStringLiteral("detail_equipment");
    case ObjectTypeNodePart:
        return QStringLiteral("detail_n_part");
    case ObjectTypeNodeEntry:
        return QStringLiteral("detail_n_entry");
    default:
        break;
    }
    if (int(objectType) >= 0 && int(objectType) <= int(ObjectTypeNodeEntry)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("ObjectDefaultValueProvider"),
                QStringLiteral("Cannot find program view for ObjectType: %1").arg(int(objectType)));
    }
    return QString();
}

} // namespace Tavrin::AppLogic
