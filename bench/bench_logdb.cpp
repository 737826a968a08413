// Logging database: event inserts through the table model against the plain SQLite API (one
// prepared statement in one transaction), and one cleaner pass over a database of a million rows.
#include "../tests/liblogdb/logdbfixture.h"

#include "liblogdb/databasecleaner.h"
#include "liblogdb/eventmodel.h"
#include "liblogdb/eventwriter.h"
#include "liblogdb/loggingtablemodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Velk::LoggingDatabase;

namespace {

// Sets the number of rows per timed pass in both insert benchmarks, so their rates compare
// directly. The UI message benchmark also uses it, both as the number of rows stored beforehand
// and as the first index of its timed writes.
constexpr int Inserts = 10000;
// A fixed start instead of the clock keeps the stored data the same from run to run. Row i is
// stamped i milliseconds later, so the last of 10,000 rows gets 09:00:09.999.
const QDateTime Time(QDate(2026, 12, 17), QTime(9, 0));

void BM_ModelEventInserts(benchmark::State &state)
{
    // Argument 0 leaves each insert to commit by itself; any other value wraps all the inserts of
    // a pass in one transaction, the case to hold against the raw API.
    const bool inTransaction = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from a new fixture database, created with the timer stopped. It is
        // declared before the model and the connection handle, so both are destroyed before it.
        auto database = std::make_unique<LogDbFixture::Database>();
        EventModel model(database->manager);
        QSqlDatabase db = database->db();
        state.ResumeTiming();
        if (inTransaction)
            db.transaction();
        DbErrors error = UNDEFINED;
        for (int i = 0; i < Inserts; ++i) {
            Event event;
            // Types cycle through 1 to 7 and devices through 1 to 3: i = 9 gives type 3 and device
            // 1. The raw benchmark must keep the same formulas, or the two would no longer insert
            // the same rows.
            event.setEventType(i % 7 + 1);
            event.setDeviceId(i % 3 + 1);
            event.setTimeStamp(Time.addMSecs(i));
            if (model.insertOrUpdateComponent(event, true, error, false) == 0)
                state.SkipWithError("insert failed");
        }
        if (inTransaction)
            db.commit();
    }
    state.SetItemsProcessed(state.iterations() * Inserts);
}

void BM_RawEventInserts(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<LogDbFixture::Database>();
        const QByteArray path = QFile::encodeName(database->path);
        // A second, direct connection to the file the fixture has created; the events table must
        // already exist when the INSERT is prepared.
        sqlite3 *handle = nullptr;
        sqlite3_open(path.constData(), &handle);
        state.ResumeTiming();
        sqlite3_exec(handle, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle,
                           "INSERT INTO events(event_type,device_id,time_stamp) VALUES (?,?,?);",
                           -1, &statement, nullptr);
        for (int i = 0; i < Inserts; ++i) {
            // ISO text with milliseconds: i = 1234 gives 2026-12-17T09:00:01.234.
            const QByteArray stamp = Time.addMSecs(i).toString(Qt::ISODateWithMs).toUtf8();
            sqlite3_bind_int(statement, 1, i % 7 + 1);
            sqlite3_bind_int(statement, 2, i % 3 + 1);
            // SQLITE_TRANSIENT makes SQLite copy the text. The binding outlives sqlite3_reset,
            // while stamp is gone at the end of this pass of the loop.
            sqlite3_bind_text(statement, 3, stamp.constData(), stamp.size(), SQLITE_TRANSIENT);
            if (sqlite3_step(statement) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(statement);
        }
        // The statement is finalized before the connection is closed, since sqlite3_close refuses
        // with SQLITE_BUSY while one is left. COMMIT stays inside the timing, the close does not.
        sqlite3_finalize(statement);
        sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(handle);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Inserts);
}

// An event as the program's event logger writes a UI message.
EventRecord uiMessageEvent(int i)
{
    EventRecord event;
    event.eventType = 1;
    event.deviceType = 120;
    event.serialNumber = 0;
    event.timeStamp = Time.addMSecs(i);
    event.hasMessage = true;
    event.title = QStringLiteral("Camera");
    event.body = QStringLiteral("The camera lamp is too hot");
    event.category = 1;
    event.level = 1;
    event.code = 1376769;
    return event;
}

// One UI message while 10,000 are stored: written and the message view re-read, as when the
// messages screen is open.
void BM_UiMessageWithViewRefresh(benchmark::State &state)
{
    auto database = std::make_unique<LogDbFixture::Database>();
    EventWriter writer(database->manager);
    for (int i = 0; i < Inserts; ++i)
        writer.write(uiMessageEvent(i));
    LoggingTableModel model(database->manager);
    model.refresh();
    // Continues after the stored rows, so the first timed message is stamped 09:00:10.000, later
    // than all of them.
    int i = Inserts;
    for (auto _ : state) {
        if (writer.write(uiMessageEvent(i++)) != Ok)
            state.SkipWithError("write failed");
        model.refresh();
        if (model.rowCount() == 0)
            state.SkipWithError("empty view");
    }
}

// 400,000 events, 400,000 messages and 200,000 event values.
QString bigDatabaseTemplate()
{
    // Both are static: the template is built on the first call and reused, and its directory lasts
    // until the program exits. An empty path means not built yet.
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    LogDbFixture::Database database;
    QSqlDatabase db = database.db();
    db.transaction();
    // Events go in first because the other rows refer to their ids. Message i belongs to event i,
    // and value i to event 2i, so only even events have a value, up to 400,000. Types here run
    // from 0 to 6.
    const char *statements[] = {
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
            "INSERT INTO events(id, event_type, device_id, time_stamp) "
            "SELECT i, i % 7, 1, '2026-12-17T09:00:00.000' FROM n;",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
            "INSERT INTO messages(id, event_id, category, level, code, exported, title, body) "
            "SELECT i, i, 1, 2, 1376769, 0, 'Camera', 'The camera lamp is too hot' FROM n;",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
            "INSERT INTO event_values(event_id, unit, value_type, value) "
            "SELECT i * 2, 1, 1, '81.5' FROM n;",
    };
    for (const char *statement : statements)
        LogDbFixture::exec(db, QLatin1String(statement));
    // The file is copied next, so the rows must be committed by then.
    db.commit();
    path = dir.filePath(QStringLiteral("template.db3"));
    QFile::copy(database.path, path);
    return path;
}

void BM_CleanerMillionRows(benchmark::State &state)
{
    const QString source = bigDatabaseTemplate();
    qint64 before = QFileInfo(source).size();
    qint64 after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<LogDbFixture::Database>(false);
        // The manager is let go before its file is replaced, and a new one is made on the same
        // connection afterwards. The remove is needed because QFile::copy does not overwrite.
        database->manager.reset();
        QFile::remove(database->path);
        QFile::copy(source, database->path);
        database->manager.reset(new SqlDatabaseManager(database->connection));
        auto *cleaner = new DatabaseCleaner(database->manager);
        state.ResumeTiming();
        QFuture<bool> future = cleaner->chechAndCleanDatabase();
        // The cleaner answers through a future; waiting here keeps the whole pass inside the
        // timing.
        future.waitForFinished();
        state.PauseTiming();
        if (!future.result())
            state.SkipWithError("cleaning failed");
        QCoreApplication::processEvents();
        // processEvents leaves deleteLater requests alone, and no event loop runs here, so they
        // are delivered explicitly before the file is measured and the database destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after = QFileInfo(database->path).size();
        state.ResumeTiming();
    }
    state.counters["file_bytes_before"] = double(before);
    state.counters["file_bytes_after"] = double(after);
}

} // namespace

// Each insert commits on its own (and syncs the file), so one run of that case is enough.
BENCHMARK(BM_ModelEventInserts)
        ->Arg(0)
        ->ArgName("caller_transaction")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
// Registered separately because Iterations applies to a whole registration, and this case runs
// three times.
BENCHMARK(BM_ModelEventInserts)
        ->Arg(1)
        ->ArgName("caller_transaction")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
BENCHMARK(BM_RawEventInserts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UiMessageWithViewRefresh)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CleanerMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Written out because a QCoreApplication must exist before the benchmarks use Qt's SQL and event
// handling.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
