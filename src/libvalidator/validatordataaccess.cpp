/*
 * Runs the validation against the database: it reads the rows of each wanted scope, fills in
 * looked-up cells and hands the records to the scope's rules. getDataFromDb is the entry and
 * drives the rest; a top scope's rows go to the rules one at a time, those of the scopes below it
 * in groups that share a parent. For every scope getDataProvider runs first, then
 * getMetaDataTables, which needs the provider's field names, and then setValuesForMetaTableFields
 * for each row before the rules see it. Findings and the error flag gather in m_results, while
 * m_keyIndexes serves the lookup tables of the current scope only.
 */
#include "libvalidator/validatordataaccess.h"

#include "liblogging/clogger.h"
#include "libvalidator/dataprovider.h"
#include "libvalidator/sqlqueryint.h"
#include "libvalidator/validatorxmlreader.h"

#include <QMap>
#include <QSqlRecord>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString DATA_ACCESS_SOURCE = QStringLiteral("Validator::ValidatorDataAccess");
const QString MAPPING = QStringLiteral("ValidatorSettings.");
// The order is a contract: the values array in getMetaDataTables is filled in this order, and
// setValuesForMetaTableFields picks lists by these positions (0, 1, 2, 3, 5 and 7). Moving or
// adding a name means changing both, and the loops up to 8.
const char *const MAPPING_COLUMNS[] = {"SetName",
                                       "MetaTableName",
                                       "MetaTableKey",
                                       "MetaTableFieldName",
                                       "MetaTableFieldIndex",
                                       "MetaTableFieldResultIndex",
                                       "SourceField",
                                       "SourceFieldResultIndex"};

QString mappingKey(int column)
{
    return MAPPING + QLatin1String(MAPPING_COLUMNS[column]);
}

// The record holds pointers to the row's cells, not copies. A write through the record changes the
// provider's row, and the record may be used only as long as that row exists. Cells beyond
// fieldCount are left out.
Record recordOf(DataProvider::Row &row, int fieldCount)
{
    Record record;
    const int count = qMin(row.size(), fieldCount);
    record.reserve(count);
    for (int i = 0; i < count; ++i)
        record.append(&row[i]);
    return record;
}

} // namespace

ValidatorDataAccess::~ValidatorDataAccess() = default;

// Only records the error and returns; the caller decides whether the run goes on. A failed lookup
// table is skipped, a failed project or code query ends the run.
void ValidatorDataAccess::logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, DATA_ACCESS_SOURCE, text);
    m_results.m_errorOccurred = true;
}

ValidationResults *ValidatorDataAccess::getCurrentResults()
{
    return &m_results;
}

QSqlField ValidatorDataAccess::createQSqlField(const QString &name, QVariant::Type type,
                                               const QVariant &value)
{
    QSqlField field(name, type);
    field.setValue(value);
    return field;
}

// Looks at the scope itself and then, depth first, at everything below it, so a parent counts as
// soon as one descendant holds job positions.
bool ValidatorDataAccess::scopeContainsJobPositions(const Scope *scope)
{
    if (!scope)
        return false;
    if (scope->m_namedScope == Scope::SectionJobPositions
        || scope->m_namedScope == Scope::LateralJobPositions
        || scope->m_namedScope == Scope::NodeJobPositions)
        return true;
    for (const Scope *sub : scope->m_subScopes) {
        if (scopeContainsJobPositions(sub))
            return true;
    }
    return false;
}

namespace {

// Whether a scope or one below it lists the code sequence of its inspection.
bool usesCodeSequence(const Scope *scope)
{
    if (!scope)
        return false;
    if (scope->m_specialFieldIndex != -1)
        return true;
    for (const Scope *sub : scope->m_subScopes) {
        if (usesCodeSequence(sub))
            return true;
    }
    return false;
}

} // namespace

// Asked twice by getDataFromDb: before the walk, where a true answer ends the run, and after it,
// to pick up what went wrong while the rules ran.
bool ValidatorDataAccess::getIsValidationErrorOccured(const ValidatorXmlReader *reader) const
{
    for (const Scope *scope : reader->m_scopes) {
        if (scope->getIsValidationErrorOccured())
            return true;
    }
    return false;
}

// Failure is reported through the provider's m_errorOccurred, which the caller has to check before
// it reads rows. The same query object is prepared anew for the scope's own statement and for each
// data record, so the steps cannot be interleaved.
QSharedPointer<DataProvider> ValidatorDataAccess::getDataProvider(SqlQueryInt *query,
                                                                  const QString &connectionName,
                                                                  Scope *scope,
                                                                  const QUuid &inspection)
{
    const auto command = scope->getSqlCommandWithKtmetaTranslation(connectionName, inspection);
    query->prepare(command.second);
    // A null inspection means the whole project, and then nothing is bound.
    if (!inspection.isNull())
        query->bindValue(QStringLiteral("@INSPK"), inspection.toString(QUuid::WithoutBraces));
    auto provider = QSharedPointer<DataProvider>::create();
    // The provider is told the total number of extra fields up front, before the records that fill
    // them are appended below.
    int recordFields = 0;
    for (const auto &record : qAsConst(scope->m_dataRecords))
        recordFields += record->m_fields.size();
    provider->fromSqlQuery(query, recordFields, command.first);
    for (const auto &record : qAsConst(scope->m_dataRecords)) {
        if (provider->m_errorOccurred)
            break;
        query->prepare(record->createSql());
        provider->appendDataRecord(query, record.data());
    }
    return provider;
}

// Loads the lookup tables that the KTMETA__ columns of a result ask for. The map returned holds
// two kinds of lists: "ValidatorSettings." plus a mapping column, with one entry for each KTMETA__
// column, and "Table.Column", with one entry for each table row. Lists of the same kind and table
// run in parallel, so one position in them describes one mapping or one row.
ValidatorDataAccess::MetaTables ValidatorDataAccess::getMetaDataTables(
        const QStringList &fieldNames, SqlQueryInt *metaQuery)
{
    MetaTables tables;
    // The indexes hold row positions of the previous scope's tables and would point at wrong rows
    // in the new ones. The clearing therefore comes before the early return too.
    m_keyIndexes.clear();
    if (!metaQuery || !metaQuery->isOpen())
        return tables;
    for (int column = 0; column < 8; ++column)
        tables.insert(mappingKey(column), {});
    QMap<QString, QStringList> tableColumns;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const QString &name = fieldNames.at(i);
        if (!name.startsWith(QLatin1String("KTMETA__")))
            continue;
        // Splits the column name into its parts. "KTMETA__TAB__KEY__SRC__FLD__" loses its last two
        // characters and becomes "KTMETA$TAB$KEY$SRC$FLD": look up in TAB the row whose KEY equals
        // this result's SRC, and take its FLD. Names with fewer than five parts are passed over.
        QString descriptor = name;
        descriptor.chop(2);
        descriptor.replace(QStringLiteral("__"), QStringLiteral("$"));
        const QStringList parts = descriptor.split(QLatin1Char('$'));
        if (parts.size() < 5)
            continue;
        const QString &table = parts.at(1);
        const QString &key = parts.at(2);
        const QString &source = parts.at(3);
        const QString &field = parts.at(4);
        QStringList &columns = tableColumns[table];
        // The key column is put first and once, so it is selected for every table even if no
        // mapping asks for it as a value.
        if (columns.isEmpty())
            columns.append(key);
        if (!columns.contains(field))
            columns.append(field);
        // For the fields "SRC" and "KTMETA__TAB__KEY__SRC__FLD__" the numbers are 1 (FLD after
        // KEY), 1 (the column to fill) and 0 (where SRC stands). A source that is not in the
        // result gets -1, which setValuesForMetaTableFields skips.
        const QVariant values[] = {
                QStringLiteral("Mapping"), table, key,    field,
                columns.indexOf(field),    i,     source, fieldNames.indexOf(source)};
        for (int column = 0; column < 8; ++column)
            tables[mappingKey(column)].append(createQSqlField(
                    QLatin1String(MAPPING_COLUMNS[column]), values[column].type(), values[column]));
    }
    // One statement reads each table whole, however many KTMETA__ columns refer to it; the rows
    // are then matched in memory and not by a query for every record.
    for (auto it = tableColumns.constBegin(); it != tableColumns.constEnd(); ++it) {
        QStringList quotedColumns;
        for (const QString &column : it.value()) {
            quotedColumns.append(QLatin1Char('"') + it.key() + QStringLiteral("\".\"") + column
                                 + QLatin1Char('"'));
            // Created before the query runs, so that a table whose query fails or has no rows
            // still has its lists, only empty. Lookups in it then find no row.
            tables.insert(it.key() + QLatin1Char('.') + column, {});
        }
        const QString statement = QStringLiteral("SELECT ") + quotedColumns.join(QLatin1Char(','))
                                  + QStringLiteral(" FROM ") + it.key();
        if (!metaQuery->exec(statement)) {
            logError(QStringLiteral("INTERNAL ERROR: Metatable query failed: ")
                     + metaQuery->getLastErrorText());
            continue;
        }
        while (metaQuery->next()) {
            const QSqlRecord row = metaQuery->record();
            // The list is chosen by the field name the driver reports, so that name has to equal
            // the column name used in the statement.
            for (int column = 0; column < row.count(); ++column)
                tables[it.key() + QLatin1Char('.') + row.fieldName(column)].append(
                        row.field(column));
        }
        metaQuery->finish();
    }
    return tables;
}

// Returns the position of the row in the table's lists, or -1 for a null key or one without a
// match. The index for a table and key column is built on first use and kept in m_keyIndexes, so
// later records cost one hash lookup. Both sides pass through recordKey and must go on doing so,
// or equal keys would no longer meet.
int ValidatorDataAccess::findFieldWhichMatchesTableNameAndPkOrNull(const MetaTables &tables,
                                                                   const QString &table,
                                                                   const QString &keyColumn,
                                                                   const QVariant &key) const
{
    const QString listKey = table + QLatin1Char('.') + keyColumn;
    auto index = m_keyIndexes.find(listKey);
    if (index == m_keyIndexes.end()) {
        index = m_keyIndexes.insert(listKey, {});
        const QList<QSqlField> keys = tables.value(listKey);
        // From the last row to the first, so that the first of several rows with the same key
        // wins. Null keys are left out and can match nothing.
        for (int row = keys.size() - 1; row >= 0; --row) {
            if (!keys.at(row).isNull())
                index->insert(recordKey(keys.at(row).value()), row);
        }
    }
    if (key.isNull())
        return -1;
    return index->value(recordKey(key), -1);
}

// Replaces each mapped cell by the value found in its lookup table. With source 0, result 1 and a
// key found in row 2, cell 1 receives entry 2 of the field's list. Where no row matches, the cell
// keeps what the query delivered. The write goes through the record's pointer into the provider's
// row.
void ValidatorDataAccess::setValuesForMetaTableFields(const MetaTables &tables,
                                                      Record &record) const
{
    // The mapping lists are missing altogether when the metadata query was null or closed; the
    // records then stay as read.
    const auto setNames = tables.constFind(mappingKey(0));
    if (setNames == tables.constEnd())
        return;
    const QList<QSqlField> &tableNames = tables[mappingKey(1)];
    const QList<QSqlField> &keyColumns = tables[mappingKey(2)];
    const QList<QSqlField> &fieldNames = tables[mappingKey(3)];
    const QList<QSqlField> &resultIndexes = tables[mappingKey(5)];
    const QList<QSqlField> &sourceIndexes = tables[mappingKey(7)];
    for (int mapping = 0; mapping < setNames->size(); ++mapping) {
        if (setNames->at(mapping).value().toString() != QLatin1String("Mapping"))
            continue;
        const int source = sourceIndexes.at(mapping).value().toInt();
        const int result = resultIndexes.at(mapping).value().toInt();
        // Covers the -1 of an unknown source field as well as records shorter than the field list.
        if (source < 0 || source >= record.size() || result < 0 || result >= record.size())
            continue;
        const QString table = tableNames.at(mapping).value().toString();
        const int row = findFieldWhichMatchesTableNameAndPkOrNull(
                tables, table, keyColumns.at(mapping).value().toString(), *record.at(source));
        if (row < 0)
            continue;
        const QList<QSqlField> values =
                tables.value(table + QLatin1Char('.') + fieldNames.at(mapping).value().toString());
        if (row < values.size())
            *record[result] = values.at(row).value();
    }
}

// Runs the rules of a scope below the top on groups of consecutive rows with the same parent link.
// False means that the rows could not be read; the error flag is set by then and the caller ends
// the run.
bool ValidatorDataAccess::walkGroupedScope(Scope *scope, SqlQueryInt *dataQuery,
                                           SqlQueryInt *metaQuery, const QString &connectionName,
                                           const QUuid &inspection)
{
    scope->m_reader = scope->m_parent ? scope->m_parent->m_reader : nullptr;
    ValidatorXmlReader *reader = scope->m_reader;
    // The direct parent has no reader if it was never walked, as happens to a scope without rules
    // of its own. The search then climbs to the nearest ancestor that has one; getDataFromDb sets
    // it on the top scope before it comes here.
    for (Scope *up = scope->m_parent; !reader && up; up = up->m_parent)
        reader = up->m_reader;
    scope->m_reader = reader;
    const QSharedPointer<DataProvider> provider =
            getDataProvider(dataQuery, connectionName, scope, inspection);
    if (provider->m_errorOccurred) {
        m_results.m_errorOccurred = true;
        return false;
    }
    const MetaTables tables = getMetaDataTables(provider->m_fieldNames, metaQuery);
    const int linkIndex = scope->getOrCreateField(scope->m_parentLinkField, QString());
    const int fieldCount = provider->m_fieldNames.size();
    QList<Record> group;
    QVariant previousParent;
    bool hasPrevious = false;
    while (provider->read()) {
        Record record = recordOf(*provider->m_currentRow, fieldCount);
        setValuesForMetaTableFields(tables, record);
        // Without a usable link column every row gets the same invalid parent, and all rows form a
        // single group.
        const QVariant parent =
                linkIndex >= 0 && linkIndex < record.size() ? *record.at(linkIndex) : QVariant();
        // A group ends where the parent changes, so the rows of one parent have to arrive next to
        // each other. Parents A, A, B give two groups; A, B, A would give three, with A's rows
        // judged apart.
        if (hasPrevious && !group.isEmpty() && !(parent == previousParent)) {
            scope->proceedWithRules(group);
            group.clear();
        }
        group.append(record);
        previousParent = parent;
        hasPrevious = true;
    }
    // No further row follows to close the last group, so it is handed over here. This has to
    // happen before dispose, because the records point into the provider's rows.
    if (!group.isEmpty())
        scope->proceedWithRules(group);
    provider->dispose();
    return true;
}

// Returns a pointer to the member m_results, never null and not the caller's to delete; the next
// run refills the same object. A run that stops early returns what it has gathered so far, with
// the error flag set, so the flag has to be checked before the findings are taken as complete. The
// same dataQuery serves all statements in turn.
ValidationResults *ValidatorDataAccess::getDataFromDb(ValidatorXmlReader *reader,
                                                      SqlQueryInt *dataQuery,
                                                      SqlQueryInt *metaQuery, bool sections,
                                                      bool laterals, bool nodes,
                                                      const QUuid &inspection, bool jobPositions)
{
    if (!dataQuery || !metaQuery || !reader) {
        logError(QStringLiteral("INTERNAL ERROR: SqlQueryInt cannot be null."));
        return &m_results;
    }
    m_results.clear();
    if (!dataQuery->isOpen()) {
        CLogger::logMessage(CLogger::Warning, DATA_ACCESS_SOURCE,
                            QStringLiteral("Database is closed or locked. Validation is skipped. ")
                                    + dataQuery->getDatabaseLastErrorText());
        m_results.m_errorOccurred = true;
        return &m_results;
    }
    dataQuery->setForwardOnly(true);
    const QString connectionName = dataQuery->getConnectionName();

    if (!dataQuery->exec(QStringLiteral("SELECT \"PROJECT\".\"PRJ_Path\",\"PROJECT\".\"PRJ_Key\" "
                                        "FROM \"PROJECT\" WHERE \"PROJECT\".\"PRJ_Deleted\" IS "
                                        "NULL"))) {
        logError(QStringLiteral("INTERNAL ERROR: Project query failed: ")
                 + dataQuery->getLastErrorText());
        return &m_results;
    }
    // Only the first project row not marked as deleted is used. The path goes to the reader before
    // any scope is walked.
    if (dataQuery->next()) {
        const QSqlRecord row = dataQuery->record();
        reader->m_projectPath = row.value(0).toString();
        m_results.m_projectKey = row.value(1).toString();
    }
    dataQuery->finish();

    if (getIsValidationErrorOccured(reader)) {
        m_results.m_errorOccurred = true;
        return &m_results;
    }

    // The code sequences are every observation's code once more: read only for a rule file that
    // asks for them.
    bool codeSequences = false;
    // One scope that uses the sequence, at any depth, is enough to read them all.
    for (const Scope *scope : qAsConst(reader->m_scopes))
        codeSequences = codeSequences || usesCodeSequence(scope);
    if (connectionName != Scope::MS_SQL_CONNECTION_NAME && codeSequences) {
        const QString key = inspection.toString(QUuid::WithoutBraces);
        dataQuery->prepare(
                inspection.isNull()
                        ? QStringLiteral("SELECT \"SECINSP\".\"INS_PK\" FROM \"SECINSP\" WHERE "
                                         "\"SECINSP\".\"INS_Deleted\" IS NULL GROUP BY "
                                         "\"SECINSP\".\"INS_PK\"")
                        : QStringLiteral("SELECT \"SECINSP\".\"INS_PK\" FROM \"SECINSP\" WHERE "
                                         "\"SECINSP\".\"INS_PK\" = :INSPK AND "
                                         "\"SECINSP\".\"INS_Deleted\" IS NULL GROUP BY "
                                         "\"SECINSP\".\"INS_PK\""));
        if (!inspection.isNull())
            dataQuery->bindValue(QStringLiteral(":INSPK"), key);
        if (!dataQuery->exec()) {
            logError(QStringLiteral("INTERNAL ERROR: Inspection PK query failed: ")
                     + dataQuery->getLastErrorText());
            return &m_results;
        }
        // Every inspection starts with a lone comma, and each code adds itself and another comma:
        // the codes A1 and B2 give ",A1,B2,". A search for ",A1," then cannot hit part of a longer
        // code. An inspection without observations keeps ",".
        while (dataQuery->next())
            reader->m_codeSequences.insert(recordKey(dataQuery->value(0)), QStringLiteral(","));
        dataQuery->finish();

        dataQuery->prepare(
                inspection.isNull()
                        ? QStringLiteral("SELECT \"SECOBS\".\"OBS_Inspection_FK\", "
                                         "\"SECOBS\".\"OBS_OpCode\" FROM \"SECOBS\" WHERE "
                                         "\"SECOBS\".\"OBS_Deleted\" IS NULL ORDER BY "
                                         "\"SECOBS\".\"OBS_SortOrder\"")
                        : QStringLiteral("SELECT \"SECOBS\".\"OBS_Inspection_FK\", "
                                         "\"SECOBS\".\"OBS_OpCode\" FROM \"SECOBS\" WHERE "
                                         "\"SECOBS\".\"OBS_Inspection_FK\" = :INSPK AND "
                                         "\"SECOBS\".\"OBS_Deleted\" IS NULL ORDER BY "
                                         "\"SECOBS\".\"OBS_SortOrder\""));
        if (!inspection.isNull())
            dataQuery->bindValue(QStringLiteral(":INSPK"), key);
        if (!dataQuery->exec()) {
            logError(QStringLiteral("INTERNAL ERROR: OBS Inspection FK query failed: ")
                     + dataQuery->getLastErrorText());
            return &m_results;
        }
        while (dataQuery->next()) {
            const auto found = reader->m_codeSequences.find(recordKey(dataQuery->value(0)));
            // The first query defined which inspections count. Observations of others, such as
            // deleted ones, are dropped here and create no entry.
            if (found != reader->m_codeSequences.end())
                found.value() += dataQuery->value(1).toString() + QLatin1Char(',');
        }
        dataQuery->finish();
    }

    // With none of the three flags set, sections, laterals and nodes are all walked. For job
    // positions the flags play no part; the content of the scope decides.
    const bool anyKind = sections || laterals || nodes;
    for (Scope *top : qAsConst(reader->m_scopes)) {
        bool walk = false;
        if (jobPositions) {
            walk = scopeContainsJobPositions(top);
        } else {
            const Scope::NamedScopes kind = top->m_namedScope;
            const bool known =
                    kind == Scope::Sections || kind == Scope::Laterals || kind == Scope::Nodes;
            walk = known
                   && (!anyKind || (kind == Scope::Sections && sections)
                       || (kind == Scope::Laterals && laterals) || (kind == Scope::Nodes && nodes));
        }
        if (!walk)
            continue;
        // Has to be set before the scopes below are walked, since walkGroupedScope takes the
        // reader from its ancestors.
        top->m_reader = reader;
        const QSharedPointer<DataProvider> provider =
                getDataProvider(dataQuery, connectionName, top, inspection);
        if (provider->m_errorOccurred) {
            m_results.m_errorOccurred = true;
            return &m_results;
        }
        const MetaTables tables = getMetaDataTables(provider->m_fieldNames, metaQuery);
        const int fieldCount = provider->m_fieldNames.size();
        while (provider->read()) {
            Record record = recordOf(*provider->m_currentRow, fieldCount);
            setValuesForMetaTableFields(tables, record);
            top->proceedWithRules(record, jobPositions);
        }
        provider->dispose();
        // The scopes below follow once all rows of the top scope are done, down to two levels. A
        // scope without rules is not queried itself, but the scopes under it still get their turn.
        for (Scope *sub : qAsConst(top->m_subScopes)) {
            if (jobPositions && !scopeContainsJobPositions(sub))
                continue;
            if (!sub->m_rules.isEmpty()
                && !walkGroupedScope(sub, dataQuery, metaQuery, connectionName, inspection))
                return &m_results;
            for (Scope *leaf : qAsConst(sub->m_subScopes)) {
                if (jobPositions && !scopeContainsJobPositions(leaf))
                    continue;
                if (!leaf->m_rules.isEmpty()
                    && !walkGroupedScope(leaf, dataQuery, metaQuery, connectionName, inspection))
                    return &m_results;
            }
        }
    }

    // Possible only after all scopes are done: an inspection's count includes failures of the rows
    // below it, so an earlier cleanup could drop one that fails later.
    m_results.removeMainObjectsWithoutFailures();
    if (getIsValidationErrorOccured(reader))
        m_results.m_errorOccurred = true;
    return &m_results;
}

} // namespace Tavrin::Validator
