/*
 * Supplies the fixed texts, SQL statements and small lookup tables shared by the database code.
 * The texts are constant-initialized, so the initializer of another static object can already read
 * them. The functions keep no state: each call builds a new container and returns it by value, so
 * a caller that looks up often should hold on to the result. The parts meet in participant data,
 * where datFileParticipantRoles() turns a role word into a type code and ParticipantByNameAndType
 * searches by such a code.
 */
#include "libprojectdb/schema/databaseconstants.h"

#include "libprojectdb/schema/tablecolumns.h"

// Needs a string literal, because sizeof counts its characters plus the closing null: "CLI" has
// size 4 and gives length 3. A char pointer would give the size of the pointer instead. Adjacent
// literals are joined first, so a statement split over several lines gets its full length. The
// extern declaration in the header must be seen before the definition; without it a constexpr at
// namespace scope has internal linkage and other source files could not link to it.
#define CONSTANT_TEXT(name, text) constexpr QLatin1String name(text, sizeof(text) - 1)

namespace Tavrin::Database {

CONSTANT_TEXT(CODE_DATABASE_VERSION, "1.0.0.70");
CONSTANT_TEXT(GLOBAL_META_DATABASE_FILE_NAME, "Meta.db3");

CONSTANT_TEXT(V_CLIENT_REF, "V_Client_REF");
CONSTANT_TEXT(V_CONTRACTOR_REF, "V_Contractor_REF");
CONSTANT_TEXT(V_MANAGER_REF, "V_Manager_REF");
CONSTANT_TEXT(V_GLENMAR_PREFIX, "V_Glenmar_Prefix");
CONSTANT_TEXT(V_GLENMAR_FULLNAME, "V_Glenmar_FullName");
CONSTANT_TEXT(SHAPE_WKT_COLUMN, "OBJ_Shape_WKT");
CONSTANT_TEXT(V_SHAPE_WKT, "V_OBJ_Shape_WKT");
CONSTANT_TEXT(V_SHAPE_WKT_X, "V_OBJ_Shape_WKT_X");
CONSTANT_TEXT(V_SHAPE_WKT_Y, "V_OBJ_Shape_WKT_Y");
CONSTANT_TEXT(V_SHAPE_WKT_Z, "V_OBJ_Shape_WKT_Z");
CONSTANT_TEXT(V_SHAPE_WKT_M, "V_OBJ_Shape_WKT_M");

CONSTANT_TEXT(PARTICIPANT_TYPE_CLIENT, "CLI");
CONSTANT_TEXT(PARTICIPANT_TYPE_CONTRACTOR, "CON");
CONSTANT_TEXT(PARTICIPANT_TYPE_MANAGER, "MAN");

// The position of a code counts as much as its text: SEC is at index 4, NOD at 5, LAT at 6 and CON
// at 9. Inserting or sorting entries would shift these positions. UKN is at 0 and again at 3, so a
// forward search for the text stops at 0 and index 3 can be reached by number only.
constexpr QLatin1String OBJECT_TYPE_CODES[17] = {
        QLatin1String("UKN", 3), QLatin1String("ADR", 3), QLatin1String("LOC", 3),
        QLatin1String("UKN", 3), QLatin1String("SEC", 3), QLatin1String("NOD", 3),
        QLatin1String("LAT", 3), QLatin1String("SOC", 3), QLatin1String("BLD", 3),
        QLatin1String("CON", 3), QLatin1String("LSC", 3), QLatin1String("LNO", 3),
        QLatin1String("DEP", 3), QLatin1String("GUL", 3), QLatin1String("ZON", 3),
        QLatin1String("SZO", 3), QLatin1String("PRO", 3),
};
// These four repeat entries 4, 5, 6 and 9 of the array above. 'SEC' and 'LAT' are also written out
// inside the statements further down, so a changed code has to be changed in all of these places.
CONSTANT_TEXT(OBJECT_TYPE_SECTION, "SEC");
CONSTANT_TEXT(OBJECT_TYPE_NODE, "NOD");
CONSTANT_TEXT(OBJECT_TYPE_LATERAL, "LAT");
CONSTANT_TEXT(OBJECT_TYPE_CONNECTION_NODE, "CON");

CONSTANT_TEXT(TKN_FILE, "ktfile");
CONSTANT_TEXT(TKN_CREATED, "created");
CONSTANT_TEXT(TKN_PROJECT, "ktproject");
CONSTANT_TEXT(TKN_CREATED_DATE, "date");
CONSTANT_TEXT(TKN_CREATED_APP, "application");
CONSTANT_TEXT(TKN_CREATED_VERSION, "version");
CONSTANT_TEXT(TKN_CREATED_MACHINE, "machine");
CONSTANT_TEXT(TKN_CREATED_USER, "user");
CONSTANT_TEXT(TKN_CREATED_TYPE, "type");
CONSTANT_TEXT(TKN_PROJECT_NAME, "name");
CONSTANT_TEXT(TKN_PROJECT_NAME_ID, "id");
CONSTANT_TEXT(TKN_PROJECT_DESCRIPTION, "description");
CONSTANT_TEXT(TKN_PROJECT_CLIENT, "client");
CONSTANT_TEXT(TKN_PROJECT_CONTRACTOR, "contractor");
CONSTANT_TEXT(TKN_PROJECT_CREATION_DATE, "creationdate");
CONSTANT_TEXT(TKN_PROJECT_DATA_FILE_PATH, "datafilepath");
CONSTANT_TEXT(TKN_PROJECT_PROJECT_PATH, "prjpath");
// Same text as TKN_CREATED_VERSION, so the token alone does not tell the two apart; a reader has
// to know which part of the project file it is in.
CONSTANT_TEXT(TKN_PROJECT_VERSION, "version");
CONSTANT_TEXT(TKN_PROJECT_LOGIN, "login");
CONSTANT_TEXT(TKN_PROJECT_KTSYS, "ktsys");
CONSTANT_TEXT(TKN_PROJECT_KTUSER, "ktuser");
// Note the capital N, which the next two tokens do not have. QLatin1String compares
// case-sensitively by default, so the spellings must stay as they are to match existing files.
CONSTANT_TEXT(TKN_PROJECT_AUTONAMING_FORMAT, "AutoNamingFormat");
CONSTANT_TEXT(TKN_PROJECT_AUTONAMING_SECTION, "AutonamingCustomSectionFormat");
CONSTANT_TEXT(TKN_PROJECT_AUTONAMING_NODE, "AutonamingCustomNodeFormat");

namespace MEAMethod {
CONSTANT_TEXT(CombinedForward, "TAVRIN_COMBINED_FORWARD");
CONSTANT_TEXT(CombinedBackward, "TAVRIN_COMBINED_BACKWARD");
CONSTANT_TEXT(CombinedBoth, "TAVRIN_COMBINED_BOTH");
} // namespace MEAMethod

namespace LogSource {
CONSTANT_TEXT(DatabaseIO, "DatabaseIO");
CONSTANT_TEXT(DatabaseLibrary, "DatabaseLibrary");
CONSTANT_TEXT(ProjectCreateCommand, "Tavrin::Database::ProjectCreateCommand");
CONSTANT_TEXT(DomainObjectHelper, "DomainObjectHelper");
CONSTANT_TEXT(DBProjectRuntimeData, "DBProjectRuntimeData");
CONSTANT_TEXT(DomainObject, "Tavrin::Database::CDomainObject");
CONSTANT_TEXT(MetaDatabaseLoadCommand, "MetaDatabaseLoadCommand");
CONSTANT_TEXT(ProjectDatabaseLoadCommand, "ProjectDatabaseLoadCommand");
CONSTANT_TEXT(ObservationDistanceStepProvider, "ObservationDistanceStepProvider");
CONSTANT_TEXT(DomainReader, "DatabaseLibrary::DomainReader");
CONSTANT_TEXT(ConnectionManager, "ConnectionManager");
CONSTANT_TEXT(CatalogParamColumnNameMapper, "CatalogParamColumnNameMapper");
CONSTANT_TEXT(ProjectPrototypeCreator, "Tavrin::Database::ProjectPrototypeCreator");
CONSTANT_TEXT(MetaBaseModel, "MetaBaseModel");
CONSTANT_TEXT(ParticipantHelper, "Tavrin::ParticipantHelper");
CONSTANT_TEXT(DatabaseLoader, "DatabaseLoader");
} // namespace LogSource

namespace Sql {
// The four counting statements end in one blank, part of their text.
CONSTANT_TEXT(CountSectionsByKey,
              "SELECT COUNT(1) FROM SECTION WHERE OBJ_Deleted IS NULL AND OBJ_Key = ? ");
// The placeholders are positional: bind the key first, then the primary key of the row to leave
// out. This lets a section that is being edited keep its own key without counting as its own
// duplicate. With a NULL primary key the <> comparison is never true and the count is 0, so a row
// without a key yet needs CountSectionsByKey.
CONSTANT_TEXT(CountOtherSectionsByKey, "SELECT COUNT(1) FROM SECTION WHERE OBJ_Deleted IS NULL "
                                       "AND OBJ_Key = ? AND OBJ_PK <> ? ");
// Nodes are counted apart from sections, so a node and a section with the same key do not show up
// in each other's count.
CONSTANT_TEXT(CountNodesByKey,
              "SELECT COUNT(1) FROM NODE WHERE OBJ_Deleted IS NULL AND OBJ_Key = ? ");
CONSTANT_TEXT(
        CountOtherNodesByKey,
        "SELECT COUNT(1) FROM NODE WHERE OBJ_Deleted IS NULL AND OBJ_Key = ? AND OBJ_PK <> ? ");
// From here on the parameters are named, so they are bound by name and not by position as in the
// counting statements. The row is picked by primary key alone, whether or not it is marked
// deleted.
CONSTANT_TEXT(RenamePipeObservationMedia,
              "UPDATE secobsmm SET OMM_FileName = :name WHERE OMM_PK = :id");
CONSTANT_TEXT(RenameNodeObservationMedia,
              "UPDATE nodobsmm SET OMM_FileName = :name WHERE OMM_PK = :id");
CONSTANT_TEXT(RenameDocument, "UPDATE docu SET DOC_FileName = :name WHERE DOC_PK = :id");
// Has no test on OBJ_Deleted, so it also finds the key of a node that is marked deleted.
CONSTANT_TEXT(NodeKey, "SELECT OBJ_Key FROM NODE WHERE OBJ_PK = :id");
// LIMIT 1 without ORDER BY relies on PROJECT holding a single row; with several, which one answers
// is not defined.
CONSTANT_TEXT(ProjectCountry, "SELECT PRJ_Country FROM PROJECT LIMIT 1");
// The type belongs to the search because one name may stand for several roles: the same firm as
// "CLI" and as "CON" is two rows.
CONSTANT_TEXT(ParticipantByNameAndType, "SELECT P_PK FROM PARTICIPANT WHERE P_Name1 = :name AND "
                                        "P_Type = :type AND P_Deleted IS NULL");
CONSTANT_TEXT(ProjectMetaDatabase,
              "SELECT PRJ_PK, PRJ_MetaDatabase, PRJ_MetaDatabaseType FROM PROJECT LIMIT 1;");
// The inner joins drop a photo whose observation, inspection or section is absent, and the
// OBJ_Deleted style tests drop it if any of the four rows is marked deleted. COALESCE keeps
// observations without a code: NULL <> 'UMFO' would be NULL and lose the row. UPPER makes the
// exclusion cover "umfo" too. The sort ends in the two primary keys, so rows that tie on
// everything else still come in a repeatable order.
CONSTANT_TEXT(
        SectionObservationPhotos,
        "SELECT mm.OMM_PK, mm.OMM_Observation_FK, mm.OMM_Key, mm.OMM_Type FROM SECOBSMM mm "
        "INNER JOIN SECOBS obs ON mm.OMM_Observation_FK = obs.OBS_PK INNER JOIN SECINSP insp "
        "ON obs.OBS_Inspection_FK = insp.INS_PK INNER JOIN SECTION section ON "
        "insp.INS_Section_FK = section.OBJ_PK WHERE mm.OMM_Deleted IS NULL AND "
        "obs.OBS_Deleted IS NULL AND insp.INS_Deleted IS NULL AND section.OBJ_Deleted IS NULL "
        "AND section.OBJ_Type = 'SEC' AND UPPER(COALESCE(obs.OBS_OpCode, '')) <> 'UMFO' AND "
        "(mm.OMM_Type = 'PI1' OR mm.OMM_Type = 'PI2') ORDER BY section.OBJ_SortOrder ASC, "
        "insp.INS_SortOrder ASC, obs.OBS_Distance ASC, obs.OBS_SortOrder ASC, "
        "obs.OBS_TimeStamp ASC, obs.OBS_PK ASC, mm.OMM_SortOrder ASC, mm.OMM_TimeStamp ASC, "
        "mm.OMM_PK ASC;");
// Same joins and order as for sections, but for type 'LAT' and without a test on the observation
// code, so UMFO photos are included.
CONSTANT_TEXT(
        LateralObservationPhotos,
        "SELECT mm.OMM_PK, mm.OMM_Observation_FK, mm.OMM_Key, mm.OMM_Type FROM SECOBSMM mm "
        "INNER JOIN SECOBS obs ON mm.OMM_Observation_FK = obs.OBS_PK INNER JOIN SECINSP insp "
        "ON obs.OBS_Inspection_FK = insp.INS_PK INNER JOIN SECTION section ON "
        "insp.INS_Section_FK = section.OBJ_PK WHERE mm.OMM_Deleted IS NULL AND "
        "obs.OBS_Deleted IS NULL AND insp.INS_Deleted IS NULL AND section.OBJ_Deleted IS NULL "
        "AND section.OBJ_Type = 'LAT' AND (mm.OMM_Type = 'PI1' OR mm.OMM_Type = 'PI2') ORDER "
        "BY section.OBJ_SortOrder ASC, insp.INS_SortOrder ASC, obs.OBS_Distance ASC, "
        "obs.OBS_SortOrder ASC, obs.OBS_TimeStamp ASC, obs.OBS_PK ASC, mm.OMM_SortOrder ASC, "
        "mm.OMM_TimeStamp ASC, mm.OMM_PK ASC;");
// Nodes are sorted by OBS_Depth where sections use OBS_Distance, and there is no test on OBJ_Type,
// so nodes of every type take part.
CONSTANT_TEXT(NodeObservationPhotos,
              "SELECT mm.OMM_PK, mm.OMM_Observation_FK, mm.OMM_Key, mm.OMM_Type FROM NODOBSMM mm "
              "INNER JOIN NODOBS obs ON mm.OMM_Observation_FK = obs.OBS_PK INNER JOIN NODINSP insp "
              "ON obs.OBS_Inspection_FK = insp.INS_PK INNER JOIN NODE node ON insp.INS_Node_FK = "
              "node.OBJ_PK WHERE mm.OMM_Deleted IS NULL AND obs.OBS_Deleted IS NULL AND "
              "insp.INS_Deleted IS NULL AND node.OBJ_Deleted IS NULL AND (mm.OMM_Type = 'PI1' OR "
              "mm.OMM_Type = 'PI2') ORDER BY node.OBJ_SortOrder ASC, insp.INS_SortOrder ASC, "
              "obs.OBS_Depth ASC, obs.OBS_SortOrder ASC, obs.OBS_TimeStamp ASC, obs.OBS_PK ASC, "
              "mm.OMM_SortOrder ASC, mm.OMM_TimeStamp ASC, mm.OMM_PK ASC;");
// %1 is the column the model is bound to: set from the field definition, never typed text.
CONSTANT_TEXT(SuggestNodeKeys, "SELECT OBJ_PK, OBJ_KEY FROM NODE WHERE OBJ_Deleted IS NULL AND "
                               "OBJ_KEY LIKE :name ORDER BY OBJ_KEY LIMIT 10");
// A column name cannot be a bound parameter, so %1 has to be filled in before the statement is
// prepared; one QString::arg() call replaces all five places. The <>'' test removes NULL as well
// as empty values. Grouping lists each value once, with the OBJ_PK of one of the rows that share
// it.
CONSTANT_TEXT(SuggestNodeColumnValues,
              "SELECT OBJ_PK, %1 FROM NODE WHERE OBJ_Deleted IS NULL AND %1<>'' AND %1 LIKE :name "
              "GROUP BY %1 ORDER BY %1 LIMIT 10");
// Has no test on OBJ_Type, so laterals are suggested too. LIKE adds no wildcards itself: the
// caller puts % into the bound text, or only whole keys match.
CONSTANT_TEXT(SuggestSectionKeys, "SELECT OBJ_PK, OBJ_KEY FROM SECTION WHERE OBJ_Deleted IS NULL "
                                  "AND OBJ_KEY LIKE :name ORDER BY OBJ_KEY LIMIT 10");
CONSTANT_TEXT(SuggestLateralKeys,
              "SELECT OBJ_PK, OBJ_KEY FROM SECTION WHERE OBJ_Type = 'LAT' AND OBJ_Deleted IS NULL "
              "AND OBJ_KEY LIKE :name ORDER BY OBJ_KEY LIMIT 10");
CONSTANT_TEXT(SuggestOperatorKeys, "SELECT OP_PK, OP_Key FROM OPERATOR WHERE OP_Deleted IS NULL "
                                   "AND OP_Key LIKE :name ORDER BY OP_Key LIMIT 10");
CONSTANT_TEXT(SuggestOperatorColumnValues,
              "SELECT OP_PK, %1 FROM OPERATOR WHERE OP_Deleted IS NULL AND %1<>'' AND OP_KEY LIKE "
              ":name GROUP BY %1 ORDER BY %1 LIMIT 10");
CONSTANT_TEXT(
        SuggestCameraKeys,
        "SELECT EQ_PK, EQ_KEY FROM EQUIPMENT WHERE EQ_Type = 'CAM' AND EQ_Deleted IS NULL AND "
        "EQ_KEY LIKE :name ORDER BY EQ_KEY LIMIT 10");
// A row whose EQ_Type is NULL appears neither here nor among the cameras, since NOT of a NULL
// comparison is NULL again.
CONSTANT_TEXT(SuggestOtherEquipmentKeys,
              "SELECT EQ_PK, EQ_KEY FROM EQUIPMENT WHERE NOT (EQ_Type = 'CAM') AND EQ_Deleted IS "
              "NULL AND EQ_KEY LIKE :name ORDER BY EQ_KEY LIMIT 10");
} // namespace Sql

// The order inside each list is part of the contract, while the order of the tables in the hash is
// not. Put a new column at the end, so that the leading key columns keep their places.
QHash<DBTableType, QStringList> preloadColumns()
{
    // MetaVer has an entry with an empty list. QHash::value() returns the same empty list for a
    // table with no entry, so only contains() tells the two cases apart.
    return {
            {DBTableTypeProject, {PROJECT_PK_COLUMN, PROJECT_KEY_COLUMN}},
            {DBTableTypeJob, {JOB_PK_COLUMN, JOB_KEY_COLUMN, JOB_TYPE_COLUMN}},
            {DBTableTypeSection,
             {SECTION_PK_COLUMN, SECTION_PROJECT_FK_COLUMN, SECTION_TYPE_COLUMN,
              SECTION_KEY_COLUMN}},
            {DBTableTypeSecInsp,
             {SECINSP_PK_COLUMN, SECINSP_SECTION_FK_COLUMN, SECINSP_TYPE_COLUMN,
              SECINSP_KEY_COLUMN}},
            {DBTableTypeSecObs,
             {SECOBS_PK_COLUMN, SECOBS_INSPECTION_FK_COLUMN, SECOBS_OPCODE_COLUMN,
              SECOBS_OBSERVATION_COLUMN, SECOBS_DISTANCE_COLUMN}},
            {DBTableTypeNode,
             {NODE_PK_COLUMN, NODE_PROJECT_FK_COLUMN, NODE_TYPE_COLUMN, NODE_KEY_COLUMN}},
            {DBTableTypeNodInsp,
             {NODINSP_PK_COLUMN, NODINSP_NODE_FK_COLUMN, NODINSP_TYPE_COLUMN, NODINSP_KEY_COLUMN}},
            {DBTableTypeMetaVer, {}},
            {DBTableTypeParticipant, {PARTICIPANT_PK_COLUMN}},
            // The list load takes an object's id from the first column and its parent's from
            // the second: without its own key first every contact of a participant would get
            // the participant's id.
            {DBTableTypeContact,
             {CONTACT_PK_COLUMN, CONTACT_PARTICIPANT_FK_COLUMN, CONTACT_TYPE_COLUMN,
              CONTACT_NAME1_COLUMN}},
            {DBTableTypeOperator, {OPERATOR_PK_COLUMN}},
            {DBTableTypeEquipment, {EQUIPMENT_PK_COLUMN}},
            {DBTableTypeSecObsMm,
             {SECOBSMM_PK_COLUMN, SECOBSMM_OBSERVATION_FK_COLUMN, SECOBSMM_TYPE_COLUMN,
              SECOBSMM_KEY_COLUMN, SECOBSMM_FILENAME_COLUMN}},
            {DBTableTypeNodObsMm,
             {NODOBSMM_PK_COLUMN, NODOBSMM_OBSERVATION_FK_COLUMN, NODOBSMM_TYPE_COLUMN,
              NODOBSMM_KEY_COLUMN, NODOBSMM_FILENAME_COLUMN}},
            {DBTableTypeLocation, {LOCATION_PK_COLUMN, LOCATION_KEY_COLUMN, LOCATION_TYPE_COLUMN}},
            {DBTableTypeSecMes,
             {SECMES_PK_COLUMN, SECMES_INSPECTION_FK_COLUMN, SECMES_TYPE_COLUMN,
              SECMES_NAME_COLUMN}},
            {DBTableTypeSecMP, {SECMP_PK_COLUMN, SECMP_MEASUREMENT_FK_COLUMN}},
            {DBTableTypeJobPx, {JOBPX_PK_COLUMN, JOBPX_JOB_FK_COLUMN}},
            {DBTableTypeUsrVer, {USRVER_PK_COLUMN, USRVER_VERSION_COLUMN}},
            {DBTableTypeNodObs,
             {NODOBS_PK_COLUMN, NODOBS_INSPECTION_FK_COLUMN, NODOBS_OPCODE_COLUMN,
              NODOBS_OBSERVATION_COLUMN, NODOBS_DEPTH_COLUMN, NODOBS_MEMO_COLUMN,
              NODOBS_CD_Code1_COLUMN, NODOBS_CONTROL_COLUMN}},
            {DBTableTypeNodPart,
             {NODPART_PK_COLUMN, NODPART_NODE_FK_COLUMN, NODPART_TYPE_COLUMN, NODPART_KEY_COLUMN,
              NODPART_DESCRIPTION_COLUMN}},
            {DBTableTypeNodEntry,
             {NODENTRY_PK_COLUMN, NODENTRY_NODE_FK_COLUMN, NODENTRY_TYPE_COLUMN,
              NODENTRY_KEY_COLUMN}},
    };
}

// The closing underscore keeps the keys apart: "PACP-7_" does not occur in a name containing
// "PACP-7m_". No key is part of another, so a search may try them in any order, which matters
// because QHash has none. The entries for 4 and 6 give 0.1, those for 7 and 8 give 0.001.
// QHash::value() gives 0 for an unlisted key such as "LACP-4_", so check for a hit before dividing
// by the step.
QHash<QString, double> observationDistanceSteps()
{
    return {
            {QStringLiteral("PACP-4_"), 0.1},    {QStringLiteral("PACP-6_"), 0.1},
            {QStringLiteral("PACP-6m_"), 0.1},   {QStringLiteral("LACP-6_"), 0.1},
            {QStringLiteral("LACP-6m_"), 0.1},   {QStringLiteral("PACP-7_"), 0.001},
            {QStringLiteral("PACP-7m_"), 0.001}, {QStringLiteral("LACP-7_"), 0.001},
            {QStringLiteral("LACP-7m_"), 0.001}, {QStringLiteral("PACP-8_"), 0.001},
            {QStringLiteral("PACP-8m_"), 0.001}, {QStringLiteral("LACP-8_"), 0.001},
            {QStringLiteral("LACP-8m_"), 0.001},
    };
}

// The numbers are text: "01" finds nothing, and iteration goes "1", "10", "2" and so on. Look
// fields up by key and do not rely on the order of the map. Field 2 goes to the responsible
// person's column, not to a second name.
QMap<QString, QString> datFileParticipantFields()
{
    return {
            {QStringLiteral("1"), PARTICIPANT_NAME1_COLUMN},
            {QStringLiteral("2"), PARTICIPANT_RESPONSIBLE_COLUMN},
            {QStringLiteral("3"), PARTICIPANT_NAME3_COLUMN},
            {QStringLiteral("4"), PARTICIPANT_POBOX_COLUMN},
            {QStringLiteral("5"), PARTICIPANT_ADDRESS1_COLUMN},
            {QStringLiteral("6"), PARTICIPANT_CITY_COLUMN},
            {QStringLiteral("7"), PARTICIPANT_PHONE_COLUMN},
            {QStringLiteral("8"), PARTICIPANT_FAX_COLUMN},
            {QStringLiteral("9"), PARTICIPANT_MOBILE_COLUMN},
            {QStringLiteral("10"), PARTICIPANT_EMAIL_COLUMN},
    };
}

// Keys are lower case and the lookup is case-sensitive, so "Client" is not found unless it is
// lowered first. The word for "MAN" is "officer". An unknown word gives a null string from
// QMap::value().
QMap<QString, QString> datFileParticipantRoles()
{
    return {
            {QStringLiteral("client"), PARTICIPANT_TYPE_CLIENT},
            {QStringLiteral("contractor"), PARTICIPANT_TYPE_CONTRACTOR},
            {QStringLiteral("officer"), PARTICIPANT_TYPE_MANAGER},
    };
}

// The keys have the form of named SQL placeholders, so OBJ_Key becomes ":obj_key"; whoever fills
// in a value must use the lower-case form, or a second entry is added beside the first. An empty
// column list gives an empty map.
QMap<QString, QVariant> newRecordTemplate(const QStringList &columns)
{
    QMap<QString, QVariant> record;
    // The value is a valid string variant holding a null text, unlike QVariant(), which is invalid
    // and has no type. Names that differ only in case end up in one entry. The map sorts by key,
    // so its order is not that of the columns and values have to be bound by name.
    for (const QString &column : columns)
        record.insert(QLatin1Char(':') + column.toLower(), QVariant(QString()));
    return record;
}

} // namespace Tavrin::Database
