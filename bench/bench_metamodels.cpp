// Meta list models: loading 10,000 participants through a model (statement on the model's
// runner, rows back on this thread, records built and sorted) against a plain QSqlQuery of the
// same SELECT on the same file; importing 1,000 entity file records into the global clients
// (one insert and one read-back per row, one write at a time) against the same inserts in one
// transaction.
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/datfileparser.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "libmisc/capplicationdirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;

namespace {

constexpr int Participants = 10000;
constexpr int EntityRecords = 1000;

// The directory is created by the first call, which main makes once the application object exists.
// Later calls get the same object, and the directory with all its files is removed during static
// destruction, after main has returned.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// No separator is added between directory and file name. main creates the database under this same
// name, so it has to set the project directory before the first call.
QString globalMeta()
{
    return CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3");
}

// Adding a connection under a name already in use would replace the existing one, so an existing
// "bench" connection is returned instead. It stays open for the whole run and belongs to the main
// thread, which created it.
QSqlDatabase benchConnection()
{
    if (QSqlDatabase::contains(QStringLiteral("bench")))
        return QSqlDatabase::database(QStringLiteral("bench"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(globalMeta());
    db.open();
    return db;
}

// Clears the table before filling it, so each caller starts with exactly 10,000 rows of type CLI
// whichever benchmarks ran before. The single transaction saves a commit per inserted row.
void fillParticipants()
{
    QSqlDatabase db = benchConnection();
    QSqlQuery query(db);
    query.exec(QStringLiteral("DELETE FROM PARTICIPANT"));
    db.transaction();
    // Four of the nine columns are placeholders, filled by position: the addBindValue calls below
    // must keep the order key, key, name, sort order. After each exec the binding starts again at
    // the first placeholder.
    query.prepare(QStringLiteral(
            "INSERT INTO PARTICIPANT (P_PK, P_Key, P_Type, P_Name1, P_Responsible, P_Phone, "
            "P_City, P_Email, P_SortOrder) VALUES (?, ?, 'CLI', ?, 'Frau Muster', '0711 1234', "
            "'Stuttgart', 'info@example.org', ?)"));
    for (int i = 0; i < Participants; ++i) {
        query.addBindValue(QStringLiteral("pk-%1").arg(i));
        query.addBindValue(QStringLiteral("key-%1").arg(i));
        // 7919 shares no factor with 10,000, so every name number from 0 to 9999 occurs once but
        // out of order: i = 0, 1, 2, 3 gives 0, 7919, 5838, 3757. Sorting by name therefore has
        // real work to do. The largest product, 9999 * 7919, still fits an int.
        query.addBindValue(QStringLiteral("Firma %1").arg((i * 7919) % Participants));
        query.addBindValue(i);
        query.exec();
    }
    db.commit();
}

// Written on the first call only; both import benchmarks then parse the same bytes. A change to
// the generated text needs no cleanup, since the folder is new in each run.
QString entityFile()
{
    const QString path = folder().filePath(QStringLiteral("contacts.dat"));
    if (QFile::exists(path))
        return path;
    QByteArray text = "[Corvane.entityfile]\n";
    for (int r = 0; r < EntityRecords; ++r) {
        const QByteArray number = QByteArray::number(r + 1);
        // Record and property numbers both start at 1. For r = 0 and p = 2 the three lines are
        // 1\property\2\code=c, 1\property\2\id=2 and 1\property\2\value=Wert 1/2. Each record has
        // 30 such lines plus its size and type.
        for (int p = 1; p <= 10; ++p) {
            const QByteArray index = QByteArray::number(p);
            const QByteArray prefix = number + "\\property\\" + index + "\\";
            text += prefix + "code=c\n" + prefix + "id=" + index + "\n" + prefix + "value=Wert "
                    + number + "/" + index + "\n";
        }
        // The size must match the upper bound of the property loop above.
        text += number + "\\property\\size=10\n" + number + "\\type=client\n";
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Blocks until the signal arrives, with no time limit. The signal has to be emitted after the
// connection is made here; one that was emitted earlier is missed and the loop keeps running.
void waitFor(QObject *sender, const char *signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, SLOT(quit()));
    loop.exec();
}

void BM_LoadParticipants_Model(benchmark::State &state)
{
    fillParticipants();
    MetaParticipantModel clients;
    clients.setMetaEntryType(MetaEnums::CLIENT);
    for (auto _ : state) {
        QEventLoop loop;
        // Connected before load() so that the signal cannot slip past. The loop lives for one
        // iteration, and its destruction drops the connection, so connections do not pile up on
        // the model.
        QObject::connect(&clients, &MetaBaseModel::modelUpdateRequest, &loop, &QEventLoop::quit);
        clients.load();
        loop.exec();
    }
    // A load that failed or came up short would otherwise show up as a very good time.
    if (clients.rowCount() != Participants)
        state.SkipWithError("wrong row count");
}

void BM_LoadParticipants_PlainQuery(benchmark::State &state)
{
    fillParticipants();
    MetaParticipantModel clients;
    // The model serves only as the source of the statement text and is not loaded, so both sides
    // run the same SELECT.
    const QString statement = clients.prepareQuery(MetaBaseModel::GetRowsOfType);
    QSqlDatabase db = benchConnection();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(db);
        // Forward-only mode spares Qt from caching the rows already passed, which this loop never
        // revisits.
        query.setForwardOnly(true);
        query.prepare(statement);
        query.bindValue(QStringLiteral(":p_type"), QStringLiteral("CLI"));
        query.exec();
        rows = 0;
        while (query.next()) {
            const QSqlRecord record = query.record();
            // Each value is handed to DoNotOptimize so that the compiler cannot drop the reads.
            for (int i = 0; i < record.count(); ++i)
                benchmark::DoNotOptimize(record.value(i));
            ++rows;
        }
    }
    if (rows != Participants)
        state.SkipWithError("wrong row count");
}

// The same, reading each value straight from the query (no record copy per row): the least a
// reader of every value can do.
void BM_LoadParticipants_PlainQueryValues(benchmark::State &state)
{
    fillParticipants();
    MetaParticipantModel clients;
    const QString statement = clients.prepareQuery(MetaBaseModel::GetRowsOfType);
    QSqlDatabase db = benchConnection();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(statement);
        query.bindValue(QStringLiteral(":p_type"), QStringLiteral("CLI"));
        query.exec();
        // The column count is the same for all rows, so one record after exec is enough.
        const int columns = query.record().count();
        rows = 0;
        while (query.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(query.value(i));
            ++rows;
        }
    }
    if (rows != Participants)
        state.SkipWithError("wrong row count");
}

void BM_ImportEntityFile_Model(benchmark::State &state)
{
    const QString file = entityFile();
    MetaParticipantModel clients;
    clients.setMetaEntryType(MetaEnums::CLIENT);
    for (auto _ : state) {
        state.PauseTiming();
        // The rows go out through the bench connection, behind the model's back, so the model is
        // reloaded to an empty list before the clock starts again. This also makes the final check
        // count the rows of the last iteration alone.
        QSqlQuery(benchConnection()).exec(QStringLiteral("DELETE FROM PARTICIPANT"));
        clients.load();
        waitFor(&clients, SIGNAL(modelUpdateRequest()));
        state.ResumeTiming();
        // The source model is built inside the timed part, so reading the file counts here as it
        // does in the baseline.
        MetaParticipantModel source;
        source.setMetaEntryType(MetaEnums::ALL);
        source.setMetaStorageLocation(MetaEnums::IMPORT_DAT);
        source.setImportFilePath(file);
        source.prepareTransfer();
        // The wait is conditional because without an outstanding write there may be no further
        // signal to end it.
        if (source.mergeContactsTo(&clients) && clients.pendingDBwrite())
            waitFor(&clients, SIGNAL(pendingDBwriteChanged()));
    }
    // The rate is rows times iterations over the measured time, and the inversion turns it into
    // seconds per row: iterations of 500 ms give 0.0005.
    state.counters["per_row"] =
            benchmark::Counter(EntityRecords, benchmark::Counter::kIsIterationInvariantRate
                                                      | benchmark::Counter::kInvert);
    if (clients.rowCount() != EntityRecords)
        state.SkipWithError("wrong row count");
}

void BM_ImportEntityFile_OneTransaction(benchmark::State &state)
{
    const QString file = entityFile();
    MetaParticipantModel clients;
    const QString statement = clients.prepareQuery(MetaBaseModel::AddRow);
    QSqlDatabase db = benchConnection();
    for (auto _ : state) {
        state.PauseTiming();
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM PARTICIPANT"));
        state.ResumeTiming();
        DatFileParser parser;
        const QList<Record> records = parser.parseRecordsFromFile(file);
        db.transaction();
        QSqlQuery query(db);
        query.prepare(statement);
        int i = 0;
        for (const Record &record : records) {
            QVariantMap values = record.toSqlValues();
            // The numbering restarts with each iteration and yields pk-0 to pk-999 again, which
            // works because the table was emptied just before.
            values.insert(QStringLiteral(":p_pk"), QStringLiteral("pk-%1").arg(i++));
            // Values are bound by placeholder name, so the order of the map does not matter.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                query.bindValue(it.key(), it.value());
            query.exec();
        }
        db.commit();
    }
    state.counters["per_row"] =
            benchmark::Counter(EntityRecords, benchmark::Counter::kIsIterationInvariantRate
                                                      | benchmark::Counter::kInvert);
}

} // namespace

// Fixed iteration counts keep the library from repeating a benchmark to find a count of its own.
BENCHMARK(BM_LoadParticipants_Model)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadParticipants_PlainQuery)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadParticipants_PlainQueryValues)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ImportEntityFile_Model)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportEntityFile_OneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The order matters: the project directory must be set before globalMeta() is used, and the
    // database file must exist before a benchmark opens it.
    CApplicationDirectories::setProjectDir(folder().path());
    QDir().mkpath(CApplicationDirectories::projectDirectory());
    CDatabaseLibrary::initialize();
    CDatabaseFileCreator::createMetaDatabase(globalMeta());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CDatabaseLibrary::finalize();
    return 0;
}
