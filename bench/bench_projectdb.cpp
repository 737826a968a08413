// Project database: file creation against the sqlite3 tool, row writes and reads
// through the row input and output against one prepared query re-bound in a loop; loading a
// project with its lists against the same SELECTs in the sqlite3 tool; queued write operations.
#include "accessmanagerwait.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"
#include "libprojectdb/operations/cthreadedexecutor.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/databaseloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;

namespace {

// Serves both as the number of sections in the work database and as the number of rows per
// iteration in the insert and read benchmarks. An iteration of 50 ms therefore means 5 µs per row.
constexpr int Rows = 10000;

// Created on first use and removed with its contents at program end. The databases of all
// benchmarks lie in it, which is why each benchmark uses its own file name prefix.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Builds a repeatable key: key("sect", 42) gives "sect-0000-4000-8000-000000000042". The same kind
// and number give the same text each time, so benchmarks can address rows without querying for
// them first, and the padding makes text order equal number order.
QString key(const char *kind, int i)
{
    return QStringLiteral("%1-0000-4000-8000-%2")
            .arg(QLatin1String(kind))
            .arg(i, 12, 10, QLatin1Char('0'));
}

// One project database with a section, an inspection and `Rows` sections to read.
QSqlDatabase workDatabase()
{
    // The first call creates, fills and opens the database; later calls skip that and get the open
    // connection back by its name "work". The connection stays open between benchmarks, so each
    // one has to leave the tables as it found them.
    static bool made = false;
    const QString path = folder().filePath(QStringLiteral("work.db3"));
    if (!made) {
        made = true;
        CDatabaseFileCreator::createProjectDatabase(path);
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("work"));
        db.setDatabaseName(path);
        db.open();
        DatabaseLoader::setupDatabasePragmas(db);
        QSqlQuery q(db);
        // One transaction around the 10,000 inserts avoids a commit per row, which would make the
        // preparation slow.
        db.transaction();
        q.exec(QStringLiteral(
                "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p', 'P', 'PRO')"));
        q.prepare(QStringLiteral("INSERT INTO SECTION(OBJ_PK, OBJ_Project_FK, OBJ_Key, OBJ_Type, "
                                 "OBJ_Length, OBJ_Memo) VALUES (?, 'p', ?, 'SEC', 12.5, 'memo')"));
        for (int i = 0; i < Rows; ++i) {
            // Positional values are bound in the order of the question marks. Each exec() starts
            // the binding afresh, so the next pass can call addBindValue again on the same
            // prepared statement.
            q.addBindValue(key("sect", i));
            q.addBindValue(QStringLiteral("S%1").arg(i));
            q.exec();
        }
        // Inspection 'i' hangs on section 0 and is the parent that observation() names in its
        // foreign key, so it has to exist before the insert benchmarks run.
        q.exec(QStringLiteral("INSERT INTO SECINSP(INS_PK, INS_Section_FK, INS_Type) "
                              "VALUES ('i', '%1', 'TVI')")
                       .arg(key("sect", 0)));
        db.commit();
    }
    return QSqlDatabase::database(QStringLiteral("work"));
}

// Both insert benchmarks take their rows from here and so write identical data. Key, distance and
// sort order follow from i: i = 4 gives a distance of 5.0 and sort order 4. The other values are
// the same in each row.
CDatabaseIO::ValueHash observation(int i)
{
    return {{SECOBS_PK_COLUMN, key("obse", i)},
            {SECOBS_INSPECTION_FK_COLUMN, QStringLiteral("i")},
            {SECOBS_OPCODE_COLUMN, QStringLiteral("BAB")},
            {SECOBS_OBSERVATION_COLUMN, QStringLiteral("Crack, longitudinal")},
            {SECOBS_DISTANCE_COLUMN, 1.25 * i},
            {SECOBS_SORTORDER_COLUMN, i},
            {SECOBS_CLOCKPOS1_COLUMN, 3},
            {SECOBS_MEMO_COLUMN, QStringLiteral("remark")},
            {SECOBS_TIMESTAMP_COLUMN, QStringLiteral("2024-03-05 14:07:09.042")}};
}

void BM_CreateDatabases_Library(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        const QString project = folder().filePath(QStringLiteral("lib-p%1.db3").arg(n));
        // The counter goes up only after the second name is built, so both files of a pair carry
        // the same number: lib-p0 and lib-m0, then lib-p1 and lib-m1.
        const QString meta = folder().filePath(QStringLiteral("lib-m%1.db3").arg(n++));
        if (!CDatabaseFileCreator::createDatabases(project, meta))
            state.SkipWithError("creation failed");
        // Deleting the files is kept out of the measurement.
        state.PauseTiming();
        QFile::remove(project);
        QFile::remove(meta);
        state.ResumeTiming();
    }
}

void BM_CreateDatabases_Sqlite3Tool(benchmark::State &state)
{
    // The scripts come from the library's own creation strings and are converted once before the
    // loop, so building the text is not timed. Each iteration starts two processes, one per
    // database, and their start-up is part of the result.
    const QByteArray project = (CDatabaseFileCreator::projectDatabaseCreationString()
                                + CDatabaseFileCreator::projectDatabaseIndicesCreationString())
                                       .toUtf8();
    const QByteArray meta = (CDatabaseFileCreator::metaDatabaseCreationString()
                             + CDatabaseFileCreator::metaDatabaseIndicesCreationString())
                                    .toUtf8();
    int n = 0;
    for (auto _ : state) {
        // The pairs hold pointers to the two scripts, so the loop does not copy them.
        for (const auto &[name, script] :
             {std::pair{"tool-p", &project}, std::pair{"tool-m", &meta}}) {
            const QString path =
                    folder().filePath(QStringLiteral("%1%2.db3").arg(QLatin1String(name)).arg(n));
            QProcess tool;
            tool.start(QStringLiteral("sqlite3"), {path});
            tool.write(*script);
            // sqlite3 reads statements from standard input until it ends. Without closing the
            // channel the tool would keep waiting for more, and waitForFinished() would run into
            // its default limit of 30 s.
            tool.closeWriteChannel();
            tool.waitForFinished();
            if (tool.exitCode() != 0)
                state.SkipWithError("sqlite3 failed");
            state.PauseTiming();
            QFile::remove(path);
            state.ResumeTiming();
        }
        ++n;
    }
}

// The same scripts inside one transaction, as the library runs them.
void BM_CreateDatabases_Sqlite3ToolOneTransaction(benchmark::State &state)
{
    // This works as long as the scripts open no transaction themselves, since SQLite refuses a
    // BEGIN inside another one. The line break before COMMIT separates it from the last line of
    // the script, even if that line ended in a comment.
    const QByteArray project = "BEGIN;\n"
                               + (CDatabaseFileCreator::projectDatabaseCreationString()
                                  + CDatabaseFileCreator::projectDatabaseIndicesCreationString())
                                         .toUtf8()
                               + "\nCOMMIT;\n";
    const QByteArray meta = "BEGIN;\n"
                            + (CDatabaseFileCreator::metaDatabaseCreationString()
                               + CDatabaseFileCreator::metaDatabaseIndicesCreationString())
                                      .toUtf8()
                            + "\nCOMMIT;\n";
    int n = 0;
    for (auto _ : state) {
        for (const auto &[name, script] :
             {std::pair{"txn-p", &project}, std::pair{"txn-m", &meta}}) {
            const QString path =
                    folder().filePath(QStringLiteral("%1%2.db3").arg(QLatin1String(name)).arg(n));
            QProcess tool;
            tool.start(QStringLiteral("sqlite3"), {path});
            tool.write(*script);
            tool.closeWriteChannel();
            tool.waitForFinished();
            if (tool.exitCode() != 0)
                state.SkipWithError("sqlite3 failed");
            state.PauseTiming();
            QFile::remove(path);
            state.ResumeTiming();
        }
        ++n;
    }
}

void BM_InsertObservations_RowIO(benchmark::State &state)
{
    // The table descriptors are set up before the first row is written and released after the
    // loop, so neither step is timed.
    CTableDescriptors::initialize();
    QSqlDatabase db = workDatabase();
    for (auto _ : state) {
        // One open transaction spans all rows of an iteration, so the time covers the inserts
        // without a commit.
        db.transaction();
        for (int i = 0; i < Rows; ++i) {
            if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecObs, observation(i), db))
                state.SkipWithError("insert failed");
        }
        state.PauseTiming();
        // The rollback takes the rows out again. The next iteration inserts the keys 0 to 9999
        // once more and would otherwise meet its own earlier rows;
        // BM_InsertObservations_PreparedQuery uses the same keys in the same table.
        db.rollback();
        state.ResumeTiming();
    }
    CTableDescriptors::finalize();
}

void BM_InsertObservations_PreparedQuery(benchmark::State &state)
{
    QSqlDatabase db = workDatabase();
    const CDatabaseIO::ValueHash first = observation(0);
    QStringList columns;
    QStringList marks;
    // Column names and question marks are collected in one pass over the first row. The order in
    // which the hash yields its keys does not matter, because the list is fixed here and each row
    // is later read by column name in that order.
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        columns.append(it.key());
        marks.append(QStringLiteral("?"));
    }
    for (auto _ : state) {
        db.transaction();
        QSqlQuery query(db);
        // Prepared once per iteration and re-bound for each row, so the cost of parsing the
        // statement is spread over 10,000 inserts.
        query.prepare(
                QStringLiteral("INSERT INTO SECOBS(%1) VALUES (%2);")
                        .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        for (int i = 0; i < Rows; ++i) {
            // The row hash is built inside the timing here as well, as in
            // BM_InsertObservations_RowIO, so that both carry the same cost for making the data.
            const CDatabaseIO::ValueHash row = observation(i);
            for (const QString &column : columns)
                query.addBindValue(row.value(column));
            if (!query.exec())
                state.SkipWithError("insert failed");
        }
        state.PauseTiming();
        db.rollback();
        state.ResumeTiming();
    }
}

void BM_ReadSections_RowIO(benchmark::State &state)
{
    CTableDescriptors::initialize();
    QSqlDatabase db = workDatabase();
    // One hash is reused for all reads; what is timed is filling it, and nothing looks at the
    // contents afterwards.
    CDatabaseIO::ValueHash values;
    for (auto _ : state) {
        for (int i = 0; i < Rows; ++i) {
            if (!CDatabaseIO::readObjectDataFromDatabase(DBTableTypeSection, key("sect", i), values,
                                                         db))
                state.SkipWithError("read failed");
        }
    }
    CTableDescriptors::finalize();
}

void BM_ReadSections_PreparedQuery(benchmark::State &state)
{
    QSqlDatabase db = workDatabase();
    CDatabaseIO::ValueHash values;
    for (auto _ : state) {
        QSqlQuery query(db);
        // Forward-only reading spares Qt from caching rows for moving backwards; each query here
        // is read with a single next().
        query.setForwardOnly(true);
        query.prepare(CDatabaseIO::objectContentQueryStringFromTable(DBTableTypeSection));
        for (int i = 0; i < Rows; ++i) {
            query.addBindValue(key("sect", i));
            // After exec() the query stands before the first record, so next() is needed to reach
            // the row. A key without a row counts as an error too.
            if (!query.exec() || !query.next())
                state.SkipWithError("read failed");
            // Turning the record into a value hash belongs to the measurement, because the row
            // input delivers its result in that form as well.
            values = CDatabaseIO::valuesFromContentRecord(query.record());
        }
    }
}

// With 20 observations for each of the 1,000 sections the project holds 20,000 observation rows.
// The list check and the tool's output check both depend on these numbers.
constexpr int Sections = 1000;
constexpr int ObservationsPerSection = 20;

// A project folder with 1,000 sections, one inspection each and 20 observations per inspection.
QString largeProject()
{
    // A non-empty path marks the project as built, so it is made once and then shared by the load
    // and write benchmarks. Changes made by a write benchmark stay in the files for those that run
    // later.
    static QString folderPath;
    if (!folderPath.isEmpty())
        return folderPath;
    // The trailing slash is needed: callers append "DB/Large.db3" directly to the returned path.
    folderPath = folder().filePath(QStringLiteral("Large/"));
    QDir().mkpath(folderPath + QStringLiteral("DB"));
    const QString database = folderPath + QStringLiteral("DB/Large.db3");
    const QString meta = folderPath + QStringLiteral("DB/Large_Meta.db3");
    CDatabaseFileCreator::createDatabases(database, meta);
    {
        // The connection and its queries live in their own block. removeDatabase() below expects
        // that no QSqlDatabase or query object still uses the connection; otherwise Qt warns and
        // the queries stop working.
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("large"));
        db.setDatabaseName(database);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO USRVER (VER_PK, VER_Version) VALUES ('u', '1.0.0.70')"));
        // PRJ_MetaDatabase names the second file without its folder and extension: 'Large_Meta'
        // stands for DB/Large_Meta.db3.
        q.exec(QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type, PRJ_MetaDatabase, "
                              "PRJ_MetaDatabaseType) VALUES ('p', 'Large', 'STD', 'Large_Meta', "
                              "'SQLITE')"));
        QSqlQuery section(db);
        section.prepare(QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                                       "OBJ_Key, OBJ_SortOrder) VALUES (?, 'p', 'SEC', ?, ?)"));
        QSqlQuery inspection(db);
        inspection.prepare(QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                                          "INS_SortOrder) VALUES (?, ?, 'TVI', 1)"));
        QSqlQuery observation(db);
        observation.prepare(QStringLiteral(
                "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
                "OBS_Distance, OBS_SortOrder) VALUES (?, ?, 'BAB', 'Crack', ?, ?)"));
        // Parents come before children: the section, then its inspection, then the observations,
        // so each foreign key refers to a row that is already there.
        for (int i = 0; i < Sections; ++i) {
            section.addBindValue(key("sect", i));
            section.addBindValue(QStringLiteral("S%1").arg(i));
            section.addBindValue(i);
            section.exec();
            inspection.addBindValue(key("insp", i));
            inspection.addBindValue(key("sect", i));
            inspection.exec();
            for (int o = 0; o < ObservationsPerSection; ++o) {
                // The observation number runs on across sections and so stays unique: section 3,
                // observation 5 gives 3 * 20 + 5 = 65.
                observation.addBindValue(key("obse", i * ObservationsPerSection + o));
                observation.addBindValue(key("insp", i));
                observation.addBindValue(o * 1.5);
                observation.addBindValue(o);
                observation.exec();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("large"));
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("largemeta"));
        db.setDatabaseName(meta);
        db.open();
        QSqlQuery(db).exec(QStringLiteral(
                "INSERT INTO METAVER (VER_PK, VER_Version) VALUES ('m', '1.0.0.70')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("largemeta"));
    // Written last, when both databases are filled and their connections closed.
    writeProjectFile(folderPath, QStringLiteral("Large"));
    return folderPath;
}

// The project loads, its sections are listed, and one section's observations are listed through
// its inspection; the project is unloaded outside the timing.
void BM_LoadProjectAndListObservations_Library(benchmark::State &state)
{
    // Building the project happens here, ahead of the loop, and is not timed. The library has to
    // be initialized before its access manager is fetched.
    const QString projectFolder = largeProject();
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    for (auto _ : state) {
        const auto project = loadAndWait(manager, projectFolder);
        if (!project) {
            state.SkipWithError("load failed");
            // Leaving the loop, instead of returning, lets finalize() below still run after a
            // failed load.
            break;
        }
        const CDomainObjectListPointer sections =
                project->requestObjectList(ObjectListTypeSections);
        // Takes the section at index 500, from the middle of the list. The sqlite3 counterpart
        // addresses the same one by its key.
        const CDomainObjectPointer section = sections->at(Sections / 2);
        const CDomainObjectPointer inspection =
                section->requestObjectList(ObjectListTypePipeInspections)->first();
        const CDomainObjectListPointer observations =
                inspection->requestObjectList(ObjectListTypePipeObservations);
        // The sizes prove that the lists were really filled: 1,000 sections and 20 observations.
        if (sections->size() != Sections || observations->size() != ObservationsPerSection)
            state.SkipWithError("wrong lists");
        state.PauseTiming();
        manager.unloadProject(project);
        // The next iteration loads the same folder again, so the end of the unload is awaited
        // first.
        waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
        state.ResumeTiming();
    }
    CDatabaseLibrary::finalize();
}

// The statements the load runs, in one sqlite3 process: version and project rows, meta version
// row, the section list, one section's inspections and their observations.
void BM_LoadProjectAndListObservations_Sqlite3Tool(benchmark::State &state)
{
    const QString projectFolder = largeProject();
    const QString section = key("sect", Sections / 2);
    const QString inspection = key("insp", Sections / 2);
    // ATTACH makes the meta database visible under the name meta, so one process can query both
    // files. The three-argument arg() replaces all markers in one pass, so a percent sign in the
    // folder path is not taken for a marker.
    const QByteArray script =
            QStringLiteral(
                    "ATTACH '%1DB/Large_Meta.db3' AS meta;\n"
                    "SELECT VER_PK FROM USRVER LIMIT 1;\n"
                    "SELECT PRJ_PK, PRJ_MetaDatabase, PRJ_MetaDatabaseType FROM PROJECT LIMIT 1;\n"
                    "SELECT VER_Version FROM USRVER LIMIT 1;\n"
                    "SELECT VER_PK, VER_Version FROM meta.METAVER LIMIT 1;\n"
                    "SELECT OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key FROM SECTION WHERE "
                    "(OBJ_Type = 'SEC' AND OBJ_Deleted IS NULL) ORDER BY OBJ_SortOrder ASC;\n"
                    "SELECT INS_PK, INS_Section_FK, INS_Type, INS_Key FROM SECINSP WHERE "
                    "(INS_Section_FK = '%2' AND INS_Deleted IS NULL) ORDER BY INS_SortOrder ASC;\n"
                    "SELECT OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, OBS_Distance "
                    "FROM SECOBS WHERE (OBS_Inspection_FK = '%3' AND OBS_Deleted IS NULL) ORDER "
                    "BY OBS_SortOrder ASC;\n")
                    .arg(projectFolder, section, inspection)
                    .toUtf8();
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {projectFolder + QStringLiteral("DB/Large.db3")});
        tool.write(script);
        tool.closeWriteChannel();
        tool.waitForFinished();
        // The tool prints one line per row. The section list alone gives 1,000 lines, while the
        // other statements together give 25 (four single rows, one inspection, 20 observations),
        // so a missing section list is noticed.
        if (tool.exitCode() != 0 || tool.readAllStandardOutput().count('\n') < Sections)
            state.SkipWithError("sqlite3 failed");
    }
}

// One value of one loaded section written as its own operation, the way object commands write
// their changes: recorded, written with a time stamp, carried into the object after the commit.
class SectionWriteCommand : public CDomainCommand
{
public:
    // The changes are recorded at construction, in the thread that queues the operation; execute()
    // merely passes the finished list on. With meta set, a second change goes to the operator row
    // 'op', which has to exist in the meta database.
    SectionWriteCommand(CDomainOperation &operation, const QString &id, int value, bool meta)
        : CDomainCommand(operation, CommandExecutionMain), m_meta(meta)
    {
        m_recorder.addObjectValueChange(ObjectTypeSection, id, SECTION_SORTORDER_COLUMN, value);
        if (meta)
            m_recorder.addObjectValueChange(ObjectTypeOperator, QStringLiteral("op"),
                                            OPERATOR_SORTORDER_COLUMN, value);
    }
    int execute() override
    {
        // The bool result is turned into an operation result code. BM_WriteOperations counts each
        // code other than 0 as a failure.
        return CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
                       m_recorder.objectValueChangeRecordList(), operation())
                       ? OperationResultSuccess
                       : OperationResultFailed;
    }
    bool needsProjectDBTransaction() const override { return true; }
    // The meta transaction is requested just when an operator change was recorded, so runs without
    // it measure the project database alone.
    bool needsMetaDBTransaction() const override { return m_meta; }

private:
    CDBChangeRecorder m_recorder;
    bool m_meta;
};

// 1,000 write operations on the executor thread; the time runs until the last finished. Queued
// all at once, or (second argument 1) each queued when the one before has finished, as an edit
// screen waits for its write.
void BM_WriteOperations(benchmark::State &state)
{
    // The first argument adds the write to the meta database, the second selects one-after-another
    // queuing: Args({1, 0}) writes to both databases with all operations queued at once.
    const bool meta = state.range(0) != 0;
    const bool sequential = state.range(1) != 0;
    const QString projectFolder = largeProject();
    {
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("largeop"));
        db.setDatabaseName(projectFolder + QStringLiteral("DB/Large_Meta.db3"));
        db.open();
        // The benchmark runs once per argument pair on the same files, so the operator row may be
        // there already; OR IGNORE keeps the existing one.
        QSqlQuery(db).exec(QStringLiteral("INSERT OR IGNORE INTO OPERATOR (OP_PK, OP_Type, "
                                          "OP_Name1) VALUES ('op', 'OP', 'Operator')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("largeop"));
    CDatabaseLibrary::initialize();
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    CProjectDBAccessManagerPrivate &d =
            *CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(&manager);
    const auto project = loadAndWait(manager, projectFolder);
    const auto sections = project->requestObjectList(ObjectListTypeSections);
    const auto runtimeData = d.runtimeDataPointerFromObject(*project);
    CThreadedExecutor executor;
    // As many operations as there are sections, so each section is written once per round.
    constexpr int Operations = 1000;
    int round = 0;
    for (auto _ : state) {
        int finished = 0;
        int failed = 0;
        // The loop also serves as the context object of the connection below. The handler
        // therefore runs in this thread, the counters need no lock, and the connection ends with
        // the loop at the close of each round.
        QEventLoop loop;
        const auto enqueue = [&](int i) {
            CDomainOperationPointer operation(new CDomainOperation(
                    d.dataProvider(), d.notificationManager(), runtimeData,
                    executor.newOperationId(), OperationTypeWriteChangeSet, -1));
            // The value grows by 7 per round, so a section gets a new one each time: section 5
            // gets 5, 12, then 19. All sections shift by the same amount, which leaves their sort
            // order unchanged.
            new SectionWriteCommand(*operation, sections->at(i % Sections)->id(), round * 7 + i,
                                    meta);
            executor.enqueueOperation(operation);
        };
        QObject::connect(&executor, &CAbstractExecutor::operationFinished, &loop,
                         [&](const CDomainOperationPointer &operation) {
                             failed += operation->operationResult() != 0;
                             // In sequential mode the count of finished operations is also the
                             // next index: after operation 0 the count is 1 and operation 1 is
                             // queued, up to 999. The thousandth completion ends the loop instead.
                             if (++finished == Operations)
                                 loop.quit();
                             else if (sequential)
                                 enqueue(finished);
                         });
        // Sequential mode starts with a single operation, and the handler queues the rest. The
        // connection is made beforehand so that no completion is missed.
        for (int i = 0; i < (sequential ? 1 : Operations); ++i)
            enqueue(i);
        loop.exec();
        ++round;
        if (failed)
            state.SkipWithError("write failed");
    }
    // A rate counter divides the total by the measured time: 3 iterations of 1,000 operations in
    // 1.5 s give 2,000 operations per second.
    state.counters["operations/s"] = benchmark::Counter(double(Operations) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
    manager.unloadProject(project);
    waitFor(manager, &CProjectDBAccessManager::projectUnloaded);
    CDatabaseLibrary::finalize();
}

// Baseline of the write operations: the same row updates with a plain prepared statement on one
// connection, each in its own transaction (one or two databases per round).
void BM_WriteCommits_Plain(benchmark::State &state)
{
    const bool meta = state.range(0) != 0;
    const QString projectFolder = largeProject();
    // The function runs once per Arg and registers the same connection names again. That replaces
    // the earlier connections, which were closed at the end of the previous run.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    db.setDatabaseName(projectFolder + QStringLiteral("DB/Large.db3"));
    db.open();
    QSqlDatabase metaDb =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plainmeta"));
    metaDb.setDatabaseName(projectFolder + QStringLiteral("DB/Large_Meta.db3"));
    metaDb.open();
    constexpr int Operations = 1000;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < Operations; ++i) {
            // Each update has its own transaction, so each pays for a full commit, as a separately
            // queued operation does.
            db.transaction();
            QSqlQuery update(db);
            // The statement is prepared anew for each update, and that cost is part of the time.
            update.prepare(QStringLiteral("UPDATE SECTION SET OBJ_SortOrder = ?, OBJ_TimeStamp = ? "
                                          "WHERE OBJ_PK = ?"));
            update.addBindValue(round * 7 + i);
            update.addBindValue(QStringLiteral("2026-12-17 10:00:00.000"));
            update.addBindValue(key("sect", i % Sections));
            if (!update.exec() || !db.commit())
                state.SkipWithError("write failed");
            // The meta update is committed separately, after the project database, which makes two
            // commits per operation.
            if (meta) {
                metaDb.transaction();
                QSqlQuery(metaDb).exec(QStringLiteral("UPDATE OPERATOR SET OP_SortOrder = %1 "
                                                      "WHERE OP_PK = 'op'")
                                               .arg(i));
                metaDb.commit();
            }
        }
        ++round;
    }
    state.counters["operations/s"] = benchmark::Counter(double(Operations) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
    db.close();
    metaDb.close();
}

} // namespace

// Benchmarks run in the order of registration, so this one writes to the large project before the
// load benchmarks read it. The uniform shift of the sort numbers leaves the order of the section
// list as it was.
BENCHMARK(BM_WriteCommits_Plain)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
BENCHMARK(BM_LoadProjectAndListObservations_Library)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadProjectAndListObservations_Sqlite3Tool)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
// Wall time is the measure here because the writes happen on the executor thread while this thread
// waits in its event loop.
BENCHMARK(BM_WriteOperations)
        ->Args({0, 0})
        ->Args({1, 0})
        ->Args({0, 1})
        ->Args({1, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
BENCHMARK(BM_CreateDatabases_Library)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CreateDatabases_Sqlite3Tool)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CreateDatabases_Sqlite3ToolOneTransaction)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
BENCHMARK(BM_InsertObservations_RowIO)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertObservations_PreparedQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadSections_RowIO)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadSections_PreparedQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The application object has to exist before the benchmarks start, since they run event loops
    // and load the SQL driver plugin.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
