// The program's event logger against a plain sqlite3 loop that writes the same rows with the same
// durability: one transaction per event, WAL journal, synchronous NORMAL, prepared statements
// and a UTC time stamp read per event.
#include "../tests/liblogdb/logdbfixture.h"

#include "databaseeventlogger.h"
#include "libuimessenger/uimessage.h"

#include <QDateTime>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Velk::LoggingDatabase;

namespace {

// Each timed iteration writes this many events, one transaction apiece, so it also makes 2000
// commits. All four benchmarks share the count, which keeps their items per second comparable.
constexpr int Events = 2000;

// A database file with its tables, in WAL mode with synchronous NORMAL like the program's.
std::unique_ptr<LogDbFixture::Database> walDatabase()
{
    // The journal mode is stored in the database file, so a connection opened later by path runs
    // in WAL mode too.
    auto database = std::make_unique<LogDbFixture::Database>();
    LogDbFixture::exec(database->db(), QStringLiteral("PRAGMA journal_mode=WAL;"));
    return database;
}

// Returns null when the SQL does not compile, for example when a table is absent; stepping a null
// statement then gives an error code, not SQLITE_DONE. The caller finalizes the result.
sqlite3_stmt *prepare(sqlite3 *handle, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    return statement;
}

// For statements that return no rows: a SELECT that finds a row yields SQLITE_ROW and would count
// as failure. The reset makes the statement ready for new bindings and keeps the old ones until
// they are overwritten.
bool step(sqlite3_stmt *statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

// Each event: BEGIN, its events row, its message or value row, COMMIT.
void plainLoop(benchmark::State &state, bool message)
{
    for (auto _ : state) {
        // A new database per iteration keeps the tables from growing from one iteration to the
        // next; its creation and the preparing of the statements stay out of the measured time.
        state.PauseTiming();
        auto database = walDatabase();
        sqlite3 *handle = nullptr;
        sqlite3_open(QFile::encodeName(database->path).constData(), &handle);
        // Unlike the journal mode, synchronous belongs to the connection and has to be set on this
        // handle.
        sqlite3_exec(handle, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_stmt *device = prepare(handle, "SELECT id, device_type FROM devices WHERE "
                                               "serial_number = ?;");
        sqlite3_stmt *event = prepare(handle, "INSERT INTO events (event_type, device_id, "
                                              "time_stamp) VALUES (?, ?, ?);");
        sqlite3_stmt *text = prepare(handle, "INSERT INTO messages (event_id, category, level, "
                                             "code, exported, title, body) VALUES "
                                             "(?, ?, ?, ?, 0, ?, ?);");
        sqlite3_stmt *value = prepare(handle, "INSERT INTO event_values (event_id, unit, "
                                              "value_type, value) VALUES (?, ?, ?, ?);");
        state.ResumeTiming();
        for (int i = 0; i < Events; ++i) {
            // Without an explicit transaction each INSERT would commit by itself, giving two
            // commits per event.
            sqlite3_exec(handle, "BEGIN;", nullptr, nullptr, nullptr);
            // The device is looked up as the logger does for a device it has not found yet.
            sqlite3_bind_text(device, 1, "0", 1, SQLITE_STATIC);
            while (sqlite3_step(device) == SQLITE_ROW) { }
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // next event's bind depends on this.
            sqlite3_reset(device);
            const QByteArray stamp =
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8();
            sqlite3_bind_int(event, 1, message ? 1 : 2);
            sqlite3_bind_int(event, 2, 0);
            // SQLITE_TRANSIENT makes SQLite copy the text, because the binding outlives stamp,
            // which is destroyed at the end of each pass. The string literals live for the whole
            // program and can be bound with SQLITE_STATIC.
            sqlite3_bind_text(event, 3, stamp.constData(), stamp.size(), SQLITE_TRANSIENT);
            if (!step(event))
                state.SkipWithError("event failed");
            // Read before the second insert, which would replace the connection's last row id with
            // its own.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(handle);
            bool written = false;
            if (message) {
                sqlite3_bind_int64(text, 1, id);
                sqlite3_bind_int(text, 2, 1);
                sqlite3_bind_int(text, 3, 1);
                sqlite3_bind_int(text, 4, 1376769);
                sqlite3_bind_text(text, 5, "Camera", -1, SQLITE_STATIC);
                sqlite3_bind_text(text, 6, "The camera lamp is too hot", -1, SQLITE_STATIC);
                written = step(text);
            } else {
                sqlite3_bind_int64(value, 1, id);
                sqlite3_bind_int(value, 2, 0);
                sqlite3_bind_int(value, 3, 4);
                sqlite3_bind_text(value, 4, "2.10.3", -1, SQLITE_STATIC);
                written = step(value);
            }
            // The COMMIT is tried only if the message or value row was written, and its cost is
            // part of the measured time.
            if (!written || sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
                state.SkipWithError("write failed");
        }
        state.PauseTiming();
        // sqlite3_close refuses to close a connection that still has unfinalized statements, so
        // these go first.
        for (sqlite3_stmt *statement : {device, event, text, value})
            sqlite3_finalize(statement);
        sqlite3_close(handle);
        state.ResumeTiming();
    }
    // With the 5 iterations registered below this is 5 * 2000 = 10000 events.
    state.SetItemsProcessed(state.iterations() * Events);
}

void BM_PlainSqliteUiMessages(benchmark::State &state)
{
    plainLoop(state, true);
}

void BM_PlainSqliteDeviceValues(benchmark::State &state)
{
    plainLoop(state, false);
}

// Sends the same title, body, category and level as the plain loop binds, reusing one message
// object for every call.
void BM_LoggerUiMessages(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = walDatabase();
        auto logger = std::make_unique<Velk::DatabaseEventLogger>(database->manager);
        Tavrin::UiMessenger::UiMessage message;
        message.setTitle(QStringLiteral("Camera"));
        message.setBody(QStringLiteral("The camera lamp is too hot"));
        message.setCategory(1);
        message.setLevelValue(1);
        state.ResumeTiming();
        for (int i = 0; i < Events; ++i) {
            if (logger->logUiMessage(&message) != Ok)
                state.SkipWithError("message failed");
        }
        state.PauseTiming();
        // Destroys the logger outside the measured time and ahead of the database whose manager it
        // was given.
        logger.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Events);
}

void BM_LoggerDeviceValues(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = walDatabase();
        auto logger = std::make_unique<Velk::DatabaseEventLogger>(database->manager);
        // Built once before timing resumes, so creating the string and the variant is not charged
        // to the logger.
        const QVariant version(QStringLiteral("2.10.3"));
        state.ResumeTiming();
        for (int i = 0; i < Events; ++i) {
            if (logger->logDeviceValue(154, 0, version, 4, 0) != Ok)
                state.SkipWithError("value failed");
        }
        state.PauseTiming();
        logger.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Events);
}

} // namespace

// The fixed iteration count gives the plain loop and the logger equal work. The time reported is
// for one iteration, so 100 ms would mean 0.05 ms per event.
BENCHMARK(BM_PlainSqliteUiMessages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoggerUiMessages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSqliteDeviceValues)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoggerDeviceValues)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
