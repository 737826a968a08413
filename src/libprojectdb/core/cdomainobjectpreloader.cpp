#include "libprojectdb/core/cdomainobjectpreloader.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/schema/tablecolumns.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Tavrin::Database {

namespace {

QHash<DBTableType, QStringList> *configuredPreloadColumns = nullptr;

QHash<DBTableType, QStringList> defaultPreloadColumns()
{
    auto list = [](std::initializer_list<QLatin1String> names) {
        QStringList columns;
        for (const QLatin1String &name : names)
            columns.append(name);
        return columns;
    };
    return {
            {DBTableTypeProject, list({PROJECT_PK_COLUMN, PROJECT_KEY_COLUMN})},
            {DBTableTypeJob, list({JOB_PK_COLUMN, JOB_KEY_COLUMN, JOB_TYPE_COLUMN})},
            {DBTableTypeSection, list({SECTION_PK_COLUMN, SECTION_PROJECT_FK_COLUMN,
                                       SECTION_TYPE_COLUMN, SECTION_KEY_COLUMN})},
            {DBTableTypeSecInsp, list({SECINSP_PK_COLUMN, SECINSP_SECTION_FK_COLUMN,
                                       SECINSP_TYPE_COLUMN, SECINSP_KEY_COLUMN})},
            {DBTableTypeSecObs,
             list({SECOBS_PK_COLUMN, SECOBS_INSPECTION_FK_COLUMN, SECOBS_OPCODE_COLUMN,
                   SECOBS_OBSERVATION_COLUMN, SECOBS_DISTANCE_COLUMN})},
            {DBTableTypeNode,
             list({NODE_PK_COLUMN, NODE_PROJECT_FK_COLUMN, NODE_TYPE_COLUMN, NODE_KEY_COLUMN})},
            {DBTableTypeNodInsp, list({NODINSP_PK_COLUMN, NODINSP_NODE_FK_COLUMN,
                                       NODINSP_TYPE_COLUMN, NODINSP_KEY_COLUMN})},
            {DBTableTypeMetaVer, QStringList()},
            {DBTableTypeParticipant, list({PARTICIPANT_PK_COLUMN})},
            {DBTableTypeContact, list({CONTACT_PK_COLUMN, CONTACT_PARTICIPANT_FK_COLUMN,
                                       CONTACT_TYPE_COLUMN, CONTACT_NAME1_COLUMN})},
            {DBTableTypeOperator, list({OPERATOR_PK_COLUMN})},
            {DBTableTypeEquipment, list({EQUIPMENT_PK_COLUMN})},
            {DBTableTypeSecObsMm,
             list({SECOBSMM_PK_COLUMN, SECOBSMM_OBSERVATION_FK_COLUMN, SECOBSMM_TYPE_COLUMN,
                   SECOBSMM_KEY_COLUMN, SECOBSMM_FILENAME_COLUMN})},
            {DBTableTypeNodObsMm,
             list({NODOBSMM_PK_COLUMN, NODOBSMM_OBSERVATION_FK_COLUMN, NODOBSMM_TYPE_COLUMN,
                   NODOBSMM_KEY_COLUMN, NODOBSMM_FILENAME_COLUMN})},
            {DBTableTypeLocation,
             list({LOCATION_PK_COLUMN, LOCATION_KEY_COLUMN, LOCATION_TYPE_COLUMN})},
            {DBTableTypeSecMes, list({SECMES_PK_COLUMN, SECMES_INSPECTION_FK_COLUMN,
                                      SECMES_TYPE_COLUMN, SECMES_NAME_COLUMN})},
            {DBTableTypeSecMP, list({SECMP_PK_COLUMN, SECMP_MEASUREMENT_FK_COLUMN})},
            {DBTableTypeJobPx, list({JOBPX_PK_COLUMN, JOBPX_JOB_FK_COLUMN})},
            {DBTableTypeUsrVer, list({USRVER_PK_COLUMN, USRVER_VERSION_COLUMN})},
            {DBTableTypeNodObs,
             list({NODOBS_PK_COLUMN, NODOBS_INSPECTION_FK_COLUMN, NODOBS_OPCODE_COLUMN,
                   NODOBS_OBSERVATION_COLUMN, NODOBS_DEPTH_COLUMN, NODOBS_MEMO_COLUMN,
                   NODOBS_CD_Code1_COLUMN, NODOBS_CONTROL_COLUMN})},
            {DBTableTypeNodPart,
             list({NODPART_PK_COLUMN, NODPART_NODE_FK_COLUMN, NODPART_TYPE_COLUMN,
                   NODPART_KEY_COLUMN, NODPART_DESCRIPTION_COLUMN})},
            {DBTableTypeNodEntry, list({NODENTRY_PK_COLUMN, NODENTRY_NODE_FK_COLUMN,
                                        NODENTRY_TYPE_COLUMN, NODENTRY_KEY_COLUMN})},
    };
}

} // namespace

void CDomainObjectPreloader::initialize()
{
    if (!configuredPreloadColumns)
        configuredPreloadColumns = new QHash<DBTableType, QStringList>(defaultPreloadColumns());
}

void CDomainObjectPreloader::finalize()
{
    delete configuredPreloadColumns;
    configuredPreloadColumns = nullptr;
}

QStringList CDomainObjectPreloader::columnsFromTable(DBTableType tableType)
{
    return configuredPreloadColumns ? configuredPreloadColumns->value(tableType) : QStringList();
}

void CDomainObjectPreloader::writeColumnsToQuery(QString &query, DBTableType tableType)
{
    if (!query.contains(QLatin1String("%1")))
        return;
    const QStringList columns = columnsFromTable(tableType);
    query = query.arg(columns.isEmpty() ? QStringLiteral("NULL")
                                        : columns.join(QLatin1String(", ")));
}

QHash<QString, QVariant> CDomainObjectPreloader::readPreloadedValues(const QSqlQuery &query,
                                                                     DBTableType tableType)
{
    return readPreloadedValues(query, placesInQuery(query, tableType));
}

CDomainObjectPreloader::Places CDomainObjectPreloader::placesInQuery(const QSqlQuery &query,
                                                                     DBTableType tableType)
{
    Places places;
    const QSqlRecord record = query.record();
    for (const QString &column : columnsFromTable(tableType)) {
        const int index = record.indexOf(column);
        if (index >= 0)
            places.append({column, index});
    }
    return places;
}

QHash<QString, QVariant> CDomainObjectPreloader::readPreloadedValues(const QSqlQuery &query,
                                                                     const Places &places)
{
    QHash<QString, QVariant> values;
    values.reserve(places.size());
    for (const auto &place : places)
        values.insert(place.first, query.value(place.second));
    return values;
}

void CDomainObjectPreloader::setPreloadColumns(const QMap<ObjectType, QStringList> &columns)
{
    if (!configuredPreloadColumns)
        return;
    for (auto entry = columns.cbegin(); entry != columns.cend(); ++entry) {
        const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(entry.key());
        if (isValidTableType(tableType))
            configuredPreloadColumns->insert(tableType, entry.value());
    }
}

} // namespace Tavrin::Database
