#include "logdbfixture.h"

#include "liblogdb/logfileexporter.h"

#include "testsupport/childprocess.h"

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
    void failedExportLeavesNoFile();
    void secondExportWhileRunning();
    void killedExportLeavesNoHalfFile();
    void progressSteps_data();
    void progressSteps();
    void csvField_data();
    void csvField();

private:
    bool waitFor(const QFuture<bool> &future);
    int syncRuns() const;
    static QList<QStringList> parseCsv(const QString &path, bool *ok);

    QTemporaryDir m_bin;
    QByteArray m_path;
    QScopedPointer<LogDbFixture::Database> m_database;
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
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = qgetenv("PATH");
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

bool TestExporter::waitFor(const QFuture<bool> &future)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < 30000)
        QTest::qWait(10);
    return future.isFinished();
}

int TestExporter::syncRuns() const
{
    QFile runs(m_bin.filePath(QStringLiteral("runs")));
    if (!runs.open(QIODevice::ReadOnly))
        return 0;
    return runs.readAll().count('\n');
}

QList<QStringList> TestExporter::parseCsv(const QString &path, bool *ok)
{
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
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO events(id, event_type, device_id, time_stamp) "
                                   "VALUES (1, 4, 1, '2026-12-17T09:00:00.000'), "
                                   "(2, 4, NULL, '2026-12-17T09:01:00.000');"));
    QVERIFY(LogDbFixture::exec(db, "INSERT INTO event_values(event_id, unit, value_type, value) "
                                   "VALUES (1, 7, 6, '81.5'), (1, 7, 6, '82;0');"));
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO messages(event_id, category, level, code, "
                                          "title, body) VALUES (1, 3, 1, 1376769, ?, ?);")));
    const QString title = QStringLiteral("Lamp \"hot\"");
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
    QCOMPARE(file.readLine(), QByteArray(Header) + '\n');

    bool ok = false;
    QList<QStringList> rows = parseCsv(path, &ok);
    QVERIFY(ok);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.takeFirst().join(QLatin1Char(';')), QLatin1String(Header));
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
    QCOMPARE(file.readAll(), QByteArray(Header) + '\n');
    QCOMPARE(syncRuns(), runsBefore + 1);
}

void TestExporter::unwritablePath()
{
    const int runsBefore = syncRuns();
    LogFileExporter exporter(m_database->manager);
    const QFuture<bool> future =
            exporter.exportLogFile(m_out.filePath(QStringLiteral("missing/folder/log.csv")));
    QVERIFY(waitFor(future));
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QCOMPARE(syncRuns(), runsBefore + 1);
}

// An export whose statement fails leaves the folder as it was: no empty export under the
// name and nothing beside it.
void TestExporter::failedExportLeavesNoFile()
{
    QVERIFY(LogDbFixture::exec(m_database->db(), "DROP TABLE units;"));
    QDir folder(m_out.filePath(QStringLiteral("failed")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    LogFileExporter exporter(m_database->manager);
    const QFuture<bool> future = exporter.exportLogFile(folder.filePath(QStringLiteral("log.csv")));
    QVERIFY(waitFor(future));
    QCOMPARE(future.resultCount(), 1);
    QVERIFY(!future.result());
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExporter::secondExportWhileRunning()
{
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "INSERT INTO events(time_stamp) VALUES ('a'), ('b'), ('c');"));
    LogFileExporter exporter(m_database->manager);
    const QString first = m_out.filePath(QStringLiteral("first.csv"));
    const QString second = m_out.filePath(QStringLiteral("second.csv"));
    const QFuture<bool> running = exporter.exportLogFile(first);
    const QFuture<bool> refused = exporter.exportLogFile(second);
    QVERIFY(refused.isCanceled());
    QVERIFY(refused.isFinished());
    QCOMPARE(refused.resultCount(), 0);
    QVERIFY(waitFor(running));
    QVERIFY(running.result());
    QVERIFY(!QFile::exists(second));
    bool ok = false;
    QCOMPARE(parseCsv(first, &ok).size(), 4);
    QVERIFY(ok);

    // Once the first has finished, the exporter takes the next one.
    const QFuture<bool> next = exporter.exportLogFile(second);
    QVERIFY(waitFor(next));
    QVERIFY(next.result());
}

namespace {

constexpr int KillRows = 30000;

// Prints each progress value at once, so that the parent can kill the export mid-way.
class ProgressPrinter : public LogFileExporter
{
public:
    using LogFileExporter::LogFileExporter;

    void setExporProgress(int progress) override
    {
        std::printf("progress %d\n", progress);
        std::fflush(stdout);
        LogFileExporter::setExporProgress(progress);
    }
};

// "--child DATABASE FILE": exports the database to the file and prints the result.
int runChild(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    QCoreApplication application(argc, argv);
    const auto connection =
            QSharedPointer<Velk::LoggingDatabase::SqlLiteDatabaseConnection>::create(
                    QString::fromLocal8Bit(argv[2]));
    const auto manager = QSharedPointer<SqlDatabaseManager>::create(connection);
    ProgressPrinter exporter(manager);
    QFuture<bool> future = exporter.exportLogFile(QString::fromLocal8Bit(argv[3]));
    future.waitForFinished();
    std::printf("done %d\n", future.resultCount() == 1 && future.result() ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

} // namespace

// A child exports many rows and is killed at a random point of them: the export's name then
// holds nothing, or, when the kill came after the rename, the whole export.
void TestExporter::killedExportLeavesNoHalfFile()
{
    QVERIFY(LogDbFixture::exec(
            m_database->db(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO events(time_stamp) "
                           "SELECT '2026-12-17T09:00:00.000' FROM n;")
                    .arg(KillRows)));
    // The progress counts messages: one for each event.
    QVERIFY(LogDbFixture::exec(m_database->db(),
                               "INSERT INTO messages(event_id, category, level, code, title, body) "
                               "SELECT id, 3, 1, 1376769, 'Lamp', 'The lamp is hot' FROM events;"));
    QCOMPARE(LogDbFixture::sqlite3(m_database->path, QStringLiteral("SELECT count(*) FROM events;"))
                     .trimmed(),
             QString::number(KillRows));
    QRandomGenerator random(15);
    for (int round = 0; round < 4; ++round) {
        const QString path = m_out.filePath(QStringLiteral("killed%1.csv").arg(round));
        const int killAt = random.bounded(10, 90);
        ChildProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("exporter"), QStringLiteral("--child"), m_database->path, path});
        QVERIFY(child.waitForStarted(10000));
        QByteArray output;
        int progress = -1;
        while (progress < killAt && !output.contains("done")
               && child.state() == QProcess::Running) {
            child.waitForReadyRead(20);
            output += child.readAllStandardOutput();
            const int at = output.lastIndexOf("progress ");
            const int end = output.indexOf('\n', at);
            if (at >= 0 && end > at)
                progress = output.mid(at + 9, end - at - 9).toInt();
        }
        child.kill();
        child.waitForFinished(10000);
        output += child.readAllStandardOutput();
        if (!QFile::exists(path))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.count('\n') == KillRows + 1,
                 qPrintable(QStringLiteral("killed at %1 %: %2 lines under the export's name")
                                    .arg(progress)
                                    .arg(bytes.count('\n'))));
    }
}

namespace {

// Keeps every progress value the export sets.
class ProgressRecorder : public LogFileExporter
{
public:
    using LogFileExporter::LogFileExporter;

    void setExporProgress(int progress) override
    {
        {
            QMutexLocker locker(&m_mutex);
            m_values.append(progress);
        }
        LogFileExporter::setExporProgress(progress);
    }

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
    QList<int> bySix{0};
    for (int p = 6; p <= 96; p += 6)
        bySix.append(p);
    bySix.append(100);
    QTest::newRow("200 rows") << 200 << bySix;
    QTest::newRow("none") << 0 << QList<int>{0, 100};
    QTest::newRow("3 rows, the last reaching 100") << 3 << QList<int>{0, 33, 66, 100, 100};
}

void TestExporter::progressSteps()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, expected);
    QSqlDatabase db = m_database->db();
    QVERIFY(db.transaction());
    for (int i = 1; i <= rows; ++i) {
        QVERIFY(LogDbFixture::exec(db,
                                   QStringLiteral("INSERT INTO events(id) VALUES (%1);").arg(i)));
        QVERIFY(LogDbFixture::exec(
                db, QStringLiteral("INSERT INTO messages(event_id) VALUES (%1);").arg(i)));
    }
    QVERIFY(db.commit());
    ProgressRecorder exporter(m_database->manager);
    const QFuture<bool> future = exporter.exportLogFile(m_out.filePath(QStringLiteral("p.csv")));
    QVERIFY(waitFor(future));
    QVERIFY(future.result());
    QCOMPARE(exporter.values(), expected);
}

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

static int corvaneTestMain_TestExporter(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestExporter test;
    return QTest::qExec(&test, argc, argv);
}
CORVANE_TEST_REGISTRATION(TestExporter)
#include "tst_exporter.moc"
