/*
 * Keeps one descriptor object per table type in an array and answers schema questions from it.
 * initialize() fills the array through install() and finalize() empties it; in between, lookups by
 * type go through slot(), while lookups by name or directory key scan the array. Foreign keys come
 * from a separate static list that needs no initialize(). A miss gives an empty answer, not an
 * error: a null pointer, an empty string or list, or DBTableTypeNone. The array has no lock, so
 * filling and emptying it must not overlap with lookups.
 */
#include "libprojectdb/schema/ctabledescriptors.h"

#include "libprojectdb/schema/ccontacttabledescriptor.h"
#include "libprojectdb/schema/cdocutabledescriptor.h"
#include "libprojectdb/schema/cequipmenttabledescriptor.h"
#include "libprojectdb/schema/cjobtabledescriptor.h"
#include "libprojectdb/schema/cjpxtabledescriptor.h"
#include "libprojectdb/schema/clocationtabledescriptor.h"
#include "libprojectdb/schema/cmetavertabledescriptor.h"
#include "libprojectdb/schema/cnodentrytabledescriptor.h"
#include "libprojectdb/schema/cnodetabledescriptor.h"
#include "libprojectdb/schema/cnodinsptabledescriptor.h"
#include "libprojectdb/schema/cnodobsmmtabledescriptor.h"
#include "libprojectdb/schema/cnodobstabledescriptor.h"
#include "libprojectdb/schema/cnodparttabledescriptor.h"
#include "libprojectdb/schema/coperatortabledescriptor.h"
#include "libprojectdb/schema/cparticipanttabledescriptor.h"
#include "libprojectdb/schema/cprojecttabledescriptor.h"
#include "libprojectdb/schema/csecinsptabledescriptor.h"
#include "libprojectdb/schema/csecmestabledescriptor.h"
#include "libprojectdb/schema/csecmptabledescriptor.h"
#include "libprojectdb/schema/csecobsmmtabledescriptor.h"
#include "libprojectdb/schema/csecobstabledescriptor.h"
#include "libprojectdb/schema/csectiontabledescriptor.h"
#include "libprojectdb/schema/cusrvertabledescriptor.h"

#include <memory>

namespace Tavrin::Database {

namespace {

// Indexed by DBTableType and owner of its objects. An entry is null before initialize() and again
// after finalize(), so readers have to expect null.
CAbstractTableDescriptor *s_descriptors[DBTableTypeCount] = {};

// Returns null both for a type outside the valid range and for a slot that is not filled, so the
// callers below need just one check.
const CAbstractTableDescriptor *slot(DBTableType tableType)
{
    // The validity test has to come first, since indexing a plain array checks no bounds.
    return isValidTableType(tableType) ? s_descriptors[tableType] : nullptr;
}

// The new object names its own slot through tableType(), so the order of the install calls has no
// effect. Two descriptors with the same type would share a slot, and the later one would replace
// the earlier.
template<typename Descriptor>
void install()
{
    // A throwing constructor leaves nothing behind; earlier slots stay filled.
    auto descriptor = std::make_unique<Descriptor>();
    const DBTableType type = descriptor->tableType();
    // Runs only once the new object exists, so a throwing constructor leaves the old descriptor of
    // this slot in place. On the first run the entry is null and delete does nothing; on a
    // repeated run pointers handed out earlier become invalid.
    delete s_descriptors[type];
    // release() gives up ownership to the array; without it the object would be destroyed at the
    // end of this function and the slot would dangle.
    s_descriptors[type] = descriptor.release();
}

} // namespace

// The list is built on the first call and lives until the program exits. A row holds source table
// and column, referenced table and column, both table types and the kind of relation. Names are
// literals here, so they must be kept in step with the descriptors. TableRelationCount must equal
// the number of rows: too many do not compile, while too few leave unfilled entries at the end
// that the loops below still visit.
const DBTableRelation *CTableDescriptors::tableRelations()
{
    // Order matters: the lookups return the first match.
    static const DBTableRelation relations[TableRelationCount] = {
            {QStringLiteral("CONTACT"), QStringLiteral("C_Participant_FK"),
             QStringLiteral("PARTICIPANT"), QStringLiteral("P_PK"), DBTableTypeContact,
             DBTableTypeParticipant, RelationCascadeDelete},
            {QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_Participant_REF"),
             QStringLiteral("PARTICIPANT"), QStringLiteral("P_PK"), DBTableTypeEquipment,
             DBTableTypeParticipant, RelationReference},
            {QStringLiteral("JOB"), QStringLiteral("JOB_Operator_REF"), QStringLiteral("OPERATOR"),
             QStringLiteral("OP_PK"), DBTableTypeJob, DBTableTypeOperator, RelationReference},
            {QStringLiteral("JOB"), QStringLiteral("JOB_Equipment_REF"),
             QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_PK"), DBTableTypeJob,
             DBTableTypeEquipment, RelationReference},
            {QStringLiteral("JOBPX"), QStringLiteral("JPX_Job_FK"), QStringLiteral("JOB"),
             QStringLiteral("JOB_PK"), DBTableTypeJobPx, DBTableTypeJob, RelationCascadeDelete},
            {QStringLiteral("JOBPX"), QStringLiteral("JPX_Participant_REF"),
             QStringLiteral("PARTICIPANT"), QStringLiteral("P_PK"), DBTableTypeJobPx,
             DBTableTypeParticipant, RelationCascadeDelete},
            {QStringLiteral("NODE"), QStringLiteral("OBJ_Project_FK"), QStringLiteral("PROJECT"),
             QStringLiteral("PRJ_PK"), DBTableTypeNode, DBTableTypeProject, RelationProjectLink},
            {QStringLiteral("NODE"), QStringLiteral("OBJ_Location_REF"), QStringLiteral("LOCATION"),
             QStringLiteral("LOC_PK"), DBTableTypeNode, DBTableTypeLocation, RelationReference},
            {QStringLiteral("PROJECT"), QStringLiteral("PRJ_Location_REF"),
             QStringLiteral("LOCATION"), QStringLiteral("LOC_PK"), DBTableTypeProject,
             DBTableTypeLocation, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Section_FK"), QStringLiteral("SECTION"),
             QStringLiteral("OBJ_PK"), DBTableTypeSecInsp, DBTableTypeSection,
             RelationCascadeDelete},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Job_FK"), QStringLiteral("JOB"),
             QStringLiteral("JOB_PK"), DBTableTypeSecInsp, DBTableTypeJob, RelationClearOnDelete},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_StartNode_REF"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeSecInsp, DBTableTypeNode, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_EndNode_REF"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeSecInsp, DBTableTypeNode, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Camera_REF"),
             QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_PK"), DBTableTypeSecInsp,
             DBTableTypeEquipment, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Operator_REF"),
             QStringLiteral("OPERATOR"), QStringLiteral("OP_PK"), DBTableTypeSecInsp,
             DBTableTypeOperator, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Equipment_REF"),
             QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_PK"), DBTableTypeSecInsp,
             DBTableTypeEquipment, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Measurement_REF"),
             QStringLiteral("SECMES"), QStringLiteral("MES_PK"), DBTableTypeSecInsp,
             DBTableTypeSecMes, RelationReference},
            {QStringLiteral("SECINSP"), QStringLiteral("INS_Present_REF"),
             QStringLiteral("OPERATOR"), QStringLiteral("OP_PK"), DBTableTypeSecInsp,
             DBTableTypeOperator, RelationReference},
            {QStringLiteral("NODINSP"), QStringLiteral("INS_Node_FK"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeNodInsp, DBTableTypeNode, RelationCascadeDelete},
            {QStringLiteral("NODPART"), QStringLiteral("NOP_Node_FK"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeNodPart, DBTableTypeNode, RelationCascadeDelete},
            {QStringLiteral("NODENTRY"), QStringLiteral("NOE_Node_FK"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeNodEntry, DBTableTypeNode, RelationCascadeDelete},
            {QStringLiteral("NODINSP"), QStringLiteral("INS_Job_FK"), QStringLiteral("JOB"),
             QStringLiteral("JOB_PK"), DBTableTypeNodInsp, DBTableTypeJob, RelationClearOnDelete},
            {QStringLiteral("NODINSP"), QStringLiteral("INS_Operator_REF"),
             QStringLiteral("OPERATOR"), QStringLiteral("OP_PK"), DBTableTypeNodInsp,
             DBTableTypeOperator, RelationReference},
            {QStringLiteral("NODINSP"), QStringLiteral("INS_Equipment_REF"),
             QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_PK"), DBTableTypeNodInsp,
             DBTableTypeEquipment, RelationReference},
            {QStringLiteral("SECMES"), QStringLiteral("MES_Job_FK"), QStringLiteral("JOB"),
             QStringLiteral("JOB_PK"), DBTableTypeSecMes, DBTableTypeJob, RelationReference},
            {QStringLiteral("SECMES"), QStringLiteral("MES_Inspection_FK"),
             QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), DBTableTypeSecMes,
             DBTableTypeSecInsp, RelationCascadeDelete},
            {QStringLiteral("SECMES"), QStringLiteral("MES_Equipment_REF"),
             QStringLiteral("EQUIPMENT"), QStringLiteral("EQ_PK"), DBTableTypeSecMes,
             DBTableTypeEquipment, RelationReference},
            {QStringLiteral("SECMP"), QStringLiteral("MP_Measurement_FK"), QStringLiteral("SECMES"),
             QStringLiteral("MES_PK"), DBTableTypeSecMP, DBTableTypeSecMes, RelationCascadeDelete},
            {QStringLiteral("SECOBSMM"), QStringLiteral("OMM_Observation_FK"),
             QStringLiteral("SECOBS"), QStringLiteral("OBS_PK"), DBTableTypeSecObsMm,
             DBTableTypeSecObs, RelationCascadeDelete},
            {QStringLiteral("NODOBSMM"), QStringLiteral("OMM_Observation_FK"),
             QStringLiteral("NODOBS"), QStringLiteral("OBS_PK"), DBTableTypeNodObsMm,
             DBTableTypeNodObs, RelationCascadeDelete},
            {QStringLiteral("SECOBS"), QStringLiteral("OBS_Inspection_FK"),
             QStringLiteral("SECINSP"), QStringLiteral("INS_PK"), DBTableTypeSecObs,
             DBTableTypeSecInsp, RelationCascadeDelete},
            {QStringLiteral("SECOBS"), QStringLiteral("OBS_LateralSection_REF"),
             QStringLiteral("SECTION"), QStringLiteral("OBJ_PK"), DBTableTypeSecObs,
             DBTableTypeSection, RelationClearOnDelete},
            {QStringLiteral("SECTION"), QStringLiteral("OBJ_Project_FK"), QStringLiteral("PROJECT"),
             QStringLiteral("PRJ_PK"), DBTableTypeSection, DBTableTypeProject, RelationProjectLink},
            {QStringLiteral("SECTION"), QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeSection, DBTableTypeNode, RelationReference},
            {QStringLiteral("SECTION"), QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("NODE"),
             QStringLiteral("OBJ_PK"), DBTableTypeSection, DBTableTypeNode, RelationReference},
            {QStringLiteral("SECOBS"), QStringLiteral("OBS_ConnectedNode_REF"),
             QStringLiteral("NODE"), QStringLiteral("OBJ_PK"), DBTableTypeSecObs, DBTableTypeNode,
             RelationReference},
            {QStringLiteral("NODOBS"), QStringLiteral("OBS_Inspection_FK"),
             QStringLiteral("NODINSP"), QStringLiteral("INS_PK"), DBTableTypeNodObs,
             DBTableTypeNodInsp, RelationCascadeDelete},
    };
    // Within one source table no column appears twice, so the row order affects only the lookup by
    // column name alone and the order of the results in queryDependingTableRelations().
    return relations;
}

// Must run before lookups through the descriptors give useful answers. A new table needs its own
// line here, or its slot stays null and it looks unknown to the lookups. If one constructor
// throws, the installs after it do not happen.
void CTableDescriptors::initialize()
{
    install<CProjectTableDescriptor>();
    install<CJobTableDescriptor>();
    install<CSectionTableDescriptor>();
    install<CSecInspTableDescriptor>();
    install<CNodInspTableDescriptor>();
    install<CNodPartTableDescriptor>();
    install<CNodEntryTableDescriptor>();
    install<CSecObsTableDescriptor>();
    install<CNodeTableDescriptor>();
    install<CMetaVerTableDescriptor>();
    install<CParticipantTableDescriptor>();
    install<CContactTableDescriptor>();
    install<COperatorTableDescriptor>();
    install<CEquipmentTableDescriptor>();
    install<CSecObsMmTableDescriptor>();
    install<CNodObsMmTableDescriptor>();
    install<CLocationTableDescriptor>();
    install<CSecMesTableDescriptor>();
    install<CSecMPTableDescriptor>();
    install<CJPXTableDescriptor>();
    install<CUsrVerTableDescriptor>();
    install<CDocuTableDescriptor>();
    install<CNodObsTableDescriptor>();
}

// Ends the life of the descriptors, so pointers obtained from descriptor() must not be used
// afterwards. Lookups remain possible but give empty answers, and initialize() can fill the array
// again.
void CTableDescriptors::finalize()
{
    // The loop variable is a reference so that the null assignment reaches the array and not a
    // copy.
    for (auto &descriptor : s_descriptors) {
        delete descriptor;
        // Without this a second finalize() or a later install() would delete the same object
        // twice.
        descriptor = nullptr;
    }
}

// The registry keeps ownership: the caller must not delete the result and has to check it for
// null.
const CAbstractTableDescriptor *CTableDescriptors::descriptor(DBTableType tableType)
{
    return slot(tableType);
}

QString CTableDescriptors::tableNameFromTableType(DBTableType tableType)
{
    const auto *d = slot(tableType);
    // A null QString stands for "no such table"; the lookups for the other names follow the same
    // pattern.
    return d ? d->tableName() : QString();
}

QString CTableDescriptors::tableDirKeyFromTableType(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->tableDirKey() : QString();
}

QString CTableDescriptors::primaryKeyFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->primaryKeyField() : QString();
}

// An empty slot is not the only special case: NODOBS has no override of keyField(), so for it the
// base class decides the answer.
QString CTableDescriptors::keyFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->keyField() : QString();
}

QString CTableDescriptors::typeFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->typeField() : QString();
}

QString CTableDescriptors::sortOrderFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->sortOrderField() : QString();
}

QString CTableDescriptors::timeStampFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->timeStampField() : QString();
}

QString CTableDescriptors::deletedFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->deletedField() : QString();
}

QString CTableDescriptors::parentKeyFieldFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->parentKeyField() : QString();
}

// Repeated calls climb the tree: DBTableTypeNodObsMm gives NODOBS, then NODINSP, then NODE, then
// PROJECT. An empty slot gives DBTableTypeNone.
DBTableType CTableDescriptors::parentTableTypeFromTableType(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->parentTableType() : DBTableTypeNone;
}

QStringList CTableDescriptors::columnNamesFromTable(DBTableType tableType)
{
    const auto *d = slot(tableType);
    return d ? d->columnNames() : QStringList();
}

// A miss returns a list holding just the terminator instead of a null pointer, so a caller can
// loop until nullptr without a check beforehand. The list is static and must not be freed.
const QString *const *CTableDescriptors::externalFileFieldsForTableType(DBTableType tableType)
{
    static const QString *const none[] = {nullptr};
    const auto *d = slot(tableType);
    return d ? d->externalFileFields() : none;
}

// Scans the slots in DBTableType order and skips empty ones. The comparison is exact and
// case-sensitive, so "NODE" is found and "node" is not, and before initialize() nothing matches.
DBTableType CTableDescriptors::tableTypeFromTableName(const QString &tableName)
{
    for (const auto *d : s_descriptors) {
        if (d && d->tableName() == tableName)
            return d->tableType();
    }
    return DBTableTypeNone;
}

// Compares the key as text, not as a parsed identifier: a different letter case or added braces
// would miss.
DBTableType CTableDescriptors::tableTypeFromTableDirKey(const QString &tableDirKey)
{
    for (const auto *d : s_descriptors) {
        if (d && d->tableDirKey() == tableDirKey)
            return d->tableType();
    }
    return DBTableTypeNone;
}

// Gives the table a foreign key column points to. The source table removes the ambiguity of shared
// column names: OBS_Inspection_FK leads to SECINSP from SECOBS, but to NODINSP from NODOBS.
DBTableType CTableDescriptors::queryExternalTableTypeFromRefName(DBTableType tableType,
                                                                 const QString &refName)
{
    const DBTableRelation *relations = tableRelations();
    for (int i = 0; i < TableRelationCount; ++i) {
        if (relations[i].sourceTableType == tableType && relations[i].sourceColumn == refName)
            return relations[i].referencedTableType;
    }
    return DBTableTypeNone;
}

// Without a source table the first row with this column wins. OBS_Inspection_FK gives SECINSP and
// OMM_Observation_FK gives SECOBS, even if the caller has NODOBS or NODOBSMM in mind; use the
// other overload for such names.
DBTableType CTableDescriptors::queryExternalTableTypeFromRefName(const QString &refName)
{
    const DBTableRelation *relations = tableRelations();
    for (int i = 0; i < TableRelationCount; ++i) {
        if (relations[i].sourceColumn == refName)
            return relations[i].referencedTableType;
    }
    return DBTableTypeNone;
}

// Collects the relations that point to the given table, that is, the rows that matter when one of
// its records goes away. For PROJECT the result is the NODE row, the SECTION row and nullptr. The
// caller owns the array and must release it with delete[], but not the relations it points to,
// which belong to the static list.
const DBTableRelation **CTableDescriptors::queryDependingTableRelations(DBTableType tableType)
{
    const DBTableRelation *relations = tableRelations();
    // Sized for the case that all relations match, with one more entry for the terminator, so the
    // loop needs no bounds check.
    auto **result = new const DBTableRelation *[TableRelationCount + 1];
    int count = 0;
    for (int i = 0; i < TableRelationCount; ++i) {
        if (relations[i].referencedTableType == tableType)
            result[count++] = &relations[i];
    }
    // Also written when nothing matched, so the caller gets an array that starts with nullptr,
    // never a null pointer.
    result[count] = nullptr;
    return result;
}

} // namespace Tavrin::Database
