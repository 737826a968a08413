/*
 * Builds one table in memory from a scope's main query and the queries of its data records, then
 * steps through it row by row. fromSqlQuery has to come first, since it clears everything and the
 * appended records match their keys against its rows. Ordinary records are joined as queried;
 * continuous-defect records are first matched into sequences and turned into properties. Both ways
 * end in joinRows, which brings the rows to the width of m_fieldNames. After that, read moves
 * m_currentRow along.
 */
#include "libvalidator/dataprovider.h"

#include "liblogging/clogger.h"
#include "libvalidator/contdefectdata.h"
#include "libvalidator/sqlqueryint.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>

using Tavrin::Logging::CLogger;

namespace Tavrin::Validator {

namespace {

const QString PROVIDER_SOURCE = QStringLiteral("Validator::DataProvider");

// Copies the values of the current record, because the query gives access to one record at a time
// and the join needs them all.
DataProvider::Row rowOf(const SqlQueryInt &query, int columns)
{
    DataProvider::Row row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row.append(query.value(i));
    return row;
}

// Equal sort orders compare as not less either way, so the stable sorts below keep such entries in
// query order.
bool bySortOrder(const ContDefectData *a, const ContDefectData *b)
{
    return a->m_sortOrder < b->m_sortOrder;
}

} // namespace

// No method of this class clears the flag again, so one failed query marks the provider for good,
// even across dispose and a new fromSqlQuery.
void DataProvider::logError(const QString &text)
{
    CLogger::logMessage(CLogger::Error, PROVIDER_SOURCE, text);
    m_errorOccurred = true;
}

void DataProvider::fromSqlQuery(SqlQueryInt *query, int, const QMap<QString, QString> &placeholders)
{
    m_fieldNames.clear();
    m_rows.clear();
    m_readIndex = 0;
    m_currentRow = nullptr;
    // After a failure the provider is left with no names and no rows, so read returns false at
    // once.
    if (!query->exec()) {
        logError(QStringLiteral("INTERNAL ERROR: DataProvider main query failed: ")
                 + query->getLastErrorText());
        return;
    }
    bool first = true;
    const int columns = query->columnCount();
    while (query->next()) {
        // The names are taken along with the first row; a query without rows leaves m_fieldNames
        // empty.
        if (first) {
            const QSqlRecord record = query->record();
            for (int i = 0; i < record.count(); ++i)
                m_fieldNames.append(placeholders.value(record.fieldName(i), record.fieldName(i)));
            first = false;
        }
        m_rows.append(rowOf(*query, columns));
    }
    query->finish();
}

// The caller must have appended the record's width names to m_fieldNames already. recordRows may
// carry further columns behind those, such as a key, which are not copied.
void DataProvider::joinRows(const QList<Row> &recordRows, int keyIndex, int scopeKeyIndex,
                            int width, bool byKey)
{
    // The row width before this record: with 8 names, of which 3 are new, base is 5 and the new
    // values go to columns 5 to 7.
    const int base = m_fieldNames.size() - width;
    // The first scope row of each key: by its text, confirmed by Qt's value equality; or as a
    // 128-bit key.
    QHash<QString, int> firstByText;
    QHash<QUuid, int> firstByKey;
    // Runs backwards because insert replaces an earlier entry: if rows 2 and 4 share a key, 4 is
    // stored first and then 2, so the lowest index remains.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (scopeKeyIndex < 0 || scopeKeyIndex >= m_rows.at(i).size())
            continue;
        const QVariant &value = m_rows.at(i).at(scopeKeyIndex);
        if (value.isNull())
            continue;
        if (byKey)
            firstByKey.insert(recordKey(value), i);
        else
            firstByText.insert(value.toString(), i);
    }
    // Each scope row takes one set of the record's columns, empty when no row matched: the
    // fields address the columns by position, so a row without a match or with a second set
    // would move the columns of every later data record under another field's name. A NULL
    // key joins nothing, as in SQL, though two null values compare equal.
    QVector<bool> joined(m_rows.size(), false);
    for (const Row &recordRow : recordRows) {
        // value() gives an invalid variant when the index is out of range, so such a row is
        // skipped like one with a NULL key.
        const QVariant key = recordRow.value(keyIndex);
        if (key.isNull())
            continue;
        int target = -1;
        if (byKey) {
            target = firstByKey.value(recordKey(key), -1);
        } else {
            target = firstByText.value(key.toString(), -1);
            // Equal text does not prove equal values. If the row found by text differs in value, a
            // scan from the top looks for the first row that really equals the key.
            if (target >= 0 && !(m_rows.at(target).at(scopeKeyIndex) == key)) {
                target = -1;
                for (int i = 0; i < m_rows.size() && target < 0; ++i) {
                    if (scopeKeyIndex < m_rows.at(i).size()
                        && m_rows.at(i).at(scopeKeyIndex) == key)
                        target = i;
                }
            }
        }
        // A scope row that already has its set keeps it, so the first matching record row wins.
        if (target < 0 || joined.at(target))
            continue;
        joined[target] = true;
        Row &row = m_rows[target];
        // Brings the row to exactly base columns before appending, so that the values start at the
        // record's first column.
        row.resize(base);
        row.append(recordRow.mid(0, width));
    }
    // Pads the rows that found no match with invalid variants; joined rows already have this
    // width.
    for (Row &row : m_rows)
        row.resize(base + width);
}

// On a failed query the names and rows stay as they were, so records appended later still line up.
void DataProvider::appendDataRecord(SqlQueryInt *query, Scope::DataRecord *record)
{
    if (record->isContinuousDefect()) {
        // Set before any names are added, since the current number of names is the index of the
        // record's first column.
        record->m_firstColumn = m_fieldNames.size();
        appendDataRecordCd(query, record);
        return;
    }
    if (!query->exec()) {
        logError(QStringLiteral("INTERNAL ERROR: append data record query failed: ")
                 + query->getLastErrorText());
        return;
    }
    record->m_firstColumn = m_fieldNames.size();
    QList<Row> recordRows;
    QStringList names;
    const int columns = query->columnCount();
    while (query->next()) {
        if (recordRows.isEmpty()) {
            const QSqlRecord row = query->record();
            for (int i = 0; i < row.count(); ++i)
                names.append(row.fieldName(i));
        }
        recordRows.append(rowOf(*query, columns));
    }
    // Without a row there are no names from the query, so the declared fields give the width and
    // the record still gets its empty columns.
    if (recordRows.isEmpty())
        names = record->m_fields;
    m_fieldNames.append(names);
    joinRows(recordRows, record->m_keyConnectIndex, record->m_scopeKeyIndex, names.size(), false);
    query->finish();
}

// Reads one value from a list such as "START=S; CHANGE=C; END=F". Names match in any letter case,
// blanks around name and value are dropped, and the first match wins. A missing name gives
// m_unspecified.
QString DataProvider::appendDataRecordCdGetParameter(const QString &parameters,
                                                     const QString &name) const
{
    QString result = m_unspecified;
    const QString upperName = name.toUpper();
    const QStringList items = parameters.split(QLatin1Char(';'));
    for (const QString &item : items) {
        const int equals = item.indexOf(QLatin1Char('='));
        if (item.isEmpty() || equals < 0)
            continue;
        if (item.left(equals).trimmed().toUpper() == upperName) {
            result = item.mid(equals + 1).trimmed();
            break;
        }
    }
    // The sequence start must be a number for the caller's toInt, so a missing or unreadable value
    // becomes 1.
    if (name == QLatin1String("SEQUENCESTART")) {
        bool ok = false;
        const int start = result.toInt(&ok, 10);
        result = QString::number(ok ? start : 1);
    }
    return result;
}

// Works in four steps: read the query into entries, match starts with their changes and ends per
// inspection, mark what changed from one observation to the next, and join the requested
// properties to the scope rows.
void DataProvider::appendDataRecordCd(SqlQueryInt *query, Scope::DataRecord *record)
{
    const QString startPrefix =
            appendDataRecordCdGetParameter(record->m_parameters, QStringLiteral("START"));
    const QString changePrefix =
            appendDataRecordCdGetParameter(record->m_parameters, QStringLiteral("CHANGE"));
    const QString endPrefix =
            appendDataRecordCdGetParameter(record->m_parameters, QStringLiteral("END"));
    const int sequenceStart =
            appendDataRecordCdGetParameter(record->m_parameters, QStringLiteral("SEQUENCESTART"))
                    .toInt();
    if (!query->exec()) {
        logError(QStringLiteral("INTERNAL ERROR: append data record cd query failed: ")
                 + query->getLastErrorText());
        return;
    }
    QList<ContDefectData> entries;
    const int columns = query->columnCount();
    while (query->next()) {
        const Row row = rowOf(*query, columns);
        // The columns are read by fixed position up to 16, so any other width is refused before a
        // value is used.
        if (row.size() != 17) {
            logError(QStringLiteral(
                    "INTERNAL ERROR: appendDataRecordCd: Query should returns 17 fields!."));
            query->finish();
            return;
        }
        ContDefectData entry;
        entry.m_pk = recordKey(row.at(0));
        entry.m_inspectionFk = recordKey(row.at(1));
        bool ok = false;
        // A NULL or unreadable number leaves the default of the entry in place, here and for the
        // distance and clock positions below.
        if (!row.at(5).isNull()) {
            const int sortOrder = row.at(5).toInt(&ok);
            if (ok)
                entry.m_sortOrder = sortOrder;
        }
        if (!row.at(2).isNull()) {
            const double distance = row.at(2).toDouble(&ok);
            if (ok)
                entry.m_distance = distance;
        }
        const QString code = row.at(3).toString();
        if (code.startsWith(startPrefix))
            entry.m_isStart = true;
        else if (code.startsWith(changePrefix))
            entry.m_isChange = true;
        else if (code.startsWith(endPrefix))
            entry.m_isEnd = true;
        // With the prefixes S, C and F, the codes S01, C01 and F01 all give "01", the text that
        // ties them together below. The length of the start prefix is cut from all three kinds, so
        // the prefixes need the same length.
        entry.m_number = code.mid(startPrefix.size());
        // The operation code comes from column 16 but stands first in m_texts; columns 10 to 15
        // follow it.
        const int textColumns[] = {16, 10, 11, 12, 13, 14, 15};
        for (int i = 0; i < 7; ++i) {
            if (!row.at(textColumns[i]).isNull())
                entry.m_texts[i] = row.at(textColumns[i]).toString();
        }
        for (int column : {6, 7}) {
            if (row.at(column).isNull())
                continue;
            const int position = row.at(column).toInt(&ok);
            if (ok)
                (column == 6 ? entry.m_clockPos1 : entry.m_clockPos2) = position;
        }
        entries.append(entry);
    }

    QSet<QUuid> handledInspections;
    for (int i = 0; i < entries.size(); ++i) {
        // A group is an unbroken run of rows of one inspection, so the query has to return each
        // inspection's rows together; a later run of the same inspection is passed over.
        if (handledInspections.contains(entries.at(i).m_inspectionFk))
            continue;
        handledInspections.insert(entries.at(i).m_inspectionFk);
        QList<ContDefectData *> group;
        for (int j = i;
             j < entries.size() && entries.at(j).m_inspectionFk == entries.at(i).m_inspectionFk;
             ++j)
            group.append(&entries[j]);

        QList<ContDefectData *> starts;
        for (ContDefectData *entry : qAsConst(group)) {
            if (entry->m_isStart)
                starts.append(entry);
        }
        std::stable_sort(starts.begin(), starts.end(), bySortOrder);
        // Numbering begins anew for each inspection and follows the sort order of the starts, not
        // the number in their codes.
        int sequence = sequenceStart;
        for (ContDefectData *start : qAsConst(starts)) {
            ContDefectData *end = nullptr;
            QList<ContDefectData *> changes;
            for (ContDefectData *entry : qAsConst(group)) {
                if (entry->m_number != start->m_number)
                    continue;
                // The first end in query order counts; further ends with the same number are not
                // linked to this start.
                if (entry->m_isEnd && !end)
                    end = entry;
                if (entry->m_isChange)
                    changes.append(entry);
            }
            std::stable_sort(changes.begin(), changes.end(), bySortOrder);
            start->m_sequenceNumber = sequence;
            start->m_distanceInCD = 0.0;
            start->m_startDistance = start->m_distance;
            if (end)
                start->m_endDistance = end->m_distance;
            start->m_hasStart = true;
            start->m_hasEnd = end != nullptr;
            start->m_hasChange = !changes.isEmpty();
            // The length is the farthest distance from the start, never below 0. With a start at
            // 2.0, changes at 3.5 and 6.0 and an end at 5.0, start and changes get 4.0, while the
            // end gets its own distance of 3.0.
            double length = 0.0;
            for (ContDefectData *change : qAsConst(changes)) {
                change->m_sequenceNumber = sequence;
                change->m_startDistance = start->m_distance;
                if (end)
                    change->m_endDistance = end->m_distance;
                change->m_distanceInCD = change->m_distance - start->m_distance;
                change->m_hasStart = true;
                change->m_hasChange = true;
                change->m_hasEnd = end != nullptr;
                length = std::max(length, change->m_distance - start->m_distance);
            }
            if (end) {
                end->m_sequenceNumber = sequence;
                end->m_startDistance = start->m_distance;
                end->m_endDistance = end->m_distance;
                end->m_distanceInCD = end->m_distance - start->m_distance;
                end->m_hasStart = true;
                end->m_hasEnd = true;
                end->m_hasChange = !changes.isEmpty();
                length = std::max(length, end->m_distance - start->m_distance);
                end->m_length = end->m_distanceInCD;
            }
            start->m_length = length;
            for (ContDefectData *change : qAsConst(changes))
                change->m_length = length;
            ++sequence;
        }

        // Needs the sequence numbers set above. Observations that no start claimed still have
        // number 0 and are compared among themselves in the same way.
        QSet<qint32> handledSequences;
        for (int k = 0; k < group.size(); ++k) {
            if (handledSequences.contains(group.at(k)->m_sequenceNumber))
                continue;
            handledSequences.insert(group.at(k)->m_sequenceNumber);
            QList<ContDefectData *> run;
            for (int m = k;
                 m < group.size() && group.at(m)->m_sequenceNumber == group.at(k)->m_sequenceNumber;
                 ++m)
                run.append(group.at(m));
            std::stable_sort(run.begin(), run.end(), bySortOrder);
            // Starts at 1 because the first observation has no predecessor; its change flags stay
            // false.
            for (int m = 1; m < run.size(); ++m) {
                ContDefectData *entry = run.at(m);
                const ContDefectData *before = run.at(m - 1);
                entry->m_isOpCodeChange = entry->m_texts.at(0) != before->m_texts.at(0);
                // Two positions that were never set compare equal, so a missing clock position on
                // both sides is no change.
                entry->m_isClockPosChange = entry->m_clockPos1 != before->m_clockPos1
                                            || entry->m_clockPos2 != before->m_clockPos2;
                // Skips the operation code at index 0, which has its own flag, and compares the
                // six remaining texts.
                entry->m_isQuantChange = entry->m_texts.mid(1) != before->m_texts.mid(1);
            }
        }
    }

    m_fieldNames.append(record->m_fields);
    QVector<int> properties;
    // An unknown field name gives -1 and thus an empty value, so its column is kept and the later
    // ones do not shift.
    for (const QString &name : qAsConst(record->m_fields))
        properties.append(ContDefectData::getPropertyIndex(name));
    QList<Row> recordRows;
    recordRows.reserve(entries.size());
    for (const ContDefectData &entry : qAsConst(entries)) {
        Row row;
        row.reserve(properties.size() + 1);
        for (int property : qAsConst(properties))
            row.append(entry.getPropertyValue(property));
        // The key goes behind the properties, at the index passed to joinRows as keyIndex; being
        // outside the width, it is used for matching but not copied.
        row.append(QVariant::fromValue(entry.m_pk));
        recordRows.append(row);
    }
    // Each observation's properties reach the scope row whose scope key is that observation.
    joinRows(recordRows, properties.size(), record->m_scopeKeyIndex, properties.size(), true);
    query->finish();
}

// Has to be called once before the first row. After the last row it returns false, and
// m_currentRow still points to that last row.
bool DataProvider::read()
{
    const int index = m_readIndex++;
    if (index < 0 || index >= m_rows.size())
        return false;
    m_currentRow = &m_rows[index];
    return true;
}

void DataProvider::dispose()
{
    m_fieldNames.clear();
    m_rows.clear();
    m_readIndex = 0;
    // The pointer leads into m_rows, so it must not outlive the clearing above.
    m_currentRow = nullptr;
}

} // namespace Tavrin::Validator
