/*
 * Inserts one row for each object that keeps history into one of two tables, telling what was done
 * to it and when. createObjectHistory drives the work: it prepares an insert for both tables,
 * walks the given objects with its own object last, and picks table and foreign key by type.
 * bindAndRunHistRecordQuery fills a single row and takes its texts from prepareHistoryDescription,
 * which looks up labels and column names in a static description per type. setStoredValues has to
 * be called before createObjectHistory, since its values replace what the own object still holds
 * in memory.
 */
#include "libprojectdb/commands/cobjecthistorycreator.h"

#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// Table and foreign key column are put in as text because SQL cannot bind names. The nine marks
// are bound by position, so the column order here must match the order of the addBindValue calls
// in bindAndRunHistRecordQuery.
const char historyInsert[] =
        "INSERT INTO %1 (H_PK, %2, H_Type, H_ShortText, H_Status, H_EnteringDate, "
        "H_PersonEntering, H_Concerning, H_Memo) VALUES (?,?,?,?,?,?,?,?,?);";

// Entry n of columns fills placeholder n + 1 of details, so both must have the same count, two or
// three. Entries left out of an initializer are null and end the list.
struct HistoryDescription
{
    const char *typeText;
    const char *details;
    const char *columns[3];
};

// The type text and the memo details of the types that have a description; null for the rest.
const HistoryDescription *historyDescription(ObjectType type)
{
    static const HistoryDescription section{"Section", "OBJ_PK=%1, OBJ_Key=%2", {"", "OBJ_Key"}};
    static const HistoryDescription lateral{"Lateral", "OBJ_PK=%1, OBJ_Key=%2", {"", "OBJ_Key"}};
    static const HistoryDescription inspection{
            "Inspection", "INS_PK=%1, INS_Key=%2", {"", "INS_Key"}};
    static const HistoryDescription observation{
            "Observation", "OBS_PK=%1, OBS_OpCode=%2", {"", "OBS_OpCode"}};
    static const HistoryDescription nodeInspection{
            "Node inspection", "INS_PK=%1, INS_Key=%2", {"", "INS_Key"}};
    static const HistoryDescription media{
            "Media", "OMM_Type=%1, OMM_FileName=%2", {"OMM_Type", "OMM_FileName"}};
    static const HistoryDescription measurement{
            "Measurement", "MES_PK=%1, MES_Type=%2, MES_Name=%3", {"", "MES_Type", "MES_Name"}};
    static const HistoryDescription document{
            "Document", "DOC_Type=%1, DOC_FileName=%2", {"DOC_Type", "DOC_FileName"}};
    static const HistoryDescription nodePart{"Node part", "NOP_PK=%1, NOP_Key=%2", {"", "NOP_Key"}};
    static const HistoryDescription nodeEntry{
            "Node entry", "NOE_PK=%1, NOE_Key=%2", {"", "NOE_Key"}};
    switch (type) {
    case ObjectTypeSection:
        return &section;
    case ObjectTypeLateral:
        return &lateral;
    case ObjectTypePipeInspection:
        return &inspection;
    case ObjectTypePipeObservation:
    case ObjectTypeNodeObservation:
        return &observation;
    case ObjectTypeNodeInspection:
        return &nodeInspection;
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo:
        return &media;
    case ObjectTypeInclinationMeasurement:
        return &measurement;
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
        return &document;
    case ObjectTypeNodePart:
        return &nodePart;
    case ObjectTypeNodeEntry:
        return &nodeEntry;
    default:
        return nullptr;
    }
}

bool prepareHistoryQuery(QSqlQuery &query, const char *table, const char *foreignKey)
{
    if (query.prepare(QString::fromLatin1(historyInsert)
                              .arg(QLatin1String(table), QLatin1String(foreignKey))))
        return true;
    CDatabaseLogger::logQueryPreparationFailure(query);
    return false;
}

} // namespace

CObjectHistoryCreator::CObjectHistoryCreator(const CDomainObjectPointer &object,
                                             HistoryOperation operation)
    : m_object(object), m_operation(operation)
{ }

void CObjectHistoryCreator::setStoredValues(const QHash<QString, QVariant> &values)
{
    m_storedValues = values;
}

// Asked twice by createObjectHistory: for the own object a false ends the whole call, for a listed
// object it skips just that row. The set differs from that of historyDescription: a node or a
// measurement point passes here and gets a row without a short text.
bool CObjectHistoryCreator::shouldCreateHistory(ObjectType type) const
{
    switch (type) {
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypePipeInspection:
    case ObjectTypePipeObservation:
    case ObjectTypeNode:
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypePipeMeasurementPoint:
        return true;
    default:
        return false;
    }
}

QString CObjectHistoryCreator::getConcerningString() const
{
    switch (m_operation) {
    case HistoryOperationCreated:
        return QStringLiteral("CreationDateTime");
    case HistoryOperationDeleted:
        return QStringLiteral("DeletionDateTime");
    case HistoryOperationModified:
        return QStringLiteral("ModificationDateTime");
    }
    // Reached only with a value outside the enumeration; H_Concerning is then an empty text.
    return QString();
}

// A created section with id 7 and key S1 gives the short text "Section created" and a memo that
// ends in "OBJ_PK=7, OBJ_Key=S1". For a type without a description shortText stays as the caller
// passed it, and the memo is just the opening words of the operation.
void CObjectHistoryCreator::prepareHistoryDescription(const CDomainObjectPointer &object,
                                                      QString &shortText, QString &memo) const
{
    QString suffix;
    switch (m_operation) {
    case HistoryOperationCreated:
        memo = QStringLiteral("Created with Tavrin Merivane ");
        suffix = QStringLiteral(" created");
        break;
    case HistoryOperationDeleted:
        memo = QStringLiteral("Deleted with Tavrin Merivane ");
        suffix = QStringLiteral(" deleted");
        break;
    case HistoryOperationModified:
        memo = QStringLiteral("Modified with Tavrin Merivane ");
        suffix = QStringLiteral(" modified");
        break;
    }
    const HistoryDescription *description = historyDescription(object->objectType());
    if (!description)
        return;
    shortText = QLatin1String(description->typeText) + suffix;
    QStringList values;
    for (const char *column : description->columns) {
        if (!column)
            break;
        // An empty column name stands for the object's id.
        if (!*column) {
            values.append(object->id());
            continue;
        }
        const QString name = QLatin1String(column);
        const auto stored = m_storedValues.constFind(name);
        // Stored values belong to the own object, so listed objects read their own. The test is
        // for the key and not for the value: a column written as null gives an empty text and does
        // not fall back to the old value.
        values.append(object == m_object && stored != m_storedValues.constEnd()
                              ? stored->toString()
                              : object->readValue(name).toString());
    }
    QString details = QLatin1String(description->details);
    // Passing the values in one arg call replaces the placeholders in a single pass. With chained
    // calls a key text that itself contains "%2" would be taken for a placeholder.
    if (values.size() == 2)
        details = details.arg(values.at(0), values.at(1));
    else
        details = details.arg(values.at(0), values.at(1), values.at(2));
    memo += details;
}

// The walk starts at the object itself, so a section or lateral gives its own id. It is empty when
// no pipe lies above, as for a node, and the foreign key is then bound as null.
QString CObjectHistoryCreator::getPipeIdFromObject(const CDomainObjectPointer &object) const
{
    for (CDomainObjectPointer current = object; current; current = current->parentObject()) {
        if (current->objectType() == ObjectTypeSection
            || current->objectType() == ObjectTypeLateral)
            return current->id();
    }
    return QString();
}

bool CObjectHistoryCreator::bindAndRunHistRecordQuery(const CDomainObjectPointer &object,
                                                      QSqlQuery &query, const QDateTime &dateTime,
                                                      const QString &foreignKey) const
{
    QString shortText;
    QString memo;
    prepareHistoryDescription(object, shortText, memo);
    query.addBindValue(CGuidHelper::createGuid());
    // A null variant of string type stores SQL NULL, where an empty string would be stored as a
    // key that refers to nothing.
    query.addBindValue(foreignKey.isEmpty() ? QVariant(QVariant::String) : QVariant(foreignKey));
    query.addBindValue(QStringLiteral("MEM"));
    query.addBindValue(shortText.isEmpty() ? QVariant(QVariant::String) : QVariant(shortText));
    query.addBindValue(QStringLiteral("CLO"));
    query.addBindValue(dateTime);
    query.addBindValue(QStringLiteral("Merivane User"));
    query.addBindValue(getConcerningString());
    query.addBindValue(memo);
    if (query.exec())
        return true;
    CDatabaseLogger::logQueryExecutionFailure(query);
    return false;
}

bool CObjectHistoryCreator::createObjectHistory(QSqlDatabase &database, CDomainObjectList *objects)
{
    if (!m_object || !shouldCreateHistory(m_object->objectType()))
        return true;
    // Read once, so that all rows of one operation carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    const QString projectId = project ? project->id() : QString();
    QSqlQuery pipeHistory(database);
    QSqlQuery projectHistory(database);
    if (!prepareHistoryQuery(pipeHistory, "SECHIST", "H_Section_FK")
        || !prepareHistoryQuery(projectHistory, "PROJHIST", "H_Project_FK"))
        return false;
    // Works on a copy, so the caller's list keeps its content. The own object must not be in that
    // list already, or it would get two rows.
    CDomainObjectList work = objects ? *objects : CDomainObjectList();
    work.append(m_object);
    QString pipeId;
    for (const CDomainObjectPointer &object : qAsConst(work)) {
        if (!object || !shouldCreateHistory(object->objectType()))
            continue;
        // The first object that yields a pipe id sets it for all later rows of the call, so the
        // list is expected to stay within one pipe.
        if (pipeId.isEmpty())
            pipeId = getPipeIdFromObject(object);
        const ObjectType type = object->objectType();
        const bool projectLevel =
                type == ObjectTypeSection || type == ObjectTypeLateral || type == ObjectTypeNode;
        // The first failure ends the loop; rows inserted before it are left to the surrounding
        // transaction.
        if (!bindAndRunHistRecordQuery(object, projectLevel ? projectHistory : pipeHistory, now,
                                       projectLevel ? projectId : pipeId))
            return false;
    }
    return true;
}

} // namespace Tavrin::Database
