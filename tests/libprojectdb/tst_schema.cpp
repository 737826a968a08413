/*
 * Holds three things against one another: the SQL scripts handed out by CDatabaseFileCreator, the
 * SQLite databases built from them, and the column lists of tablecolumns.h. initTestCase first has
 * the sqlite3 tool build one project and one meta database, and reads their columns and primary
 * keys into hashes that tableColumns uses later. The tests then query these two files for totals,
 * declarations and indices; a test that changes rows works on a copy, so the two files stay as
 * built. Expected values come from the table s_tables, from counts written into the _data
 * functions, or from text files in the data directory. Other tests let the library create its own
 * databases and compare those with the tool's result or with a data file.
 */
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "sqlite3tool.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Ties a table name to its column list function and to a count written by hand. The count stands
// apart from both script and list, so a column dropped from the two together still shows up as a
// wrong number.
struct TableRow
{
    // schemaTotals compares this with "KTUSER" and "KTMETA" to choose the rows it adds up.
    const char *database;
    const char *table;
    int columns;
    // A pointer to the function rather than the list itself, so s_tables is constant data and no
    // QStringList is built before main() runs.
    QStringList (*columnList)();
};

// The table lists of both schemas, in script order, with their column counts.
const TableRow s_tables[] = {
        {"KTUSER", "PROJECT", 95, GetTableColumnList_PROJECT},
        {"KTUSER", "PROJHIST", 17, GetTableColumnList_PROJHIST},
        {"KTUSER", "PROJECTPX", 5, GetTableColumnList_PROJECTPX},
        {"KTUSER", "TECHASST", 50, GetTableColumnList_TECHASST},
        {"KTUSER", "TAPX", 5, GetTableColumnList_TAPX},
        {"KTUSER", "DOCU", 26, GetTableColumnList_DOCU},
        {"KTUSER", "DOCUX", 6, GetTableColumnList_DOCUX},
        {"KTUSER", "LOCATION", 20, GetTableColumnList_LOCATION},
        {"KTUSER", "JOB", 133, GetTableColumnList_JOB},
        {"KTUSER", "JOBVAR", 50, GetTableColumnList_JOBVAR},
        {"KTUSER", "JOBPOS", 81, GetTableColumnList_JOBPOS},
        {"KTUSER", "JOBPOSMM", 17, GetTableColumnList_JOBPOSMM},
        {"KTUSER", "JOBPOSCOST", 120, GetTableColumnList_JOBPOSCOST},
        {"KTUSER", "JOBPOSATTR", 10, GetTableColumnList_JOBPOSATTR},
        {"KTUSER", "JOBPOSEXT", 10, GetTableColumnList_JOBPOSEXT},
        {"KTUSER", "JOBPOSSTAT", 10, GetTableColumnList_JOBPOSSTAT},
        {"KTUSER", "JOBREPORT", 38, GetTableColumnList_JOBREPORT},
        {"KTUSER", "JOBREPPOS", 63, GetTableColumnList_JOBREPPOS},
        {"KTUSER", "JOBREPCOST", 120, GetTableColumnList_JOBREPCOST},
        {"KTUSER", "JOBREPSTAT", 10, GetTableColumnList_JOBREPSTAT},
        {"KTUSER", "JOBINVOICE", 64, GetTableColumnList_JOBINVOICE},
        {"KTUSER", "JOBINVPOS", 59, GetTableColumnList_JOBINVPOS},
        {"KTUSER", "JOBINVCOST", 39, GetTableColumnList_JOBINVCOST},
        {"KTUSER", "JOBPX", 5, GetTableColumnList_JOBPX},
        {"KTUSER", "JOBPROX", 4, GetTableColumnList_JOBPROX},
        {"KTUSER", "JOBGPX", 21, GetTableColumnList_JOBGPX},
        {"KTUSER", "JOBOBJX", 5, GetTableColumnList_JOBOBJX},
        {"KTUSER", "JOBHIST", 18, GetTableColumnList_JOBHIST},
        {"KTUSER", "NODE", 192, GetTableColumnList_NODE},
        {"KTUSER", "NODSOC", 28, GetTableColumnList_NODSOC},
        {"KTUSER", "NODPX", 7, GetTableColumnList_NODPX},
        {"KTUSER", "NODPART", 86, GetTableColumnList_NODPART},
        {"KTUSER", "NODENTRY", 46, GetTableColumnList_NODENTRY},
        {"KTUSER", "NODBLDG", 58, GetTableColumnList_NODBLDG},
        {"KTUSER", "NODREP", 28, GetTableColumnList_NODREP},
        {"KTUSER", "NODHIST", 16, GetTableColumnList_NODHIST},
        {"KTUSER", "NODINSP", 161, GetTableColumnList_NODINSP},
        {"KTUSER", "NODOBS", 92, GetTableColumnList_NODOBS},
        {"KTUSER", "NODOBSMM", 18, GetTableColumnList_NODOBSMM},
        {"KTUSER", "NODSTAT", 56, GetTableColumnList_NODSTAT},
        {"KTUSER", "NODMES", 66, GetTableColumnList_NODMES},
        {"KTUSER", "NODMP", 16, GetTableColumnList_NODMP},
        {"KTUSER", "NODATTR", 9, GetTableColumnList_NODATTR},
        {"KTUSER", "SECTION", 219, GetTableColumnList_SECTION},
        {"KTUSER", "SECSOC", 28, GetTableColumnList_SECSOC},
        {"KTUSER", "SECPX", 7, GetTableColumnList_SECPX},
        {"KTUSER", "SECREP", 28, GetTableColumnList_SECREP},
        {"KTUSER", "SECHIST", 16, GetTableColumnList_SECHIST},
        {"KTUSER", "SECINSP", 190, GetTableColumnList_SECINSP},
        {"KTUSER", "SECOBS", 93, GetTableColumnList_SECOBS},
        {"KTUSER", "SECOBSMM", 18, GetTableColumnList_SECOBSMM},
        {"KTUSER", "SECSTAT", 56, GetTableColumnList_SECSTAT},
        {"KTUSER", "SECMES", 66, GetTableColumnList_SECMES},
        {"KTUSER", "SECMP", 16, GetTableColumnList_SECMP},
        {"KTUSER", "SECATTR", 9, GetTableColumnList_SECATTR},
        {"KTUSER", "GEOOBJ", 30, GetTableColumnList_GEOOBJ},
        {"KTUSER", "GEOOBJX", 5, GetTableColumnList_GEOOBJX},
        {"KTUSER", "GEOAREA", 28, GetTableColumnList_GEOAREA},
        {"KTUSER", "GEOAREAASSET", 9, GetTableColumnList_GEOAREAASSET},
        {"KTUSER", "POINT", 24, GetTableColumnList_POINT},
        {"KTUSER", "USRTPL", 43, GetTableColumnList_USRTPL},
        {"KTUSER", "USRVAR", 8, GetTableColumnList_USRVAR},
        {"KTUSER", "USRCOL", 73, GetTableColumnList_USRCOL},
        {"KTUSER", "USRCOLEXT", 12, GetTableColumnList_USRCOLEXT},
        {"KTUSER", "USRCOLCOND", 11, GetTableColumnList_USRCOLCOND},
        {"KTUSER", "USRLIST", 16, GetTableColumnList_USRLIST},
        {"KTUSER", "USRCLASS", 16, GetTableColumnList_USRCLASS},
        {"KTUSER", "USRSYMBOL", 14, GetTableColumnList_USRSYMBOL},
        {"KTUSER", "USRVER", 10, GetTableColumnList_USRVER},
        {"KTUSER", "USRLOG", 23, GetTableColumnList_USRLOG},
        {"KTUSER", "USRTRASH", 12, GetTableColumnList_USRTRASH},
        {"KTMETA", "TOFP", 13, GetTableColumnList_TOFP},
        {"KTMETA", "TAX", 17, GetTableColumnList_TAX},
        {"KTMETA", "PROPERTY", 54, GetTableColumnList_PROPERTY},
        {"KTMETA", "PARTICIPANT", 62, GetTableColumnList_PARTICIPANT},
        {"KTMETA", "PROPX", 5, GetTableColumnList_PROPX},
        {"KTMETA", "PARTHIST", 16, GetTableColumnList_PARTHIST},
        {"KTMETA", "CONTACT", 18, GetTableColumnList_CONTACT},
        {"KTMETA", "OPERATOR", 44, GetTableColumnList_OPERATOR},
        {"KTMETA", "EQUIPMENT", 41, GetTableColumnList_EQUIPMENT},
        {"KTMETA", "EQOPX", 5, GetTableColumnList_EQOPX},
        {"KTMETA", "EQSENS", 17, GetTableColumnList_EQSENS},
        {"KTMETA", "WORKGROUP", 22, GetTableColumnList_WORKGROUP},
        {"KTMETA", "WGOPX", 7, GetTableColumnList_WGOPX},
        {"KTMETA", "WGEQX", 7, GetTableColumnList_WGEQX},
        {"KTMETA", "PITSTD", 8, GetTableColumnList_PITSTD},
        {"KTMETA", "INTERFACE", 8, GetTableColumnList_INTERFACE},
        {"KTMETA", "EQINTX", 4, GetTableColumnList_EQINTX},
        {"KTMETA", "EQSPSX", 7, GetTableColumnList_EQSPSX},
        {"KTMETA", "PACKER", 11, GetTableColumnList_PACKER},
        {"KTMETA", "DIRECTORY", 10, GetTableColumnList_DIRECTORY},
        {"KTMETA", "REHABILITATION", 21, GetTableColumnList_REHABILITATION},
        {"KTMETA", "REHABATTR", 18, GetTableColumnList_REHABATTR},
        {"KTMETA", "METHODGROUP", 24, GetTableColumnList_METHODGROUP},
        {"KTMETA", "MGMGX", 5, GetTableColumnList_MGMGX},
        {"KTMETA", "SINGLEMETHOD", 59, GetTableColumnList_SINGLEMETHOD},
        {"KTMETA", "MGSMX", 5, GetTableColumnList_MGSMX},
        {"KTMETA", "SMDGX", 36, GetTableColumnList_SMDGX},
        {"KTMETA", "REATX", 4, GetTableColumnList_REATX},
        {"KTMETA", "COSTPOS", 40, GetTableColumnList_COSTPOS},
        {"KTMETA", "SMCPX", 5, GetTableColumnList_SMCPX},
        {"KTMETA", "WORKPROC", 9, GetTableColumnList_WORKPROC},
        {"KTMETA", "WGWPX", 18, GetTableColumnList_WGWPX},
        {"KTMETA", "METACOL", 12, GetTableColumnList_METACOL},
        {"KTMETA", "METAIDX", 76, GetTableColumnList_METAIDX},
        {"KTMETA", "METAOBJ", 8, GetTableColumnList_METAOBJ},
        {"KTMETA", "METACLASS", 16, GetTableColumnList_METACLASS},
        {"KTMETA", "METAVER", 10, GetTableColumnList_METAVER},
        {"KTMETA", "METALOG", 24, GetTableColumnList_METALOG},
        {"KTMETA", "METATRASH", 12, GetTableColumnList_METATRASH},
};

} // namespace

// Qt Test runs the private slots in the order declared here, calls initTestCase before the others,
// and runs each X_data ahead of X to supply its rows. One object serves the whole run, so what a
// slot stores in a member is there for the slots after it. If initTestCase fails, the tests are
// not run.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scriptForm_data();
    void scriptForm();
    void virtualFields();
    void tableColumns_data();
    void tableColumns();
    void schemaTotals_data();
    void schemaTotals();
    void declaredTypes_data();
    void declaredTypes();
    void references_data();
    void references();
    void creatorMatchesTool_data();
    void creatorMatchesTool();
    void constraintRules_data();
    void constraintRules();
    void declaredLengthIsNoLimit();
    void sectionAndNodeTables_data();
    void sectionAndNodeTables();
    void sectionInspectionDeletion();
    void virtualFieldIds_data();
    void virtualFieldIds();
    void projectAndJobTables_data();
    void projectAndJobTables();
    void metaDeclarations_data();
    void metaDeclarations();

private:
    // Every database file the tests write lies in this directory, which is removed with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Built once in initTestCase and afterwards only read or copied. A test that wrote to it would
    // change the counts the other tests see.
    QString m_projectDb;
    QString m_metaDb;
    QHash<QString, QStringList> m_toolColumns; // table -> columns, as the tool reads them
    // Table name to the column that stands first in its primary key. Filled together with
    // m_toolColumns.
    QHash<QString, QString> m_toolPrimaryKeys;
    // Empty until the first row of metaDeclarations has created the file; the later rows reuse it.
    // The path is stored only after the creation succeeded, so after a failure the next row tries
    // again.
    QString m_libraryMetaDb;
};

// Builds both databases from the scripts and fills the two hashes. Table names are the only hash
// keys, so the two schemas must not share a table name.
void TestSchema::initTestCase()
{
    // With no directory, filePath() would have no place to name for the databases below.
    QVERIFY(m_dir.isValid());
    m_projectDb = m_dir.filePath(QStringLiteral("tool-project.db3"));
    m_metaDb = m_dir.filePath(QStringLiteral("tool-meta.db3"));
    // Both schemas built by the sqlite3 tool from the scripts as compiled in.
    const struct
    {
        QString path;
        QString tables;
        QString indices;
    } builds[] = {
            {m_projectDb, CDatabaseFileCreator::projectDatabaseCreationString(),
             CDatabaseFileCreator::projectDatabaseIndicesCreationString()},
            {m_metaDb, CDatabaseFileCreator::metaDatabaseCreationString(),
             CDatabaseFileCreator::metaDatabaseIndicesCreationString()},
    };
    // Both builds go through the same steps, and the hashes collect the tables of both.
    for (const auto &build : builds) {
        bool ok = false;
        // The script text goes in as input bytes, not as the SQL argument, which stays empty.
        // Tables come before indices, because CREATE INDEX fails when its table does not exist
        // yet.
        runSqlite3(build.path, QString(), &ok, (build.tables + build.indices).toUtf8());
        QVERIFY2(ok, qPrintable(build.path));
        // integrity_check answers with the single line "ok" when it finds nothing wrong, and with
        // a list of problems otherwise.
        QCOMPARE(runSqlite3(build.path, QStringLiteral("PRAGMA integrity_check;")),
                 QStringLiteral("ok"));
        // foreign_key_check prints a line for each row that breaks a reference, so empty output is
        // the good result.
        QCOMPARE(runSqlite3(build.path, QStringLiteral("PRAGMA foreign_key_check;")), QString());
        const QString columns = runSqlite3(
                build.path, QStringLiteral("SELECT m.name, c.name, c.pk FROM sqlite_master m, "
                                           "pragma_table_info(m.name) c WHERE m.type = 'table' "
                                           "ORDER BY m.name, c.cid;"));
        // The tool separates fields with "|". The line "JOB|JOB_PK|1" appends JOB_PK to the
        // columns of JOB and records it as that table's primary key; a line ending in "|0" only
        // appends.
        for (const QString &line : columns.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('|'));
            // Guards the at() calls that follow. Empty output would split into one empty field and
            // stop here instead of reading past the end.
            QCOMPARE(fields.size(), 3);
            m_toolColumns[fields.at(0)].append(fields.at(1));
            // pk is the column's position within the primary key, counted from 1, and 0 for a
            // column outside it. In a key of several columns only the first would be recorded.
            if (fields.at(2) == QLatin1String("1"))
                m_toolPrimaryKeys.insert(fields.at(0), fields.at(1));
        }
    }
}

// One row for each of the four scripts. The values must be streamed in the order of the addColumn
// calls, and a string literal is taken as a QString by the << of QTestData.
void TestSchema::scriptForm_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<int>("statements");
    // The text that opens a statement at the start of a line. The index scripts use the shorter
    // "CREATE ", which matches both CREATE INDEX and CREATE UNIQUE INDEX.
    QTest::addColumn<QString>("statementStart");

    // The table script and the index script of one database must carry the same key in their
    // headers, so each key is used for two rows.
    const QString user = QStringLiteral("396ad03b-aed3-4740-a6a5-7fc27351dc77");
    const QString meta = QStringLiteral("597a7c6e-5128-42c7-8a93-b55d5114de48");
    // The 71 statements here and the 39 of the meta tables are the same numbers that schemaTotals
    // finds as tables in the finished databases. In the same way 84 and 52 come back there as
    // indices.
    QTest::newRow("project tables") << ":/sql/SQLITE_KTUSER_CreateTable.sql"
                                    << "KTUSER" << user << 3 << false << 71 << "CREATE TABLE ";
    QTest::newRow("project indices") << ":/sql/SQLITE_KTUSER_CreateConstraint.sql"
                                     << "KTUSER" << user << 4 << true << 84 << "CREATE ";
    QTest::newRow("meta tables") << ":/sql/SQLITE_KTMETA_CreateTable.sql"
                                 << "KTMETA" << meta << 3 << false << 39 << "CREATE TABLE ";
    QTest::newRow("meta indices") << ":/sql/SQLITE_KTMETA_CreateConstraint.sql"
                                  << "KTMETA" << meta << 4 << true << 52 << "CREATE ";
}

// What the file creation relies on: UTF-8 without a mark, line ends per kind of
// script, comments and statements only, ";" nowhere but at statement ends.
void TestSchema::scriptForm()
{
    QFETCH(QString, resource);
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(int, step);
    QFETCH(bool, crlf);
    QFETCH(int, statements);
    QFETCH(QString, statementStart);

    QFile file(resource);
    // Opened without QIODevice::Text, which would turn CR LF into LF on reading and so hide the
    // line ends tested below.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8() puts a replacement character in place of an invalid sequence, and that encodes to
    // other bytes. Getting the same bytes back therefore shows that the script was valid UTF-8.
    QCOMPARE(text.toUtf8(), bytes);
    if (crlf) {
        // Equal counts mean that each LF has a CR before it; a single bare LF would make the right
        // side larger by one.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        // The CR LF scripts must also be pure ASCII. The cast is needed where char is signed: a
        // byte such as 0xC3 would be negative there and pass a plain comparison with 0x80.
        for (const char c : bytes)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);
    } else {
        QVERIFY(!bytes.contains('\r'));
    }

    // Seven lines for the seven names in fields, so that index i means the same line in both
    // lists.
    const QStringList header = text.split(QLatin1Char('\n')).mid(0, 7);
    const QStringList fields = {"Script", "Target", "Step", "Type", "Key", "Version", "Created"};
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(header.at(i).startsWith(QLatin1String("-- ") + fields.at(i)),
                 qPrintable(header.at(i)));
    // trimmed() removes the CR that splitting at LF leaves behind in the CR LF scripts. Only the
    // end of the line is compared, so any padding between the field name and the colon is allowed.
    QVERIFY(header.at(1).trimmed().endsWith(QLatin1String(": SQLite Database 3.X or higher")));
    // For the table scripts, with step 3, the line has to end in ": 3 (build step)".
    QVERIFY(header.at(2).trimmed().endsWith(QStringLiteral(": %1 (build step)").arg(step)));
    QVERIFY(header.at(3).trimmed().endsWith(QLatin1String(": ") + type));
    QVERIFY(header.at(4).trimmed().endsWith(QLatin1String(": ") + key));
    // The seventh header line, Created, is checked for its name alone, so a new creation date does
    // not break the test.
    QVERIFY(header.at(5).trimmed().endsWith(QLatin1String(": 1.0.0.70")));

    int count = 0;
    // The line is taken by value because the CR is removed from it; with the CR in place the
    // endsWith(";") below would fail in the CR LF scripts.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        // Comment lines are checked and then skipped, so a comment that mentions a CREATE
        // statement is not counted as one.
        if (line.startsWith(QLatin1String("-- "))) {
            QVERIFY2(!line.contains(QLatin1Char(';')), qPrintable(line));
            // The texts as the schema means them, no escapes of a markup ("[\*.\*_PK]").
            QVERIFY2(!line.contains(QLatin1Char('\\')), qPrintable(line));
            continue;
        }
        // Only a match at the start of the line counts, so the column lines inside a CREATE TABLE
        // add nothing.
        if (line.startsWith(statementStart))
            ++count;
        // A statement may run over many lines: lines without a semicolon pass, and the one that
        // has it must end with it. Two statements on one line are refused.
        QVERIFY2(line.count(QLatin1Char(';')) <= 1, qPrintable(line));
        if (line.contains(QLatin1Char(';')))
            QVERIFY2(line.endsWith(QLatin1Char(';')), qPrintable(line));
    }
    QCOMPARE(count, statements);
    // Together with the checks in the loop this pairs each start with one end. If one of the 71
    // table statements lost its semicolon, count would still be 71 but this number would be 70.
    QCOMPARE(text.count(QLatin1Char(';')), statements);
}

// Virtual fields stand only in the comment blocks of the table scripts.
void TestSchema::virtualFields()
{
    // Takes a line such as "-- V_JOB_Fixation -> [COL_ID_FIXATION] ... : Subscription Fixation :
    // Invoice Bit 2". The id in brackets is optional. Group 2 is all the text after the first " :
    // " behind the dots, here "Subscription Fixation : Invoice Bit 2".
    const QRegularExpression entry(QStringLiteral("^-- (V_\\w+)(?: -> \\[.*\\])? \\.+ : (.*)$"));
    // Case is ignored because the meanings also write "Bit 1" with a capital. The word boundary
    // keeps words that merely end in "bit" from matching.
    const QRegularExpression bit(QStringLiteral("\\bbit \\d+"),
                                 QRegularExpression::CaseInsensitiveOption);
    int entries = 0;
    int bits = 0;
    // Receives one number per script in loop order: the project script first, the meta script
    // second.
    QList<int> blocks;
    // The braced list holds both returned strings for as long as the loop runs, so the reference
    // stays valid.
    for (const QString &script : {CDatabaseFileCreator::projectDatabaseCreationString(),
                                  CDatabaseFileCreator::metaDatabaseCreationString()}) {
        blocks.append(script.count(QLatin1String("-- Virtual Fields ")));
        for (const QString &line : script.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = entry.match(line);
            if (!match.hasMatch())
                continue;
            ++entries;
            // Looks only at the meaning, not at the name or the id. The bits are thus a subset of
            // the entries: 155 of the 269 name a bit.
            if (bit.match(match.captured(2)).hasMatch())
                ++bits;
        }
    }
    QCOMPARE(entries, 269);
    QCOMPARE(bits, 155);
    QCOMPARE(blocks, QList<int>({25, 5}));
}

// The table name doubles as the row's tag, so a failure names the table at once. The column list
// functions are called here, while the rows are being built.
void TestSchema::tableColumns_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("list");
    for (const TableRow &row : s_tables) {
        QTest::newRow(row.table) << QString::fromLatin1(row.database)
                                 << QString::fromLatin1(row.table) << row.columns
                                 << row.columnList();
    }
}

// The column list of each table equals the table the sqlite3 tool built from
// the scripts, name by name and in order.
void TestSchema::tableColumns()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(int, columns);
    QFETCH(QStringList, list);

    // Comes first because a failed comparison leaves the function. The smallest count in s_tables
    // is 4, so from here on the list is not empty and first() and last() may be used.
    QCOMPARE(list.size(), columns);
    // value() gives an empty list for a table the tool did not build, which then differs from the
    // expected one instead of going unnoticed.
    QCOMPARE(m_toolColumns.value(table), list);
    // A set drops duplicates, so a name listed twice would make it smaller than columns.
    QCOMPARE(QSet<QString>(list.cbegin(), list.cend()).size(), columns);

    // Primary key first, time stamp last, every name with the table's one prefix.
    QCOMPARE(m_toolPrimaryKeys.value(table), list.first());
    QVERIFY(list.first().endsWith(QLatin1String("_PK")));
    QVERIFY(list.last().endsWith(QLatin1String("_TimeStamp")));
    // The prefix is what stands up to and including the first underscore, for example "JOB_" from
    // JOB_PK. It is taken from the first column and not from the table name, since the two can
    // differ: PROJECT uses PRJ_.
    const QString prefix = list.first().left(list.first().indexOf(QLatin1Char('_')) + 1);
    for (const QString &name : list)
        QVERIFY2(name.startsWith(prefix), qPrintable(name));
    Q_UNUSED(database)
}

// The names given here are the ones QTEST looks up as its second argument in the test, so they
// have to stay in step with it.
void TestSchema::schemaTotals_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("indices");
    QTest::addColumn<int>("uniqueIndices");
    QTest::addColumn<int>("tablesWithoutIndex");

    // The 3060 columns, and the 778 of the meta row, are reached in two ways: by counting in the
    // database and by adding up the counts in s_tables.
    QTest::newRow("project") << "KTUSER" << 71 << 3060 << 84 << 17 << 7;
    QTest::newRow("meta") << "KTMETA" << 39 << 778 << 52 << 18 << 4;
}

// Counts through sqlite_master in the database that the row names, then checks s_tables against
// the same column total.
void TestSchema::schemaTotals()
{
    QFETCH(QString, database);
    const QString path = database == QLatin1String("KTUSER") ? m_projectDb : m_metaDb;
    // toInt() gives 0 for output that is not a number. As none of the expected totals is 0, a
    // query that fails shows up as a mismatch.
    const auto number = [&](const char *sql) {
        return runSqlite3(path, QLatin1String(sql)).toInt();
    };

    QTEST(number("SELECT count(*) FROM sqlite_master WHERE type = 'table';"), "tables");
    QTEST(number("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) "
                 "WHERE m.type = 'table';"),
          "columns");
    // In LIKE an underscore matches any character, hence the escape. The name filter leaves out
    // the sqlite_autoindex entries that SQLite makes by itself for primary keys.
    QTEST(number("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX\\_%' "
                 "ESCAPE '\\';"),
          "indices");
    // Automatic indices have NULL in the sql column, so LIKE does not match them and only indices
    // created by a statement are counted.
    QTEST(number("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                 "AND sql LIKE 'CREATE UNIQUE INDEX%';"),
          "uniqueIndices");
    // A table counts when no index named IX... belongs to it. sectionAndNodeTables,
    // projectAndJobTables and metaDeclarations each have to cope with empty index output for such
    // tables.
    QTEST(number("SELECT count(*) FROM sqlite_master t WHERE t.type = 'table' AND NOT EXISTS "
                 "(SELECT 1 FROM sqlite_master i WHERE i.type = 'index' AND i.tbl_name = t.name "
                 "AND i.name LIKE 'IX%');"),
          "tablesWithoutIndex");

    // A wrong count in s_tables is caught here even if it was changed together with the matching
    // column list.
    int sum = 0;
    for (const TableRow &row : s_tables) {
        if (database == QLatin1String(row.database))
            sum += row.columns;
    }
    QTEST(sum, "columns");
}

void TestSchema::declaredTypes_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");

    // The ten rows by type, from here to BLOB, add up to 3838, which is 3060 project columns plus
    // 778 meta columns. So no column has a type outside these ten, and a change of one column's
    // type alters two of the numbers.
    QTest::newRow("UNIQUEIDENTIFIER") << "c.type = 'UNIQUEIDENTIFIER'" << 489;
    // The parentheses in the pattern keep the plain TEXT columns out; they have a row of their
    // own.
    QTest::newRow("TEXT(n)") << "c.type LIKE 'TEXT(%)'" << 1699;
    QTest::newRow("TEXT") << "c.type = 'TEXT'" << 25;
    QTest::newRow("INT") << "c.type = 'INT'" << 300;
    QTest::newRow("BIGINT") << "c.type = 'BIGINT'" << 44;
    QTest::newRow("NUMERIC(38,4)") << "c.type = 'NUMERIC(38,4)'" << 674;
    QTest::newRow("NUMERIC(38,10)") << "c.type = 'NUMERIC(38,10)'" << 97;
    QTest::newRow("DATETIME") << "c.type = 'DATETIME'" << 387;
    QTest::newRow("BIT") << "c.type = 'BIT'" << 109;
    QTest::newRow("BLOB") << "c.type = 'BLOB'" << 14;
    // 110 is one key column for each of the 71 project and 39 meta tables.
    QTest::newRow("_PK primary keys") << "c.pk = 1 AND c.name LIKE '%\\_PK' ESCAPE '\\'" << 110;
    QTest::newRow("_FK") << "c.name LIKE '%\\_FK' ESCAPE '\\'" << 98;
    QTest::newRow("_REF") << "c.name LIKE '%\\_REF' ESCAPE '\\'" << 294;
    // The reference columns by form; the five with a clause counted apart.
    const QString ref = QStringLiteral("c.name LIKE '%\\_REF' ESCAPE '\\' AND ");
    // Looks for a foreign key that starts at the same column. The quotes around from are needed
    // because it is an SQL keyword; the same goes for notnull, table, to and unique in other
    // queries.
    const QString noClause =
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM "
                           "pragma_foreign_key_list(m.name) f WHERE f.\"from\" = c.name)");
    // This row and the next three split the _REF columns without overlap: 258 + 20 + 11 + 5 = 294,
    // the count of the "_REF" row above. A column of some fifth form would leave the sum short.
    QTest::newRow("_REF nullable GUID")
            << ref + "c.type = 'UNIQUEIDENTIFIER' AND c.\"notnull\" = 0" + noClause << 258;
    QTest::newRow("_REF outside text")
            << ref + "c.type = 'TEXT(255)' AND c.\"notnull\" = 0" + noClause << 20;
    QTest::newRow("_REF required GUID")
            << ref + "c.type = 'UNIQUEIDENTIFIER' AND c.\"notnull\" = 1" + noClause << 11;
    QTest::newRow("_REF with a reference clause")
            << ref
                       + "EXISTS (SELECT 1 FROM pragma_foreign_key_list(m.name) f "
                         "WHERE f.\"from\" = c.name)"
            << 5;
    QTest::newRow("_Type TEXT(10) NOT NULL")
            << "c.name LIKE '%\\_Type' ESCAPE '\\' AND c.type = 'TEXT(10)' AND c.\"notnull\" = 1"
            << 70;
    // Counts by name alone. 70 of these 75 have the form of the row before, so five differ in type
    // or in allowing NULL.
    QTest::newRow("_Type") << "c.name LIKE '%\\_Type' ESCAPE '\\'" << 75;
    // Again by name alone; the next row shows that 44 of the 48 are TEXT(100).
    QTest::newRow("_Key") << "c.name LIKE '%\\_Key' ESCAPE '\\'" << 48;
    QTest::newRow("_Key TEXT(100)")
            << "c.name LIKE '%\\_Key' ESCAPE '\\' AND c.type = 'TEXT(100)'" << 44;
    // These 16 are part of the 25 columns of plain TEXT.
    QTest::newRow("_WKT") << "c.name LIKE '%\\_WKT' ESCAPE '\\' AND c.type = 'TEXT'" << 16;
    QTest::newRow("_SortOrder") << "c.name LIKE '%\\_SortOrder' ESCAPE '\\' AND c.type = 'INT'"
                                << 91;
    // All but six of the 97 NUMERIC(38,10) columns are accounted for by these 91.
    QTest::newRow("_SysData")
            << "c.name LIKE '%\\_SysData' ESCAPE '\\' AND c.type = 'NUMERIC(38,10)'" << 91;
    QTest::newRow("_Deleted") << "c.name LIKE '%\\_Deleted' ESCAPE '\\' AND c.type = 'DATETIME'"
                              << 87;
    // One per table, as with the primary keys; tableColumns checks that it is the last column.
    QTest::newRow("_TimeStamp") << "c.name LIKE '%\\_TimeStamp' ESCAPE '\\' AND c.type = 'DATETIME'"
                                << 110;
}

// Over both databases, as the sqlite3 tool reads the declarations back.
void TestSchema::declaredTypes()
{
    QFETCH(QString, condition);
    // arg() is called once, so the percent signs inside the condition, which belong to LIKE, are
    // not taken for place markers.
    const QString sql =
            QStringLiteral("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' AND %1;")
                    .arg(condition);
    // Each database is asked separately and the two numbers are added; output that is no number
    // counts as 0.
    QTEST(runSqlite3(m_projectDb, sql).toInt() + runSqlite3(m_metaDb, sql).toInt(), "count");
}

// In the conditions f is the foreign key and c the column it starts from, so the delete action can
// be tested together with NOT NULL.
void TestSchema::references_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");

    // The condition "1" is true for every row, which gives the total.
    QTest::newRow("all") << "1" << 82;
    // The four rows by action split the total: 60 + 6 + 7 + 9 = 82. Together they also show that
    // SET NULL is not used on a NOT NULL column, where it could not work.
    QTest::newRow("not null cascade") << "c.\"notnull\" = 1 AND f.on_delete = 'CASCADE'" << 60;
    QTest::newRow("null cascade") << "c.\"notnull\" = 0 AND f.on_delete = 'CASCADE'" << 6;
    QTest::newRow("null set null") << "c.\"notnull\" = 0 AND f.on_delete = 'SET NULL'" << 7;
    // SQLite reports NO ACTION as well for a reference written without a delete clause.
    QTest::newRow("no action") << "f.on_delete = 'NO ACTION'" << 9;
    QTest::newRow("to a primary key") << "f.\"to\" LIKE '%\\_PK' ESCAPE '\\'" << 82;
}

void TestSchema::references()
{
    QFETCH(QString, condition);
    const QString sql =
            QStringLiteral(
                    "SELECT count(*) FROM sqlite_master m, pragma_foreign_key_list(m.name) f, "
                    "pragma_table_info(m.name) c WHERE m.type = 'table' AND c.name = f.\"from\" "
                    "AND %1;")
                    .arg(condition);
    QTEST(runSqlite3(m_projectDb, sql).toInt() + runSqlite3(m_metaDb, sql).toInt(), "count");
}

void TestSchema::creatorMatchesTool_data()
{
    QTest::addColumn<bool>("project");
    QTest::newRow("project") << true;
    QTest::newRow("meta") << false;
}

// The library's own creation gives the same schema, in UTF-16.
void TestSchema::creatorMatchesTool()
{
    QFETCH(bool, project);
    // Files of their own, so that the databases from initTestCase are not touched.
    const QString path = m_dir.filePath(project ? QStringLiteral("lib-project.db3")
                                                : QStringLiteral("lib-meta.db3"));
    QVERIFY(project ? CDatabaseFileCreator::createProjectDatabase(path)
                    : CDatabaseFileCreator::createMetaDatabase(path));
    // The sql column holds the text of each CREATE statement as it was executed, so even a
    // difference in spacing or in an inner comment would show. Sorting by name makes the result
    // independent of the order of creation.
    const QString schema =
            QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name;");
    // The tool drops the CR of CR LF lines when it reads a script; the library keeps it.
    QCOMPARE(runSqlite3(path, schema).remove(QLatin1Char('\r')),
             runSqlite3(project ? m_projectDb : m_metaDb, schema));
    // SQLite settles the encoding when a database gets its first content and does not change it
    // afterwards, so the library has to choose it before the first table.
    QCOMPARE(runSqlite3(path, QStringLiteral("PRAGMA encoding;")), QStringLiteral("UTF-16le"));
    QCOMPARE(runSqlite3(path, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

// Each row has SQL that prepares a database, one change, whether that change may succeed, and a
// query with the output expected afterwards. The tag names the row's database file and, by a
// leading "meta", picks the schema, so tags must be unique and fit for a file name.
void TestSchema::constraintRules_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    // One project with a section and a node, one job, and an inspection on either side that names
    // the job. Parents are inserted before their children because the references are enforced
    // during the setup. The row "job takes what hangs on it" adds the later job setup without its
    // first statement, since job 'j' already exists here.
    const QString tree = QStringLiteral(
            "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p', 'P', 'PRO');"
            "INSERT INTO JOB(JOB_PK, JOB_Key, JOB_Type) VALUES ('j', 'J', 'TVI');"
            "INSERT INTO SECTION(OBJ_PK, OBJ_Project_FK, OBJ_Key, OBJ_Type) VALUES ('s', 'p', 'S', "
            "'SEC');"
            "INSERT INTO SECSOC(SOC_PK, SOC_Section_FK, SOC_Type) VALUES ('so', 's', 'T');"
            "INSERT INTO SECHIST(H_PK, H_Section_FK, H_Type) VALUES ('h', 's', 'T');"
            "INSERT INTO SECATTR(ATTR_PK, ATTR_Section_FK) VALUES ('a', 's');"
            "INSERT INTO SECINSP(INS_PK, INS_Section_FK, INS_Job_FK, INS_Type) VALUES ('i', 's', "
            "'j', 'TVI');"
            "INSERT INTO SECOBS(OBS_PK, OBS_Inspection_FK) VALUES ('o', 'i');"
            "INSERT INTO SECOBSMM(OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) "
            "VALUES ('m', 'o', 'PI1', 'f.jpg');"
            "INSERT INTO SECSTAT(STA_PK, STA_Inspection_FK, STA_Type) VALUES ('st', 'i', 'T');"
            "INSERT INTO SECMES(MES_PK, MES_Inspection_FK, MES_Type) VALUES ('me', 'i', 'INC');"
            "INSERT INTO SECMP(MP_PK, MP_Measurement_FK) VALUES ('mp', 'me');"
            "INSERT INTO NODE(OBJ_PK, OBJ_Project_FK, OBJ_Key, OBJ_Type) VALUES ('n', 'p', 'N', "
            "'NOD');"
            "INSERT INTO NODINSP(INS_PK, INS_Node_FK, INS_Job_FK, INS_Type) VALUES ('ni', 'n', "
            "'j', 'TVI');");
    // Counts cannot be negative, so a sum of 0 means that each of the nine tables is empty.
    const QString rowsBelowSection = QStringLiteral(
            "SELECT (SELECT count(*) FROM SECSOC) + (SELECT count(*) FROM SECHIST) + "
            "(SELECT count(*) FROM SECATTR) + (SELECT count(*) FROM SECINSP) + "
            "(SELECT count(*) FROM SECOBS) + (SELECT count(*) FROM SECOBSMM) + "
            "(SELECT count(*) FROM SECSTAT) + (SELECT count(*) FROM SECMES) + "
            "(SELECT count(*) FROM SECMP);");

    // The delete has to travel over several levels, for example from SECTION to SECINSP, on to
    // SECOBS and then to SECOBSMM.
    QTest::newRow("section cascades")
            << tree << "DELETE FROM SECTION WHERE OBJ_PK = 's';" << true << rowsBelowSection << "0";
    // The inspections outlive the job and lose only their reference to it. UNION ALL is needed for
    // the two expected lines: UNION would merge the equal values 1 and 1 into one.
    QTest::newRow("job clears inspections")
            << tree << "DELETE FROM JOB WHERE JOB_PK = 'j';" << true
            << "SELECT count(*) FROM SECINSP WHERE INS_Job_FK IS NULL AND INS_PK = 'i' "
               "UNION ALL SELECT count(*) FROM NODINSP WHERE INS_Job_FK IS NULL;"
            << "1\n1";
    // The job's own inspections do not hold it, as the row above shows, so the refusal comes from
    // the added position.
    QTest::newRow("job kept by position")
            << tree + "INSERT INTO JOBPOS(POS_PK, POS_Job_FK, POS_Type) VALUES ('jp', 'j', 'T');"
            << "DELETE FROM JOB WHERE JOB_PK = 'j';" << false << "SELECT count(*) FROM JOB;"
            << "1";
    // As with the position, a link row blocks the delete and does not go with the job.
    QTest::newRow("job kept by participant link")
            << tree + "INSERT INTO JOBPX(JPX_PK, JPX_Job_FK, JPX_Type) VALUES ('x', 'j', 'CLI');"
            << "DELETE FROM JOB WHERE JOB_PK = 'j';" << false << "SELECT count(*) FROM JOB;"
            << "1";
    // The section and the node both refer to the project. History and link rows alone would not
    // stop this delete; see "project takes its history and links".
    QTest::newRow("project kept by nodes") << tree << "DELETE FROM PROJECT WHERE PRJ_PK = 'p';"
                                           << false << "SELECT count(*) FROM PROJECT;"
                                           << "1";

    // A node with a row in every table below it; its inspection's measurement refers to its
    // own building, which goes in the same delete.
    const QString nodeTree =
            tree
            + QStringLiteral(
                    "INSERT INTO NODSOC(SOC_PK, SOC_Node_FK, SOC_Type) VALUES ('nso', 'n', 'T');"
                    "INSERT INTO NODPART(NOP_PK, NOP_Node_FK, NOP_Type) VALUES ('np', 'n', 'T');"
                    "INSERT INTO NODENTRY(NOE_PK, NOE_Node_FK, NOE_Type) VALUES ('ne', 'n', 'T');"
                    "INSERT INTO NODBLDG(NOB_PK, NOB_Node_FK, NOB_Type) VALUES ('nb', 'n', 'T');"
                    "INSERT INTO NODHIST(H_PK, H_Node_FK, H_Type) VALUES ('nh', 'n', 'T');"
                    "INSERT INTO NODATTR(ATTR_PK, ATTR_Node_FK) VALUES ('na', 'n');"
                    "INSERT INTO NODPX(OPX_PK, OPX_TableDir_REF, OPX_Record_REF, OPX_Type) "
                    "VALUES ('nx', 't', 'n', 'CLI');"
                    "INSERT INTO NODREP(REP_PK, REP_Node_REF, REP_Type) VALUES ('nr', 'n', 'T');"
                    "INSERT INTO NODOBS(OBS_PK, OBS_Inspection_FK) VALUES ('no', 'ni');"
                    "INSERT INTO NODOBSMM(OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) "
                    "VALUES ('nm', 'no', 'CLI', 'f.mp4');"
                    "INSERT INTO NODSTAT(STA_PK, STA_Inspection_FK, STA_Type) "
                    "VALUES ('nst', 'ni', 'T');"
                    "INSERT INTO NODMES(MES_PK, MES_Inspection_FK, MES_Building_FK, MES_Type) "
                    "VALUES ('nme', 'ni', 'nb', 'T');"
                    "INSERT INTO NODMP(MP_PK, MP_Measurement_FK) VALUES ('nmp', 'nme');");
    // The measurement's reference to the building has no delete action, yet the delete goes
    // through: SQLite checks such a reference at the end of the statement, and by then the cascade
    // has removed measurement and building alike. The rows in NODPX and NODREP name the node but
    // stay, which gives the two lines of 1.
    QTest::newRow("node cascades, keeps links and reports")
            << nodeTree << "DELETE FROM NODE WHERE OBJ_PK = 'n';" << true
            << "SELECT (SELECT count(*) FROM NODSOC) + (SELECT count(*) FROM NODPART) + "
               "(SELECT count(*) FROM NODENTRY) + (SELECT count(*) FROM NODBLDG) + "
               "(SELECT count(*) FROM NODHIST) + (SELECT count(*) FROM NODATTR) + "
               "(SELECT count(*) FROM NODINSP) + (SELECT count(*) FROM NODOBS) + "
               "(SELECT count(*) FROM NODOBSMM) + (SELECT count(*) FROM NODSTAT) + "
               "(SELECT count(*) FROM NODMES) + (SELECT count(*) FROM NODMP) "
               "UNION ALL SELECT count(*) FROM NODPX UNION ALL SELECT count(*) FROM NODREP;"
            << "0\n1\n1";
    // The measurement goes with its inspection. The building belongs to the node and stays,
    // although the measurement referred to it.
    QTest::newRow("node inspection cascades, keeps building")
            << nodeTree << "DELETE FROM NODINSP WHERE INS_PK = 'ni';" << true
            << "SELECT (SELECT count(*) FROM NODOBS) + (SELECT count(*) FROM NODOBSMM) + "
               "(SELECT count(*) FROM NODSTAT) + (SELECT count(*) FROM NODMES) + "
               "(SELECT count(*) FROM NODMP) UNION ALL SELECT count(*) FROM NODBLDG;"
            << "0\n1";
    // Deleted by itself the building is still in use by measurement 'nme' when the statement ends,
    // so the delete is refused and both rows remain.
    QTest::newRow("building kept by measurement")
            << nodeTree << "DELETE FROM NODBLDG WHERE NOB_PK = 'nb';" << false
            << "SELECT count(*) FROM NODBLDG UNION ALL SELECT count(*) FROM NODMES;"
            << "1\n1";
    // The DELETE has no WHERE and removes all inspections. Measurement 'me' goes with its
    // inspection and takes its point along; 'free' has NULL there, so no deleted row reaches it.
    QTest::newRow("measurement without inspection stays")
            << tree + "INSERT INTO SECMES(MES_PK, MES_Type) VALUES ('free', 'INC');"
            << "DELETE FROM SECINSP;" << true
            << "SELECT group_concat(MES_PK) FROM SECMES UNION ALL SELECT count(*) FROM SECMP;"
            << "free\n0";

    // The unique template index: NULL catalog references never equal each other.
    const QString templateRow = QStringLiteral(
            "INSERT INTO USRTPL(TPL_PK, TPL_Catalog_REF, TPL_Key, TPL_Type, TPL_Version) "
            "VALUES ('%1', %2, 'K', 'T', 1);");
    // The second argument is put in as bare SQL, quotes included, so that the same text also
    // serves for NULL. Both rows carry 'c', 'K', 'T' and version 1 and differ only in the primary
    // key.
    QTest::newRow("template twice refused")
            << templateRow.arg(QStringLiteral("t1"), QStringLiteral("'c'"))
            << templateRow.arg(QStringLiteral("t2"), QStringLiteral("'c'")) << false
            << "SELECT count(*) FROM USRTPL;"
            << "1";
    // Apart from the primary key only the version differs from the first row, so this insert
    // succeeds because the version is part of the unique key.
    QTest::newRow("template versions side by side")
            << templateRow.arg(QStringLiteral("t1"), QStringLiteral("'c'"))
            << "INSERT INTO USRTPL(TPL_PK, TPL_Catalog_REF, TPL_Key, TPL_Type, TPL_Version) "
               "VALUES ('t2', 'c', 'K', 'T', 2);"
            << true << "SELECT count(*) FROM USRTPL;"
            << "2";
    QTest::newRow("templates without catalog never collide")
            << templateRow.arg(QStringLiteral("t1"), QStringLiteral("NULL"))
            << templateRow.arg(QStringLiteral("t2"), QStringLiteral("NULL")) << true
            << "SELECT count(*) FROM USRTPL;"
            << "2";
    // SECPX and SECREP keep the section's key as a plain value, so their rows are neither removed
    // nor a reason to refuse the delete.
    QTest::newRow("section leaves its links and reports")
            << tree
                       + "INSERT INTO SECPX(OPX_PK, OPX_Record_REF, OPX_Type) VALUES ('sx', 's', "
                         "'CLI');"
                         "INSERT INTO SECREP(REP_PK, REP_Section_REF, REP_Type) VALUES ('sr', 's', "
                         "'FLU');"
            << "DELETE FROM SECTION WHERE OBJ_PK = 's';" << true
            << "SELECT (SELECT count(*) FROM SECPX) || ' ' || (SELECT count(*) FROM SECREP);"
            << "1 1";

    // A project without sections and nodes, which can therefore be deleted.
    const QString project = QStringLiteral(
            "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p', 'P', 'PRO');"
            "INSERT INTO PROJHIST(H_PK, H_Project_FK, H_Type) VALUES ('h', 'p', 'MEM');"
            "INSERT INTO PROJECTPX(PPX_PK, PPX_Project_FK, PPX_Type) VALUES ('x', 'p', 'CLI');");
    QTest::newRow("project takes its history and links")
            << project << "DELETE FROM PROJECT WHERE PRJ_PK = 'p';" << true
            << "SELECT (SELECT count(*) FROM PROJHIST) + (SELECT count(*) FROM PROJECTPX);"
            << "0";

    // A geometry object with a tie and a point, and next to it a geographic area with one asset
    // row. The two rows below delete one parent each.
    const QString geometry = QStringLiteral(
            "INSERT INTO GEOOBJ(GO_PK, GO_Type) VALUES ('g', 'LIN');"
            "INSERT INTO GEOOBJX(GOX_PK, GOX_GeoObject_FK, GOX_Record_REF) VALUES ('gx', 'g', "
            "'s');"
            "INSERT INTO POINT(POINT_PK, POINT_GeoObject_FK, POINT_Type) VALUES ('pt', 'g', 'P');"
            "INSERT INTO GEOAREA(GEA_PK) VALUES ('ga');"
            "INSERT INTO GEOAREAASSET(GEAA_PK, GEAA_GeoArea_REF) VALUES ('gaa', 'ga');");
    // Two actions on one delete: the GEOOBJX row is removed, while the point stays with its
    // reference set to NULL.
    QTest::newRow("geometry object takes its ties and frees its points")
            << geometry << "DELETE FROM GEOOBJ WHERE GO_PK = 'g';" << true
            << "SELECT (SELECT count(*) FROM GEOOBJX) || ' ' || (SELECT count(*) FROM POINT "
               "WHERE POINT_GeoObject_FK IS NULL);"
            << "0 1";
    // The column is named _REF but acts as a foreign key here: the asset row stays and its
    // reference becomes NULL.
    QTest::newRow("geographic area frees its assets")
            << geometry << "DELETE FROM GEOAREA WHERE GEA_PK = 'ga';" << true
            << "SELECT count(*) FROM GEOAREAASSET WHERE GEAA_GeoArea_REF IS NULL;"
            << "1";

    // A job with a variant and its position, the job's other rows, and the reports and
    // invoices with their positions, costs and status entries.
    const QString job = QStringLiteral(
            "INSERT INTO JOB(JOB_PK, JOB_Key, JOB_Type) VALUES ('j', 'J', 'TVI');"
            "INSERT INTO JOBVAR(JV_PK, JV_Job_FK, JV_Type) VALUES ('v', 'j', 'V');"
            "INSERT INTO JOBPOS(POS_PK, POS_Job_FK, POS_JobVariant_FK, POS_Type) VALUES ('vp', "
            "'j', 'v', 'T');"
            "INSERT INTO JOBPOSMM(OMM_PK, OMM_JobPos_FK, OMM_Type, OMM_FileName) VALUES ('pm', "
            "'vp', 'PI1', 'f.jpg');"
            "INSERT INTO JOBPOSATTR(PA_PK, PA_JobPosition_FK, PA_Type, PA_Text) VALUES ('pa', "
            "'vp', 'T', 't');"
            "INSERT INTO JOBPOSEXT(PE_PK, PE_JobPosition_FK, PE_Type, PE_Text) VALUES ('pe', "
            "'vp', 'T', 't');"
            "INSERT INTO JOBPOSSTAT(JPS_PK, JPS_JobPosition_FK, JPS_Status) VALUES ('ps', 'vp', "
            "'S');"
            "INSERT INTO JOBPOSCOST(COST_PK, COST_JobPos_FK, COST_Type, COST_Text1) VALUES "
            "('pc', 'vp', 'T', 't');"
            "INSERT INTO JOBPROX(JPPX_PK, JPPX_Job_FK) VALUES ('jpp', 'j');"
            "INSERT INTO JOBGPX(JGPX_PK, JGPX_Job_FK) VALUES ('jg', 'j');"
            "INSERT INTO JOBOBJX(JOX_PK, JOX_Type, JOX_Job_REF) VALUES ('jo', 'SEC', 'j');"
            "INSERT INTO JOBHIST(H_PK, H_Job_FK, H_Type) VALUES ('jh', 'j', 'MEM');"
            "INSERT INTO JOBREPORT(JR_PK, JR_Job_FK, JR_Type) VALUES ('r', 'j', 'R');"
            "INSERT INTO JOBREPPOS(POS_PK, POS_JobReport_FK, POS_Type) VALUES ('rp', 'r', 'T');"
            "INSERT INTO JOBREPCOST(COST_PK, COST_JobRepPos_FK, COST_Type, COST_Text1) VALUES "
            "('rc', 'rp', 'T', 't');"
            "INSERT INTO JOBREPSTAT(JRS_PK, JRS_JobRepPos_FK, JRS_Status) VALUES ('rs', 'rp', "
            "'S');"
            "INSERT INTO JOBINVOICE(JI_PK, JI_Job_FK, JI_InvoiceTo_REF, JI_Type) VALUES ('in', "
            "'j', 'c', 'I');"
            "INSERT INTO JOBINVPOS(POS_PK, POS_JobInvoice_FK, POS_Type) VALUES ('ip', 'in', "
            "'T');"
            "INSERT INTO JOBINVCOST(COST_PK, COST_JobInvPos_FK, COST_Type, COST_Text1) VALUES "
            "('ic', 'ip', 'T', 't');"
            "INSERT INTO GEOAREA(GEA_PK, GEA_Job_REF) VALUES ('ga', 'j');");
    // Position 'vp' is the only one in the job setup, so this sum covers it and its rows in the
    // five tables below JOBPOS.
    const QString rowsOfVariant = QStringLiteral(
            "SELECT (SELECT count(*) FROM JOBPOS) + (SELECT count(*) FROM JOBPOSMM) + "
            "(SELECT count(*) FROM JOBPOSATTR) + (SELECT count(*) FROM JOBPOSEXT) + "
            "(SELECT count(*) FROM JOBPOSSTAT) + (SELECT count(*) FROM JOBPOSCOST);");
    const QString rowsOfReport = QStringLiteral(
            "SELECT (SELECT count(*) FROM JOBREPPOS) + (SELECT count(*) FROM JOBREPCOST) + "
            "(SELECT count(*) FROM JOBREPSTAT);");
    const QString rowsOfInvoice = QStringLiteral(
            "SELECT (SELECT count(*) FROM JOBINVPOS) + (SELECT count(*) FROM JOBINVCOST);");
    // The variant reaches the media, attributes, extensions, statuses and costs only by way of the
    // position, so this is a cascade over two levels.
    QTest::newRow("variant takes its positions")
            << job << "DELETE FROM JOBVAR WHERE JV_PK = 'v';" << true << rowsOfVariant << "0";
    // Report 'r' has one position with a cost and a status row, all of which must go.
    QTest::newRow("report takes its positions")
            << job << "DELETE FROM JOBREPORT WHERE JR_PK = 'r';" << true << rowsOfReport << "0";
    QTest::newRow("invoice takes its positions")
            << job << "DELETE FROM JOBINVOICE WHERE JI_PK = 'in';" << true << rowsOfInvoice << "0";
    // The variant's positions go with the variant, so they do not hold the job.
    QTest::newRow("job takes what hangs on it")
            << tree + job.mid(job.indexOf(QLatin1String("INSERT INTO JOBVAR")))
            << "DELETE FROM JOB WHERE JOB_PK = 'j';" << true
            << "SELECT (SELECT count(*) FROM JOBVAR) + (SELECT count(*) FROM JOBPROX) + "
               "(SELECT count(*) FROM JOBGPX) + (SELECT count(*) FROM JOBOBJX) + "
               "(SELECT count(*) FROM JOBHIST) + (SELECT count(*) FROM JOBREPORT) + "
               "(SELECT count(*) FROM JOBINVOICE) + (SELECT count(*) FROM JOBPOS) "
               "UNION ALL SELECT count(*) FROM SECINSP WHERE INS_Job_FK IS NULL "
               "UNION ALL SELECT count(*) FROM GEOAREA WHERE GEA_Job_REF IS NULL;"
            << "0\n1\n1";

    // The unique indices: a second row of the same key is refused, keys left NULL are not.
    QTest::newRow("second project key")
            << project
            << "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p2', 'P', 'PRO');" << false
            << "SELECT count(*) FROM PROJECT;"
            << "1";
    // Only the key 'J' clashes with the existing job; the primary key 'j2' is new.
    QTest::newRow("second job key")
            << job << "INSERT INTO JOB(JOB_PK, JOB_Key, JOB_Type) VALUES ('j2', 'J', 'TVI');"
            << false << "SELECT count(*) FROM JOB;"
            << "1";
    // A unique index in SQLite treats NULL values as different from one another, so both jobs are
    // accepted in one INSERT. No setup is needed for it.
    QTest::newRow("jobs without key")
            << QString() << "INSERT INTO JOB(JOB_PK, JOB_Type) VALUES ('j1', 'TVI'), ('j2', 'TVI');"
            << true << "SELECT count(*) FROM JOB WHERE JOB_Key IS NULL;"
            << "2";
    // Meta database rows; the tags begin with "meta".
    const QString people = QStringLiteral(
            "INSERT INTO PARTICIPANT(P_PK, P_Type) VALUES ('p', 'CLI');"
            "INSERT INTO PROPERTY(PROP_PK, PROP_Type, PROP_Name1) VALUES ('pr', 'T', 'House');"
            "INSERT INTO PROPX(PPX_PK, PPX_Property_FK, PPX_Participant_FK, PPX_Type) "
            "VALUES ('px', 'pr', 'p', 'OWN');"
            "INSERT INTO PARTHIST(H_PK, H_Participant_FK, H_Type) VALUES ('h', 'p', 'T');"
            "INSERT INTO PACKER(PAC_PK, PAC_Manufacturer_FK, PAC_Key) VALUES ('pa', 'p', 'K');"
            "INSERT INTO CONTACT(C_PK, C_Participant_FK, C_Type) VALUES ('c', 'p', 'T');"
            "INSERT INTO OPERATOR(OP_PK, OP_Type, OP_Name1) VALUES ('op', 'T', 'Ann');"
            "INSERT INTO EQUIPMENT(EQ_PK, EQ_Key, EQ_Type) VALUES ('eq', 'Van', 'CAM');"
            "INSERT INTO EQOPX(EOX_PK, EOX_Equipment_FK, EOX_Operator_FK, EOX_Type) "
            "VALUES ('eox', 'eq', 'op', 'DRI');"
            "INSERT INTO EQSENS(ES_PK, ES_Equipment_FK, ES_Type) VALUES ('es', 'eq', 'T');"
            "INSERT INTO PITSTD(PS_PK, PS_Key, PS_Description) VALUES ('ps', 'K', 'D');"
            "INSERT INTO EQSPSX(EPX_PK, EPX_Sensor_FK, EPX_Standard_FK, EPX_ObjectType, "
            "EPX_TestType) VALUES ('epx', 'es', 'ps', 'O', 'T');"
            "INSERT INTO INTERFACE(INT_PK, INT_Key, INT_Type) VALUES ('in', 'K', 'T');"
            "INSERT INTO EQINTX(EIX_PK, EIX_Equipment_FK, EIX_Interface_FK) VALUES ('eix', 'eq', "
            "'in');"
            "INSERT INTO WORKGROUP(WG_PK, WG_Key, WG_Type) VALUES ('wg', 'K', 'T');"
            "INSERT INTO WGEQX(WGEQX_PK, WGEQX_WorkGroup_FK, WGEQX_Equipment_FK) "
            "VALUES ('wge', 'wg', 'eq');"
            "INSERT INTO WGOPX(WGOPX_PK, WGOPX_WorkGroup_FK, WGOPX_Operator_FK) "
            "VALUES ('wgo', 'wg', 'op');");
    // Link, history and packer rows go with the participant. The contact stays even though it
    // named the participant, and the property was only tied to it through PROPX.
    QTest::newRow("meta participant cascades, contact stays")
            << people << "DELETE FROM PARTICIPANT WHERE P_PK = 'p';" << true
            << "SELECT (SELECT count(*) FROM PROPX) || ' ' || (SELECT count(*) FROM PARTHIST) || "
               "' ' || (SELECT count(*) FROM PACKER) || ' ' || (SELECT count(*) FROM CONTACT) || "
               "' ' || (SELECT count(*) FROM PROPERTY);"
            << "0 0 0 1 1";
    // EQSPSX is reached through the sensor row in EQSENS, the other four directly. The last four
    // digits show that the partners at the far end of the links stay: the work group's operator
    // link, the operator, the standard and the interface.
    QTest::newRow("meta equipment cascades")
            << people << "DELETE FROM EQUIPMENT WHERE EQ_PK = 'eq';" << true
            << "SELECT (SELECT count(*) FROM EQOPX) || ' ' || (SELECT count(*) FROM EQSENS) || "
               "' ' || (SELECT count(*) FROM EQSPSX) || ' ' || (SELECT count(*) FROM EQINTX) || "
               "' ' || (SELECT count(*) FROM WGEQX) || ' ' || (SELECT count(*) FROM WGOPX) || "
               "' ' || (SELECT count(*) FROM OPERATOR) || ' ' || (SELECT count(*) FROM PITSTD) || "
               "' ' || (SELECT count(*) FROM INTERFACE);"
            << "0 0 0 0 0 1 1 1 1";

    // Group 'g1' belongs to the rehabilitation, 'g2' to none. The REATX row names a method 'm'
    // that is never inserted, so the setup relies on RAX_Method_FK not being enforced.
    const QString rehab = QStringLiteral(
            "INSERT INTO REHABILITATION(REHA_PK, REHA_Country, REHA_Language, REHA_BaseType, "
            "REHA_Version, REHA_Created, REHA_Updated) VALUES ('r', 'CH', 'de', 'B', '1', "
            "'2024-01-01', '2024-01-01');"
            "INSERT INTO REHABATTR(RA_PK, RA_Rehab_FK, RA_TypeFlag, RA_Type, RA_Code, "
            "RA_Description) VALUES ('ra', 'r', 1, 'T', 'C', 'D');"
            "INSERT INTO REATX(RAX_PK, RAX_Method_FK, RAX_Attribute_FK) VALUES ('rax', 'm', "
            "'ra');"
            "INSERT INTO METHODGROUP(MG_PK, MG_Rehab_FK, MG_Type, MG_Text1) VALUES ('g1', 'r', "
            "'T', 'One');"
            "INSERT INTO METHODGROUP(MG_PK, MG_Rehab_FK, MG_Type, MG_Text1) VALUES ('g2', NULL, "
            "'T', 'Two');");
    // Four counts in a fixed order: rehabilitations, attributes, REATX rows and method groups.
    const QString rehabRows = QStringLiteral(
            "SELECT (SELECT count(*) FROM REHABILITATION) || ' ' || (SELECT count(*) FROM "
            "REHABATTR) || ' ' || (SELECT count(*) FROM REATX) || ' ' || (SELECT count(*) FROM "
            "METHODGROUP);");
    // Makes g1 a child of g2. This one row is what turns the deletes below into refusals.
    const QString nesting =
            QStringLiteral("INSERT INTO MGMGX(MMX_PK, MMX_Parent_FK, MMX_Child_FK) VALUES ('x', "
                           "'g2', 'g1');");
    // The attribute goes and takes its REATX row along. Of the two groups g1 goes and g2, which
    // has no rehabilitation, is the one that remains.
    QTest::newRow("meta rehabilitation cascades")
            << rehab << "DELETE FROM REHABILITATION WHERE REHA_PK = 'r';" << true << rehabRows
            << "0 0 0 1";
    // The cascade would delete g1, but the MGMGX row still refers to it. SQLite then undoes the
    // whole statement, so the attribute and the REATX row are back as well: "1 1 1 2".
    QTest::newRow("meta rehabilitation kept by a nested group")
            << rehab + nesting << "DELETE FROM REHABILITATION WHERE REHA_PK = 'r';" << false
            << rehabRows << "1 1 1 2";
    // This row and the next delete the two ends of the same link, which shows that both of its
    // references block.
    QTest::newRow("meta method group kept as child")
            << rehab + nesting << "DELETE FROM METHODGROUP WHERE MG_PK = 'g1';" << false
            << "SELECT count(*) FROM METHODGROUP;"
            << "2";
    QTest::newRow("meta method group kept as parent")
            << rehab + nesting << "DELETE FROM METHODGROUP WHERE MG_PK = 'g2';" << false
            << "SELECT count(*) FROM METHODGROUP;"
            << "2";
}

void TestSchema::constraintRules()
{
    QFETCH(QString, setup);
    QFETCH(QString, change);
    QFETCH(bool, succeeds);
    QFETCH(QString, check);

    // Each row works on a file of its own, so no row sees what another one inserted or deleted.
    const QString path =
            m_dir.filePath(QStringLiteral("rules-%1.db3").arg(QTest::currentDataTag()));
    const bool meta = QByteArray(QTest::currentDataTag()).startsWith("meta");
    // QFile::copy() does not overwrite, so a tag used twice would fail here.
    QVERIFY(QFile::copy(meta ? m_metaDb : m_projectDb, path));
    bool ok = false;
    // SQLite starts with foreign keys switched off and keeps the setting per connection, not in
    // the file. It has to stand before the statements of each run, or the cascades and refusals
    // would not take place.
    runSqlite3(path, QStringLiteral("PRAGMA foreign_keys = ON;") + setup, &ok);
    // A setup that fails must stop the test here; otherwise a change expected to be refused might
    // fail for an unrelated reason and still pass.
    QVERIFY(ok);
    runSqlite3(path, QStringLiteral("PRAGMA foreign_keys = ON;") + change, &ok);
    QCOMPARE(ok, succeeds);
    QTEST(runSqlite3(path, check), "expected");
}

// SQLite derives just an affinity from a type like TEXT(n) and does not enforce the n. This keeps
// that on record for code that might count on the database to cut or refuse long text.
void TestSchema::declaredLengthIsNoLimit()
{
    const QString path = m_dir.filePath(QStringLiteral("length.db3"));
    QVERIFY(QFile::copy(m_projectDb, path));
    // 300 characters go in, and the query below has to find all 300.
    const QString longKey(300, QLatin1Char('k'));
    bool ok = false;
    runSqlite3(path,
               QStringLiteral(
                       "INSERT INTO LOCATION(LOC_PK, LOC_Key, LOC_Type) VALUES ('l', '%1', 'X');")
                       .arg(longKey),
               &ok);
    QVERIFY(ok);
    QCOMPARE(runSqlite3(path, QStringLiteral("SELECT length(LOC_Key) FROM LOCATION;")),
             QStringLiteral("300"));
}

// Reads the expected layout from a text file. A "table " line opens a table, lines starting with
// "index " or "unique " are its indices, and any other line is a column definition; empty lines
// and lines starting with # are skipped.
void TestSchema::sectionAndNodeTables_data()
{
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QStringList>("indices");

    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/sectionnodetables.txt"));
    // Text mode turns CR LF into LF, so a file saved with either line end splits the same way.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString table;
    QStringList definitions;
    QStringList indices;
    // Emits the table gathered so far and starts afresh. The name is empty only before the first
    // "table " line, where there is nothing to emit yet.
    const auto addTable = [&] {
        if (!table.isEmpty())
            QTest::newRow(qPrintable(table)) << definitions << indices;
        definitions.clear();
        indices.clear();
    };
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("table "))) {
            // Must run before table is assigned, because the lists gathered so far belong to the
            // previous name.
            addTable();
            // Cuts the six characters of "table ", so that "table SECOBS" gives "SECOBS".
            table = line.mid(6);
        } else if (line.startsWith(QLatin1String("index "))
                   || line.startsWith(QLatin1String("unique "))) {
            // The leading word stays in the text, since the query in the test writes "unique " or
            // "index " in front as well.
            indices.append(line);
        } else {
            definitions.append(line);
        }
    }
    // No further "table " line follows the last table, so it is emitted here.
    addTable();
}

// Every column as the created database declares it: order, type, key, null, reference and its
// delete action, and no default; then the table's own indices with their columns in order. The
// column list of the table names the same columns in the same order.
void TestSchema::sectionAndNodeTables()
{
    QFETCH(QStringList, definitions);
    QFETCH(QStringList, indices);
    // The tag is the table name; the data has no separate column for it.
    const QString table = QString::fromLatin1(QTest::currentDataTag());

    // Writes each column the way the data file does, for example with the tail " REFERENCES
    // SECINSP(INS_PK) ON DELETE CASCADE". Joining text with NULL gives NULL in SQL, so each
    // optional part is wrapped in coalesce. NO ACTION is left out because it is also reported
    // where no action was written.
    const QString columnSql = QStringLiteral(
            "SELECT c.name || ' ' || c.type || CASE WHEN c.pk THEN ' PRIMARY KEY' "
            "WHEN c.\"notnull\" THEN ' NOT NULL' ELSE '' END || coalesce((SELECT ' REFERENCES ' "
            "|| f.\"table\" || '(' || f.\"to\" || ')' || CASE f.on_delete WHEN 'NO ACTION' THEN '' "
            "ELSE ' ON DELETE ' || f.on_delete END FROM pragma_foreign_key_list('%1') f "
            "WHERE f.\"from\" = c.name), '') || coalesce(' DEFAULT ' || c.dflt_value, '') "
            "FROM pragma_table_info('%1') c ORDER BY c.cid;");
    QCOMPARE(runSqlite3(m_projectDb, columnSql.arg(table)).split(QLatin1Char('\n')), definitions);
    // The subquery above yields only one reference per column. Comparing the totals catches a
    // second foreign key on the same column, which would not show in the text.
    QCOMPARE(runSqlite3(m_projectDb,
                        QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('%1');")
                                .arg(table))
                     .toInt(),
             definitions.filter(QLatin1String(" REFERENCES ")).size());

    // origin 'c' selects the indices made by CREATE INDEX and leaves out those SQLite adds for a
    // primary key. The inner select sorts by seqno so that group_concat joins the columns in index
    // order.
    const QString indexSql = QStringLiteral(
            "SELECT CASE WHEN l.\"unique\" THEN 'unique ' ELSE 'index ' END || l.name || ' (' || "
            "(SELECT group_concat(name, ', ') FROM (SELECT i.name FROM pragma_index_info(l.name) i "
            "ORDER BY i.seqno)) || ')' FROM pragma_index_list('%1') l WHERE l.origin = 'c';");
    // A table without indices gives empty output, which would split into one empty entry; skipping
    // empty parts gives an empty list instead.
    QStringList actualIndices = runSqlite3(m_projectDb, indexSql.arg(table))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order in which indices are listed carries no meaning, so both sides are sorted before
    // the comparison.
    actualIndices.sort();
    indices.sort();
    QCOMPARE(actualIndices, indices);

    QStringList names;
    // The name is the first word of a definition. qAsConst keeps the loop from detaching the
    // shared list.
    for (const QString &definition : qAsConst(definitions))
        names.append(definition.section(QLatin1Char(' '), 0, 0));
    QStringList list;
    // If s_tables has no such table, list stays empty and the comparison below fails.
    for (const TableRow &row : s_tables) {
        if (table == QLatin1String(row.table))
            list = row.columnList();
    }
    QCOMPARE(list, names);
}

// An inspection takes its observations with their media, its statistics and its measurements
// with their points; the section and the rest of the tree stay.
void TestSchema::sectionInspectionDeletion()
{
    const QString path = m_dir.filePath(QStringLiteral("inspection-deletion.db3"));
    // The copy takes the inserts and the delete, so the database shared by the other tests stays
    // empty.
    QVERIFY(QFile::copy(m_projectDb, path));
    bool ok = false;
    runSqlite3(path,
               QStringLiteral(
                       "PRAGMA foreign_keys = ON;"
                       "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p', 'P', 'PRO');"
                       "INSERT INTO SECTION(OBJ_PK, OBJ_Project_FK, OBJ_Type) VALUES ('s', 'p', "
                       "'SEC');"
                       "INSERT INTO SECINSP(INS_PK, INS_Section_FK, INS_Type) VALUES ('i', 's', "
                       "'TVI'), ('k', 's', 'TVI');"
                       "INSERT INTO SECOBS(OBS_PK, OBS_Inspection_FK) VALUES ('o', 'i'), ('ko', "
                       "'k');"
                       "INSERT INTO SECOBSMM(OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName) "
                       "VALUES ('m', 'o', 'PI1', 'f.jpg'), ('km', 'ko', 'CLI', 'f.mp4');"
                       "INSERT INTO SECSTAT(STA_PK, STA_Inspection_FK, STA_Type) VALUES ('st', "
                       "'i', 'T');"
                       "INSERT INTO SECMES(MES_PK, MES_Inspection_FK, MES_Type) VALUES ('me', "
                       "'i', 'INC');"
                       "INSERT INTO SECMP(MP_PK, MP_Measurement_FK) VALUES ('mp', 'me');"
                       "DELETE FROM SECINSP WHERE INS_PK = 'i';"),
               &ok);
    QVERIFY(ok);
    // Names the survivors rather than just counting them: "k ko km", no statistics, measurements
    // or points, and one section. group_concat over an empty table is NULL and would turn the
    // whole line into NULL, so a delete that went too far shows as well.
    QCOMPARE(runSqlite3(path, QStringLiteral(
                                      "SELECT (SELECT group_concat(INS_PK) FROM SECINSP) || ' ' || "
                                      "(SELECT group_concat(OBS_PK) FROM SECOBS) || ' ' || "
                                      "(SELECT group_concat(OMM_PK) FROM SECOBSMM) || ' ' || "
                                      "(SELECT count(*) FROM SECSTAT) || ' ' || "
                                      "(SELECT count(*) FROM SECMES) || ' ' || "
                                      "(SELECT count(*) FROM SECMP) || ' ' || "
                                      "(SELECT count(*) FROM SECTION);")),
             QStringLiteral("k ko km 0 0 0 1"));
}

// The ids keep their square brackets and the meanings their inner " : ", just as they stand in the
// script.
void TestSchema::virtualFieldIds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("meaning");

    QTest::newRow("subscription") << "V_JOB_IsSubscription"
                                  << "[COL_ID_IS_SUBSCRIPTION]"
                                  << "Is Subscription? : Invoice Bit 1";
    QTest::newRow("fixation") << "V_JOB_Fixation"
                              << "[COL_ID_FIXATION]"
                              << "Subscription Fixation : Invoice Bit 2";
    QTest::newRow("separate invoice") << "V_JOB_SeparateInvoice"
                                      << "[COL_ID_SEPARATE_INVOICE]"
                                      << "Separate Invoice : Invoice Bit 3";
}

// A virtual field's column id stands between its name and its meaning, as a column's does,
// and no comment carries the quotes of a markup.
void TestSchema::virtualFieldIds()
{
    QFETCH(QString, field);
    QFETCH(QString, id);
    QFETCH(QString, meaning);

    const QString script = CDatabaseFileCreator::projectDatabaseCreationString();
    // The three values are escaped because brackets and question marks have a meaning in a
    // pattern: unescaped, "[COL_ID_FIXATION]" would match one single letter. MultilineOption lets
    // ^ and $ match at each line of the script instead of only at its two ends.
    const QRegularExpression line(QStringLiteral("^-- %1 -> %2 \\.+ : %3$")
                                          .arg(QRegularExpression::escape(field),
                                               QRegularExpression::escape(id),
                                               QRegularExpression::escape(meaning)),
                                  QRegularExpression::MultilineOption);
    QVERIFY2(line.match(script).hasMatch(), qPrintable(field));
    // Covers both scripts in full, whichever field the row is about.
    for (const QString &text : {script, CDatabaseFileCreator::metaDatabaseCreationString()})
        QVERIFY(!text.contains(QLatin1Char('`')));
}

// Reads tab-separated lines. The first field says what the line is: "table" starts a table,
// "index" describes an index, and anything else is a column.
void TestSchema::projectAndJobTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("indices");

    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/projectjobtables.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString table;
    QStringList columns;
    QStringList indices;
    // Closes the table gathered so far. The indices are sorted because the test sorts what it
    // reads from the database in the same way; the columns keep the order of the file.
    const auto addTable = [&]() {
        if (table.isEmpty())
            return;
        indices.sort();
        QTest::newRow(qPrintable(table)) << table << columns << indices;
        columns.clear();
        indices.clear();
    };
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.first() == QLatin1String("table")) {
            addTable();
            table = fields.at(1);
        } else {
            // A column or index line needs its kind and three more fields. An empty last field
            // must still have its tab, or the line counts as too short.
            QCOMPARE(fields.size(), 4);
            // Drops the kind and joins the rest as the queries in the test do, so name, type and
            // constraint become "name|type|constraint".
            columns.append(fields.mid(1).join(QLatin1Char('|')));
            // An index line has the same shape, so it is first added to the columns and then moved
            // over to the indices.
            if (fields.first() == QLatin1String("index"))
                indices.append(columns.takeLast());
        }
    }
    // Emits the last table, which no further "table" line closes.
    addTable();
}

// Each column's place, declared type, null clause and reference with its delete action, and
// each index, in a project database the library creates, against the layout that stored files
// and older units expect.
void TestSchema::projectAndJobTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, indices);

    // All rows share this file: the first one creates it, the others find it there. That works
    // because the test only reads from it.
    const QString path = m_dir.filePath(QStringLiteral("project-job-tables.db3"));
    if (!QFile::exists(path))
        QVERIFY(CDatabaseFileCreator::createProjectDatabase(path));

    // The constraint as the table script declares it, read back from the database.
    const QString columnSql =
            QStringLiteral(
                    "SELECT c.name || '|' || c.type || '|' || trim("
                    "CASE WHEN c.pk THEN 'PRIMARY KEY' WHEN c.\"notnull\" THEN 'NOT NULL' ELSE '' "
                    "END"
                    " || CASE WHEN f.\"table\" IS NULL THEN '' ELSE"
                    " CASE WHEN c.\"notnull\" THEN ', ' ELSE '' END || 'REFERENCES ' || "
                    "f.\"table\" || '('"
                    " || f.\"to\" || ')' || CASE f.on_delete WHEN 'NO ACTION' THEN '' ELSE"
                    " ' ON DELETE ' || f.on_delete END END) "
                    "FROM pragma_table_info('%1') c LEFT JOIN pragma_foreign_key_list('%1') f "
                    "ON f.\"from\" = c.name ORDER BY c.cid;")
                    .arg(table);
    // A required column with a reference reads "name|type|NOT NULL, REFERENCES table(column)" plus
    // its delete action, while one with neither ends in a bare "|". Because the query joins the
    // foreign keys, a column with two references would give two lines and not match.
    QCOMPARE(runSqlite3(path, columnSql).split(QLatin1Char('\n')), columns);

    const QString indexSql =
            QStringLiteral("SELECT i.name || '|' || CASE WHEN i.\"unique\" THEN 'UNIQUE' ELSE "
                           "'INDEX' END || '|'"
                           " || (SELECT group_concat(name, ', ') FROM (SELECT name FROM "
                           "pragma_index_info(i.name)"
                           " ORDER BY seqno)) FROM pragma_index_list('%1') i WHERE i.origin = 'c';")
                    .arg(table);
    const QString indexText = runSqlite3(path, indexSql);
    // Splitting an empty text would give one empty entry, so a table without indices is handled
    // apart.
    QStringList found = indexText.isEmpty() ? QStringList() : indexText.split(QLatin1Char('\n'));
    found.sort();
    QCOMPARE(found, indices);

    // The column list hands out the same names in the same order.
    QStringList names;
    // The name is the part before the first "|".
    for (const QString &column : qAsConst(columns))
        names.append(column.section(QLatin1Char('|'), 0, 0));
    const auto row =
            std::find_if(std::cbegin(s_tables), std::cend(s_tables),
                         [&](const TableRow &r) { return table == QLatin1String(r.table); });
    // Has to come before row is used, since the end iterator points to no element.
    QVERIFY(row != std::cend(s_tables));
    QCOMPARE(row->columnList(), names);
}

void TestSchema::metaDeclarations_data()
{
    QTest::addColumn<QStringList>("expected");

    // One line per column and per index of each meta table.
    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/metadeclarations.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Groups the lines by the table name before the first "|". The order within a table is that of
    // the file, so the file must list the columns by position and then the indices by name, as the
    // test puts them together.
    QMap<QString, QStringList> byTable;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            byTable[line.section(QLatin1Char('|'), 0, 0)].append(line);
    }
    // A table left out of the data file would simply have no row and go untested, so the number of
    // tables is checked here. The 39 is also the meta total in schemaTotals.
    QCOMPARE(byTable.size(), 39);
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

// A meta database as the library creates it: every column in its place with its declared type,
// NOT NULL, primary key and reference with its delete action, and every index over its columns.
void TestSchema::metaDeclarations()
{
    QFETCH(QStringList, expected);
    // Creates the database on the first row only, since creating it again for each of the 39
    // tables would add nothing.
    if (m_libraryMetaDb.isEmpty()) {
        const QString path = m_dir.filePath(QStringLiteral("declarations-meta.db3"));
        QVERIFY(CDatabaseFileCreator::createMetaDatabase(path));
        m_libraryMetaDb = path;
    }
    const QString table = QString::fromLatin1(QTest::currentDataTag());
    // One line per column: table, position from 0, name, type, NOT NULL flag, key position and
    // reference. The first line for EQSENS starts with "EQSENS|0|ES_PK|". The delete action is
    // spelled out here even when it is NO ACTION, unlike in the other two layout tests.
    const QString columns = runSqlite3(
            m_libraryMetaDb,
            QStringLiteral("SELECT '%1|' || c.cid || '|' || c.name || '|' || c.type || '|' || "
                           "c.\"notnull\" || '|' || c.pk || '|' || coalesce(f.\"table\" || '(' || "
                           "f.\"to\" || ') ' || f.on_delete, '') FROM pragma_table_info('%1') c "
                           "LEFT JOIN pragma_foreign_key_list('%1') f ON f.\"from\" = c.name "
                           "ORDER BY c.cid;")
                    .arg(table));
    // The word "index" stands where a column line has its position. The columns are joined by ","
    // without a blank, and sorting by name gives a fixed order to match the file.
    const QString indices = runSqlite3(
            m_libraryMetaDb,
            QStringLiteral("SELECT '%1|index|' || i.name || '|' || i.\"unique\" || '|' || "
                           "(SELECT group_concat(name, ',') FROM (SELECT name FROM "
                           "pragma_index_info(i.name) ORDER BY seqno)) FROM "
                           "pragma_index_list('%1') i WHERE i.origin = 'c' ORDER BY i.name;")
                    .arg(table));
    QStringList actual = columns.split(QLatin1Char('\n'));
    // Without this check a table that has no index would get an extra empty entry and fail.
    if (!indices.isEmpty())
        actual += indices.split(QLatin1Char('\n'));
    QCOMPARE(actual, expected);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The include after
// it brings in the meta-object code for the class, which is needed because Q_OBJECT stands in a
// .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
