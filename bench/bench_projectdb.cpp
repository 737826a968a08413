// Project database: file creation against the sqlite3 tool, row writes and reads
// through the row input and output against one prepared query re-bound in a loop.
#include "libprojectdb/cdatabasefilecreator.h"
#include "libprojectdb/cdatabaseio.h"
#include "libprojectdb/ctabledescriptors.h"
#include "libprojectdb/databaseloader.h"
#include "libprojectdb/tablecolumns.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;

namespace {

constexpr int Rows = 10000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString key(const char *kind, int i)
{
    return QStringLiteral("%1-0000-4000-8000-%2")
            .arg(QLatin1String(kind))
            .arg(i, 12, 10, QLatin1Char('0'));
}

// One project database with a section, an inspection and `Rows` sections to read.
QSqlDatabase workDatabase()
{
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
        db.transaction();
        q.exec(QStringLiteral(
                "INSERT INTO PROJECT(PRJ_PK, PRJ_Key, PRJ_Type) VALUES ('p', 'P', 'PRO')"));
        q.prepare(QStringLiteral("INSERT INTO SECTION(OBJ_PK, OBJ_Project_FK, OBJ_Key, OBJ_Type, "
                                 "OBJ_Length, OBJ_Memo) VALUES (?, 'p', ?, 'SEC', 12.5, 'memo')"));
        for (int i = 0; i < Rows; ++i) {
            q.addBindValue(key("sect", i));
            q.addBindValue(QStringLiteral("S%1").arg(i));
            q.exec();
        }
        q.exec(QStringLiteral("INSERT INTO SECINSP(INS_PK, INS_Section_FK, INS_Type) "
                              "VALUES ('i', '%1', 'TVI')")
                       .arg(key("sect", 0)));
        db.commit();
    }
    return QSqlDatabase::database(QStringLiteral("work"));
}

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
        const QString meta = folder().filePath(QStringLiteral("lib-m%1.db3").arg(n++));
        if (!CDatabaseFileCreator::createDatabases(project, meta))
            state.SkipWithError("creation failed");
        state.PauseTiming();
        QFile::remove(project);
        QFile::remove(meta);
        state.ResumeTiming();
    }
}

void BM_CreateDatabases_Sqlite3Tool(benchmark::State &state)
{
    const QByteArray project = (CDatabaseFileCreator::projectDatabaseCreationString()
                                + CDatabaseFileCreator::projectDatabaseIndicesCreationString())
                                       .toUtf8();
    const QByteArray meta = (CDatabaseFileCreator::metaDatabaseCreationString()
                             + CDatabaseFileCreator::metaDatabaseIndicesCreationString())
                                    .toUtf8();
    int n = 0;
    for (auto _ : state) {
        for (const auto &[name, script] :
             {std::pair{"tool-p", &project}, std::pair{"tool-m", &meta}}) {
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

// The same scripts inside one transaction, as the library runs them.
void BM_CreateDatabases_Sqlite3ToolOneTransaction(benchmark::State &state)
{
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
    CTableDescriptors::initialize();
    QSqlDatabase db = workDatabase();
    for (auto _ : state) {
        db.transaction();
        for (int i = 0; i < Rows; ++i) {
            if (!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSecObs, observation(i), db))
                state.SkipWithError("insert failed");
        }
        state.PauseTiming();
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
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        columns.append(it.key());
        marks.append(QStringLiteral("?"));
    }
    for (auto _ : state) {
        db.transaction();
        QSqlQuery query(db);
        query.prepare(
                QStringLiteral("INSERT INTO SECOBS(%1) VALUES (%2);")
                        .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        for (int i = 0; i < Rows; ++i) {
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
        query.setForwardOnly(true);
        query.prepare(CDatabaseIO::objectContentQueryStringFromTable(DBTableTypeSection));
        for (int i = 0; i < Rows; ++i) {
            query.addBindValue(key("sect", i));
            if (!query.exec() || !query.next())
                state.SkipWithError("read failed");
            values = CDatabaseIO::valuesFromContentRecord(query.record());
        }
    }
}

} // namespace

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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
