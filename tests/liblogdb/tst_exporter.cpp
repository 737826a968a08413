/*
 * Exports a log database to a CSV file in the background and checks the file, the outcome in the
 * future and the reported progress. The files are read back with Python's csv module, so the
 * format is judged by a reader that shares no code with the exporter. A small script named sync
 * stands first in the search path and records each run, which shows that an export calls it once
 * whether it succeeds or fails. The program has its own main() because one test starts it again as
 * a child process, which exports a large log and is killed on the way.
 */
#include "logdbfixture.h"

#include "liblogdb/logfileexporter.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Velk::LoggingDatabase;

class TestExporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportParsesBack();
    void emptyDatabase();
    void unwritablePath();
    void failedStatement();
    void secondExportWhileRunning();
    void progressSteps_data();
    void progressSteps();
    void csvField_data();
    void csvField();
    void killedExportLeavesNoPartialLog();

private:
    bool waitFor(const QFuture<bool> &future);
    int syncRuns() const;
    static QList<QStringList> parseCsv(const QString &path, bool *ok);

    // Holds the sync script and the file "runs" it writes beside itself.
    QTemporaryDir m_bin;
    // The search path as it was before initTestCase(), put back at the end.
    QByteArray m_path;
    QScopedPointer<LogDbFixture::Database> m_database;
    // Lasts for the whole run, unlike the database, which is new for each test function and row.
    // Tests that check whether a file exists therefore use a file name of their own.
    QTemporaryDir m_out;
};

// A "sync" of our own first in the search path: counts its runs and takes a moment, so that
// an export is still running when a second one is asked for.
void TestExporter::initTestCase()
{
    QVERIFY(m_bin.isValid());
    QFile script(m_bin.filePath(QStringLiteral("sync")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nsleep 0.3\n");
    // Writes out the buffered text, so the script is complete before something runs it.
    script.close();
    // Without the execute right the search would pass over this script and find another sync.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = qgetenv("PATH");
    // Child processes inherit this path, including the exporting child that is started later.
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
}

void TestExporter::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TestExporter::init()
{
    m_database.reset(new LogDbFixture::Database);
    QVERIFY(m_database->ready);
}

void TestExporter::cleanup()
{
    m_database.reset();
}

// Runs the event loop while waiting and gives up after 30 seconds. Tests check the answer before
// they call result(), which would block on an export that is still running.
bool TestExporter::waitFor(const QFuture<bool> &future)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < 30000)
        QTest::qWait(10);
    return future.isFinished();
}

// The script writes one line per run, so the line feeds are the count. Before the first run there
// is no file, which counts as 0. The number grows over the whole test run, so tests compare it
// with the value they took beforehand.
int TestExporter::syncRuns() const
{
    QFile runs(m_bin.filePath(QStringLiteral("runs")));
    if (!runs.open(QIODevice::ReadOnly))
        return 0;
    return runs.readAll().count('\n');
}

QList<QStringList> TestExporter::parseCsv(const QString &path, bool *ok)
{
    // With newline='' Python leaves line breaks inside quoted fields as they are. json.dumps()
    // writes non-ASCII characters as escapes, so the result does not depend on the encoding of the
    // console. ok turns false if Python cannot be started, takes over 30 seconds or exits with an
    // error.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  path});
    *ok = python.waitForFinished(30000) && python.exitCode() == 0;
    QList<QStringList> rows;
    const QJsonArray array = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const QJsonValue &row : array) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        rows.append(cells);
    }
    return rows;
}

// The closing separator is part of the format: 14 names give 15 fields, the last of them empty.
static const char Header[] = "time_stamp;title;body;Level;Category;Event;code;DeviceType;"
                             "Device_is_atex;can_node_id;serial_number;ValueName;Value;Unit;";

void TestExporter::exportParsesBack()
{
    QSqlDatabase db = m_database->db();
    QVERIFY(LogDbFixture::exec(db,
                               "INSERT INTO levels(type, name) VALUES (1, 'Error'), (2, 'W');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO categorys(type, name) VALUES (3, 'Camera');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO event_types(type, name) VALUES (4, 'Lamp');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO device_types(type, name) VALUES (5, 'Crawler');"));
    QVERIFY(LogDbFixture::exec(db,
                               "INSERT INTO value_types(type, name) VALUES (6, 'Temp;erature');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO units(type, name) VALUES (7, '\"C');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO devices(id, device_type, can_node_id, "
                                   "serial_number, is_atex) VALUES (1, 5, '0x21', 'SN;1', 1);"));
    // Event 2 has no device, no values and no message, and must still give a line, with those
    // fields left empty.
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO events(id, event_type, device_id, time_stamp) "
                                   "VALUES (1, 4, 1, '2026-12-17T09:00:00.000'), "
                                   "(2, 4, NULL, '2026-12-17T09:01:00.000');"));
    // Two values for one event give two lines that repeat its message and device.
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO event_values(event_id, unit, value_type, value) "
                                   "VALUES (1, 7, 6, '81.5'), (1, 7, 6, '82;0');"));
    QSqlQuery insert(db);
    // Title and body are bound as values, so their quotes, apostrophe and line breaks need no
    // escaping in SQL.
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO messages(event_id, category, level, code, "
                                          "title, body) VALUES (1, 3, 1, 1376769, ?, ?);")));
    const QString title = QStringLiteral("Lamp \"hot\"");
    // Puts into one field what a CSV writer can get wrong: the separator, a line feed, a carriage
    // return with line feed and a letter outside ASCII.
    const QString body = QStringLiteral("The lamp's temperature; too high\nline two\r\nüber");
    insert.addBindValue(title);
    insert.addBindValue(body);
    QVERIFY(insert.exec());

    LogFileExporter exporter(m_database->manager);
    const QString path = m_out.filePath(QStringLiteral("RT850_msg_log_2026_12_17_09_00_00.csv"));
    const QFuture<bool> future = exporter.exportLogFile(path);
    QVERIFY(waitFor(future));
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(future.result());
    QCOMPARE(future.progressValue(), 100);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read as raw bytes, because the CSV reader would not show whether the line ends with a bare
    // line feed.
    QCOMPARE(file.readLine(), QByteArray(Header) + '\n');

    bool ok = false;
    QList<QStringList> rows = parseCsv(path, &ok);
    QVERIFY(ok);
    // The header, two lines for event 1 and one for event 2.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.takeFirst().join(QLatin1Char(';')), QLatin1String(Header));
    // Makes the comparison independent of the order of the lines. The two lines of event 1 are
    // alike up to the value, where 81.5 sorts before 82;0.
    std::sort(rows.begin(), rows.end());
    // Each line ends with a separator, which gives an empty last field.
    const QList<QStringList> expected = {
            {"2026-12-17T09:00:00.000", title, body, "Error", "Camera", "Lamp", "1376769",
             "Crawler", "1", "0x21", "SN;1", "Temp;erature", "81.5", "\"C", ""},
            {"2026-12-17T09:00:00.000", title, body, "Error", "Camera", "Lamp", "1376769",
             "Crawler", "1", "0x21", "SN;1", "Temp;erature", "82;0", "\"C", ""},
            {"2026-12-17T09:01:00.000", "", "", "", "", "Lamp", "", "", "", "", "", "", "", "", ""},
    };
    QCOMPARE(rows, expected);
}

void TestExporter::emptyDatabase()
{
    const int runsBefore = syncRuns();
    LogFileExporter exporter(m_database->manager);
    const QString path = m_out.filePath(QStringLiteral("empty.csv"));
    const QFuture<bool> future = exporter.exportLogFile(path);
    QVERIFY(waitFor(future));
    QVERIFY(future.result());
    QCOMPARE(future.progressValue(), 100);
    QCOMPARE(future.progressMinimum(), 0);
    QCOMPARE(future.progressMaximum(), 100);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Without rows the file is still written and holds the header alone.
    QCOMPARE(file.readAll(), QByteArray(Header) + '\n');
    // Read right after the future has finished, so sync has to run before that and not after it.
    QCOMPARE(syncRuns(), runsBefore + 1);
}

void TestExporter::unwritablePath()
{
    const int runsBefore = syncRuns();
    LogFileExporter exporter(m_database->manager);
    // The folder does not exist, so the file cannot be created. The export still ends with one
    // result, false, and still calls sync.
    const QFuture<bool> future =
            exporter.exportLogFile(m_out.filePath(QStringLiteral("missing/folder/log.csv")));
    QVERIFY(waitFor(future));
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QCOMPARE(syncRuns(), runsBefore + 1);
}

// A database without the log's tables: the export fails, and no file under the log's name is
// left that could pass for a log.
void TestExporter::failedStatement()
{
    // The argument false leaves out the log's tables, so the file opens but the query on it fails.
    LogDbFixture::Database empty(false);
    const int runsBefore = syncRuns();
    LogFileExporter exporter(empty.manager);
    const QString path = m_out.filePath(QStringLiteral("no_tables.csv"));
    const QFuture<bool> future = exporter.exportLogFile(path);
    QVERIFY(waitFor(future));
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(syncRuns(), runsBefore + 1);
}

void TestExporter::secondExportWhileRunning()
{
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "INSERT INTO events(time_stamp) VALUES ('a'), ('b'), ('c');"));
    LogFileExporter exporter(m_database->manager);
    const QString first = m_out.filePath(QStringLiteral("first.csv"));
    const QString second = m_out.filePath(QStringLiteral("second.csv"));
    const QFuture<bool> running = exporter.exportLogFile(first);
    // Asked for at once, while the first export is still held up by the sleep in the sync script.
    // The refused future is cancelled and has no result, so result() must not be read from it.
    const QFuture<bool> refused = exporter.exportLogFile(second);
    QVERIFY(refused.isCanceled());
    QVERIFY(refused.isFinished());
    QCOMPARE(refused.resultCount(), 0);
    QVERIFY(waitFor(running));
    QVERIFY(running.result());
    // The refused export must not even create its file.
    QVERIFY(!QFile::exists(second));
    bool ok = false;
    // The header and one line for each of the three events.
    QCOMPARE(parseCsv(first, &ok).size(), 4);
    QVERIFY(ok);

    // Once the first has finished, the exporter takes the next one.
    const QFuture<bool> next = exporter.exportLogFile(second);
    QVERIFY(waitFor(next));
    QVERIFY(next.result());
}

namespace {

// Keeps every progress value the export sets.
class ProgressRecorder : public LogFileExporter
{
public:
    using LogFileExporter::LogFileExporter;

    // Records the value before passing it on. The lock ends before the base class is called and
    // guards the list against values() being called from the test's thread at the same time.
    void setExporProgress(int progress) override
    {
        {
            QMutexLocker locker(&m_mutex);
            m_values.append(progress);
        }
        LogFileExporter::setExporProgress(progress);
    }

    // Returns a copy made under the lock, so the caller can use it without holding the mutex.
    QList<int> values()
    {
        QMutexLocker locker(&m_mutex);
        return m_values;
    }

private:
    QMutex m_mutex;
    QList<int> m_values;
};

} // namespace

void TestExporter::progressSteps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("expected");
    // Up to 1,000 rows a new value is set once progress has grown by more than 5 points. With 200
    // rows each row is half a point, so row 12 gives 6, row 24 gives 12, and so on to 96. The last
    // 4 points are too few for a step, and the 100 comes from the end of the export.
    QList<int> bySix{0};
    for (int p = 6; p <= 96; p += 6)
        bySix.append(p);
    bySix.append(100);
    QTest::newRow("200 rows") << 200 << bySix;
    // More than 1,000 rows: finer steps, of more than 2 points here.
    QList<int> byThree{0};
    for (int p = 3; p <= 99; p += 3)
        byThree.append(p);
    byThree.append(100);
    QTest::newRow("2500 rows") << 2500 << byThree;
    QTest::newRow("none") << 0 << QList<int>{0, 100};
    // Each row is a big enough step: 33, 66 and 100. The end of the export sets 100 once more,
    // hence the second one.
    QTest::newRow("3 rows, the last reaching 100") << 3 << QList<int>{0, 33, 66, 100, 100};
}

void TestExporter::progressSteps()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, expected);
    QSqlDatabase db = m_database->db();
    // One transaction for all the inserts, since SQLite would otherwise commit each of up to 5000
    // statements by itself, which is slow.
    QVERIFY(db.transaction());
    for (int i = 1; i <= rows; ++i) {
        QVERIFY(LogDbFixture::exec(db,
                                   QStringLiteral("INSERT INTO events(id) VALUES (%1);").arg(i)));
        QVERIFY(LogDbFixture::exec(
                db, QStringLiteral("INSERT INTO messages(event_id) VALUES (%1);").arg(i)));
    }
    // The export must start after this, as another connection does not see rows that are not yet
    // committed.
    QVERIFY(db.commit());
    ProgressRecorder exporter(m_database->manager);
    const QFuture<bool> future = exporter.exportLogFile(m_out.filePath(QStringLiteral("p.csv")));
    QVERIFY(waitFor(future));
    QVERIFY(future.result());
    QCOMPARE(exporter.values(), expected);
}

// A field is quoted only if it contains the separator, a quote, a line feed or a carriage return,
// and quotes inside it are doubled. Everything else, an empty text included, is written bare.
void TestExporter::csvField_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("apostrophe") << "isn't"
                                << "isn't";
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    // Each inner quote becomes two and the whole gets a pair around it, so the text ends in three
    // quotes.
    QTest::newRow("quote") << "say \"hi\""
                           << "\"say \"\"hi\"\"\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
}

void TestExporter::csvField()
{
    QFETCH(QString, value);
    QFETCH(QString, field);
    QCOMPARE(LogFileExporter::csvField(value), field);
}

// An export killed at any point leaves no file under the log's name, or the whole log: the
// child exports a large log and the test kills it while the export is being written, and then
// at random moments.
void TestExporter::killedExportLeavesNoPartialLog()
{
    // With 200 characters of body each, the log comes to over 8 MB, so that writing takes long
    // enough to be interrupted.
    constexpr int Rows = 40000;
    QSqlDatabase db = m_database->db();
    QVERIFY(db.transaction());
    QSqlQuery event(db);
    QVERIFY(event.prepare(QStringLiteral("INSERT INTO events(id, time_stamp) VALUES (?, ?);")));
    QSqlQuery message(db);
    QVERIFY(message.prepare(
            QStringLiteral("INSERT INTO messages(event_id, title, body) VALUES (?, ?, ?);")));
    for (int i = 1; i <= Rows; ++i) {
        event.addBindValue(i);
        event.addBindValue(QStringLiteral("2026-12-17T09:00:00.000"));
        QVERIFY(event.exec());
        message.addBindValue(i);
        message.addBindValue(QStringLiteral("Title %1").arg(i));
        message.addBindValue(QString(200, QLatin1Char('x')));
        QVERIFY(message.exec());
    }
    QVERIFY(db.commit());

    // The fixed seed gives the same delays in each run.
    QRandomGenerator random(16);
    constexpr int Kills = 6;
    int writingKills = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // A new folder for each kill, so a file left by one child is not taken for the work of the
        // next.
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QString path = out.filePath(QStringLiteral("log.csv"));
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        // Starts this same program again. main() sees --child and exports the database given first
        // to the path given second.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), m_database->path, path});
        QVERIFY(child.waitForStarted(10000));
        // The first kill comes once some of the file is on disk, the others at random.
        const bool whileWriting = kill == 0;
        const int delayMs = random.bounded(1500);
        QElapsedTimer timer;
        timer.start();
        // Tells whether some data has reached the folder under whatever name. Hidden files are
        // included because an unfinished export does not have to carry the log's name.
        const auto written = [&out] {
            QDirIterator files(out.path(), QDir::Files | QDir::Hidden);
            while (files.hasNext()) {
                files.next();
                if (files.fileInfo().size() > 0)
                    return true;
            }
            return false;
        };
        // waitForFinished(1) serves as a pause of a millisecond and also lets QProcess notice that
        // the child has ended. Without it state() would stay at Running, as no event loop is
        // turning here.
        while (child.state() == QProcess::Running
               && (whileWriting ? !written() : timer.elapsed() < delayMs))
            child.waitForFinished(1);
        // Taken before the kill, to tell an interrupted child from one that had already finished.
        const bool running = child.state() == QProcess::Running;
        child.kill();
        // The folder is inspected only once the child is gone and can write no more.
        child.waitForFinished(10000);
        if (whileWriting)
            QVERIFY2(running, "the export ended before it could be killed");
        // Counts the kills that hit a running export with data already on disk.
        if (running && written())
            ++writingKills;
        // No file is one of the two allowed outcomes. If there is one, it has to hold the header
        // and all 40000 rows.
        if (!QFile::exists(path))
            continue;
        bool ok = false;
        QCOMPARE(parseCsv(path, &ok).size(), Rows + 1);
        QVERIFY(ok);
    }
    // If no kill had struck after writing began, the checks above would have shown nothing.
    QVERIFY(writingKills > 0);
}

// The child's side of the kill test. Its arguments are --child at index 1, the database path at 2
// and the CSV path at 3.
int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QSharedPointer<SqlLiteDatabaseConnection> connection(
            new SqlLiteDatabaseConnection(arguments.value(2)));
    QSharedPointer<SqlDatabaseManager> manager(new SqlDatabaseManager(connection));
    LogFileExporter exporter(manager);
    const QFuture<bool> future = exporter.exportLogFile(arguments.value(3));
    // Plain polling without an event loop is enough, since the export runs on another thread.
    while (!future.isFinished())
        QThread::msleep(5);
    return future.result() ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Looked at before QTest gets the arguments, because QTest would reject --child as an unknown
    // option.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestExporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exporter.moc"
