/*
 * Maps between object types and tables and formats date texts. Several object types can share a
 * table, so the way from table to object type may need the row's type text, while the way back is
 * a plain array lookup. That array and the range tests depend on the numeric order of the enums,
 * so a new or moved enumerator has to be carried through all of them.
 */
#include "libprojectdb/io/cdatabasehelper.h"

namespace Tavrin::Database {

QString CDatabaseHelper::createTimeStamp()
{
    // Local time without a zone, in the same form that dateTimeFromValue() parses; the quotes make
    // the blank a literal.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd' 'HH:mm:ss.zzz"));
}

QString CDatabaseHelper::createDateTimeStr(const QDateTime &dateTime)
{
    // Whole seconds only; an invalid date-time gives an empty string.
    return dateTime.toString(QStringLiteral("yyyy-MM-dd' 'HH:mm:ss"));
}

ObjectType CDatabaseHelper::objectTypeFromTypeFieldValue(DBTableType tableType,
                                                         const QVariant &value)
{
    // The type text is read only for the section, multimedia, measurement and document tables;
    // elsewhere it is ignored. Comparison is case-sensitive, and an unknown text gives
    // ObjectTypeInvalid. With no default label, a compiler can warn about an enumerator that has
    // no case.
    switch (tableType) {
    case DBTableTypeProject:
        return ObjectTypeProject;
    case DBTableTypeJob:
        return ObjectTypeJob;
    case DBTableTypeSection: {
        const QString type = value.toString();
        if (type == QLatin1String("SEC"))
            return ObjectTypeSection;
        if (type == QLatin1String("LAT"))
            return ObjectTypeLateral;
        return ObjectTypeInvalid;
    }
    case DBTableTypeSecInsp:
        return ObjectTypePipeInspection;
    case DBTableTypeSecObs:
        return ObjectTypePipeObservation;
    case DBTableTypeNode:
        return ObjectTypeNode;
    case DBTableTypeNodInsp:
        return ObjectTypeNodeInspection;
    case DBTableTypeMetaVer:
        return ObjectTypeMetaDatabase;
    case DBTableTypeParticipant:
        return ObjectTypeParticipant;
    case DBTableTypeContact:
        return ObjectTypeContact;
    case DBTableTypeOperator:
        return ObjectTypeOperator;
    case DBTableTypeEquipment:
        return ObjectTypeEquipment;
    case DBTableTypeSecObsMm:
    case DBTableTypeNodObsMm: {
        const bool pipe = tableType == DBTableTypeSecObsMm;
        const QString type = value.toString();
        if (type == QLatin1String("CLI"))
            return pipe ? ObjectTypePipeObservationVideo : ObjectTypeNodeObservationVideo;
        if (type == QLatin1String("PI1") || type == QLatin1String("PI2"))
            return pipe ? ObjectTypePipeObservationPhoto : ObjectTypeNodeObservationPhoto;
        return ObjectTypeInvalid;
    }
    case DBTableTypeLocation:
        return ObjectTypeLocation;
    case DBTableTypeSecMes:
        return value.toString() == QLatin1String("INC") ? ObjectTypeInclinationMeasurement
                                                        : ObjectTypeInvalid;
    case DBTableTypeSecMP:
        return ObjectTypePipeMeasurementPoint;
    case DBTableTypeJobPx:
        return ObjectTypeInvalid;
    case DBTableTypeUsrVer:
        return ObjectTypeUserVersion;
    case DBTableTypeDocu: {
        const QString type = value.toString();
        if (type == QLatin1String("CLI"))
            return ObjectTypeDocumentVideo;
        if (type == QLatin1String("PIC"))
            return ObjectTypeDocumentPhoto;
        return ObjectTypeInvalid;
    }
    case DBTableTypeNodObs:
        return ObjectTypeNodeObservation;
    case DBTableTypeNodPart:
        return ObjectTypeNodePart;
    case DBTableTypeNodEntry:
        return ObjectTypeNodeEntry;
    case DBTableTypeNone:
        break;
    }
    return ObjectTypeInvalid;
}

DBTableType CDatabaseHelper::tableTypeFromObjectType(ObjectType objectType)
{
    // Entry n - 1 belongs to object type n, so the order must match the enum: types 3 and 4 both
    // lead to SECTION. The assertion below checks the count, not the order.
    static constexpr DBTableType tables[] = {
            DBTableTypeProject,   DBTableTypeJob,         DBTableTypeSection,  DBTableTypeSection,
            DBTableTypeSecInsp,   DBTableTypeSecObs,      DBTableTypeNode,     DBTableTypeNodInsp,
            DBTableTypeMetaVer,   DBTableTypeParticipant, DBTableTypeContact,  DBTableTypeOperator,
            DBTableTypeEquipment, DBTableTypeSecObsMm,    DBTableTypeSecObsMm, DBTableTypeLocation,
            DBTableTypeSecMes,    DBTableTypeSecMP,       DBTableTypeUsrVer,   DBTableTypeJobPx,
            DBTableTypeDocu,      DBTableTypeDocu,        DBTableTypeNodObs,   DBTableTypeNodObsMm,
            DBTableTypeNodObsMm,  DBTableTypeNodPart,     DBTableTypeNodEntry,
    };
    static_assert(sizeof(tables) / sizeof(tables[0]) == 27);
    if (objectType < ObjectTypeProject || objectType > ObjectTypeNodeEntry)
        return DBTableTypeNone;
    return tables[objectType - 1];
}

bool CDatabaseHelper::isProjectDatabaseObject(ObjectType objectType)
{
    // Each unsigned subtraction tests a range with one comparison, because a smaller value wraps
    // to a huge one. The ranges are 1 to 8 and 14 to 27: for 9, 9 - 1 = 8 fails the first test,
    // and 9 - 14 wraps and fails the second.
    const auto type = static_cast<uint32_t>(objectType);
    return (type - 1u < 8u) || (type - 14u < 14u);
}

bool CDatabaseHelper::isMetaDatabaseObject(ObjectType objectType)
{
    // Object types 9 to 13, exactly the gap between the two ranges of isProjectDatabaseObject().
    return static_cast<uint32_t>(objectType) - 9u < 5u;
}

bool CDatabaseHelper::isProjectDatabaseTable(DBTableType tableType)
{
    const auto type = static_cast<uint32_t>(tableType);
    // Table types 0 to 6 and 12 to 22; METAVER to EQUIPMENT, 7 to 11, lie between them.
    return type < 7u || (type - 12u < 11u);
}

} // namespace Tavrin::Database
