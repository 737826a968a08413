#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QHash>
#include <QLatin1String>
#include <QMap>
#include <QStringList>
#include <QVariant>

// Fixed texts shared by the classes of the database library and by the libraries
// that work on project databases. Constant data: readable from any thread.
namespace Tavrin::Database {

// Schema version this code writes and supports.
extern LIBPROJECTDB_EXPORT const QLatin1String CODE_DATABASE_VERSION;
// The global meta database, in the projects directory.
extern LIBPROJECTDB_EXPORT const QLatin1String GLOBAL_META_DATABASE_FILE_NAME;

// Virtual columns: they exist only in the object model, no table has them.
extern LIBPROJECTDB_EXPORT const QLatin1String V_CLIENT_REF;
extern LIBPROJECTDB_EXPORT const QLatin1String V_CONTRACTOR_REF;
extern LIBPROJECTDB_EXPORT const QLatin1String V_MANAGER_REF;
extern LIBPROJECTDB_EXPORT const QLatin1String V_GLENMAR_PREFIX;
extern LIBPROJECTDB_EXPORT const QLatin1String V_GLENMAR_FULLNAME;
extern LIBPROJECTDB_EXPORT const QLatin1String SHAPE_WKT_COLUMN;
extern LIBPROJECTDB_EXPORT const QLatin1String V_SHAPE_WKT;
extern LIBPROJECTDB_EXPORT const QLatin1String V_SHAPE_WKT_X;
extern LIBPROJECTDB_EXPORT const QLatin1String V_SHAPE_WKT_Y;
extern LIBPROJECTDB_EXPORT const QLatin1String V_SHAPE_WKT_Z;
extern LIBPROJECTDB_EXPORT const QLatin1String V_SHAPE_WKT_M;

// Participant type codes; "CON" is also the node type of a connection node.
extern LIBPROJECTDB_EXPORT const QLatin1String PARTICIPANT_TYPE_CLIENT;
extern LIBPROJECTDB_EXPORT const QLatin1String PARTICIPANT_TYPE_CONTRACTOR;
extern LIBPROJECTDB_EXPORT const QLatin1String PARTICIPANT_TYPE_MANAGER;

// Object type codes, in their declaration order (UKN stands twice).
extern LIBPROJECTDB_EXPORT const QLatin1String OBJECT_TYPE_CODES[17];
extern LIBPROJECTDB_EXPORT const QLatin1String OBJECT_TYPE_SECTION;
extern LIBPROJECTDB_EXPORT const QLatin1String OBJECT_TYPE_NODE;
extern LIBPROJECTDB_EXPORT const QLatin1String OBJECT_TYPE_LATERAL;
extern LIBPROJECTDB_EXPORT const QLatin1String OBJECT_TYPE_CONNECTION_NODE;

// Tokens of the project file.
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_FILE;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_DATE;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_APP;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_VERSION;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_MACHINE;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_USER;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_CREATED_TYPE;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_NAME;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_NAME_ID;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_DESCRIPTION;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_CLIENT;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_CONTRACTOR;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_CREATION_DATE;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_DATA_FILE_PATH;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_PROJECT_PATH;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_VERSION;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_LOGIN;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_KTSYS;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_KTUSER;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_AUTONAMING_FORMAT;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_AUTONAMING_SECTION;
extern LIBPROJECTDB_EXPORT const QLatin1String TKN_PROJECT_AUTONAMING_NODE;

// Methods of a combined inclination measurement.
namespace MEAMethod {
extern LIBPROJECTDB_EXPORT const QLatin1String CombinedForward;
extern LIBPROJECTDB_EXPORT const QLatin1String CombinedBackward;
extern LIBPROJECTDB_EXPORT const QLatin1String CombinedBoth;
} // namespace MEAMethod

// The source names under which the classes of the library log.
namespace LogSource {
extern LIBPROJECTDB_EXPORT const QLatin1String DatabaseIO;
extern LIBPROJECTDB_EXPORT const QLatin1String DatabaseLibrary;
extern LIBPROJECTDB_EXPORT const QLatin1String ProjectCreateCommand;
extern LIBPROJECTDB_EXPORT const QLatin1String DomainObjectHelper;
extern LIBPROJECTDB_EXPORT const QLatin1String DBProjectRuntimeData;
extern LIBPROJECTDB_EXPORT const QLatin1String DomainObject;
extern LIBPROJECTDB_EXPORT const QLatin1String MetaDatabaseLoadCommand;
extern LIBPROJECTDB_EXPORT const QLatin1String ProjectDatabaseLoadCommand;
extern LIBPROJECTDB_EXPORT const QLatin1String ObservationDistanceStepProvider;
extern LIBPROJECTDB_EXPORT const QLatin1String DomainReader;
extern LIBPROJECTDB_EXPORT const QLatin1String ConnectionManager;
extern LIBPROJECTDB_EXPORT const QLatin1String CatalogParamColumnNameMapper;
extern LIBPROJECTDB_EXPORT const QLatin1String ProjectPrototypeCreator;
extern LIBPROJECTDB_EXPORT const QLatin1String MetaBaseModel;
extern LIBPROJECTDB_EXPORT const QLatin1String ParticipantHelper;
extern LIBPROJECTDB_EXPORT const QLatin1String DatabaseLoader;
} // namespace LogSource

// Fixed statements; every outside value is a bound parameter.
namespace Sql {
extern LIBPROJECTDB_EXPORT const QLatin1String CountSectionsByKey;
extern LIBPROJECTDB_EXPORT const QLatin1String CountOtherSectionsByKey;
extern LIBPROJECTDB_EXPORT const QLatin1String CountNodesByKey;
extern LIBPROJECTDB_EXPORT const QLatin1String CountOtherNodesByKey;
extern LIBPROJECTDB_EXPORT const QLatin1String RenamePipeObservationMedia;
extern LIBPROJECTDB_EXPORT const QLatin1String RenameNodeObservationMedia;
extern LIBPROJECTDB_EXPORT const QLatin1String RenameDocument;
extern LIBPROJECTDB_EXPORT const QLatin1String NodeKey;
extern LIBPROJECTDB_EXPORT const QLatin1String ProjectCountry;
extern LIBPROJECTDB_EXPORT const QLatin1String ParticipantByNameAndType;
extern LIBPROJECTDB_EXPORT const QLatin1String ProjectMetaDatabase;
extern LIBPROJECTDB_EXPORT const QLatin1String SectionObservationPhotos;
extern LIBPROJECTDB_EXPORT const QLatin1String LateralObservationPhotos;
extern LIBPROJECTDB_EXPORT const QLatin1String NodeObservationPhotos;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestNodeKeys;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestNodeColumnValues;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestSectionKeys;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestLateralKeys;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestOperatorKeys;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestOperatorColumnValues;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestCameraKeys;
extern LIBPROJECTDB_EXPORT const QLatin1String SuggestOtherEquipmentKeys;
} // namespace Sql

// Columns read ahead for every object of a table, in this order; DOCU has none.
LIBPROJECTDB_EXPORT QHash<DBTableType, QStringList> preloadColumns();
// Distance steps of NASSCO catalog files, by a part of the file name.
LIBPROJECTDB_EXPORT QHash<QString, double> observationDistanceSteps();
// Participant import: field number of a record to column, role word to type code.
LIBPROJECTDB_EXPORT QMap<QString, QString> datFileParticipantFields();
LIBPROJECTDB_EXPORT QMap<QString, QString> datFileParticipantRoles();
// A new meta record: ":" and the lower-case column name to a null text, per column.
LIBPROJECTDB_EXPORT QMap<QString, QVariant> newRecordTemplate(const QStringList &columns);

} // namespace Tavrin::Database
