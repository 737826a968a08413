// The log export read back by Python's csv module, and the crash dump export of a fixture tree
// of the unit's folders.
#include "loggingfixture.h"

#include "crashdumpexporter.h"
#include "loggingcontroller.h"

#include "../../testsupport/logcapture.h"

#include "libsharedbase/system/commandrunner.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::CrashDumpExporter;
using Velk::LoggingController;

namespace {

// The rows of a ";"-separated file as Python's csv reader gives them, as JSON.
QJsonArray pythonCsvRows(const QString &file)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  file});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The unit's system commands are recorded, never run on this machine; each call with the files
// the export folders hold at that moment.
class RecordingRunner : public Tavrin::Shared::ICommandRunner
{
public:
    explicit RecordingRunner(const QString &usb) : m_usb(usb) { }

    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int timeoutMs) override
    {
        QStringList files = filesIn(m_usb);
        for (const QString &folder : QDir(m_usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            files += filesIn(m_usb + QLatin1Char('/') + folder);
        QMutexLocker locker(&m_mutex);
        m_calls << QStringLiteral("%1 %2 %3 [%4]")
                           .arg(program, arguments.join(QLatin1Char(' ')))
                           .arg(timeoutMs)
                           .arg(files.join(QLatin1Char(',')));
        Tavrin::Shared::CommandResult result;
        result.started = true;
        result.exitCode = 0;
        return result;
    }

    QStringList calls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls;
    }

private:
    QString m_usb;
    mutable QMutex m_mutex;
    QStringList m_calls;
};

} // namespace

class TestLogExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void logExportParsesBack();
    void logExportToMissingFolderFails();
    void secondLogExportWaitsForTheFirst_data();
    void secondLogExportWaitsForTheFirst();
    void logExportsOfOneSecondKeepEachFile();
    void crashDumpFixtureTree();
    void crashDumpClashInOneSecond();
    void crashDumpProgramFileAlone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingRunner> m_commands;
    QString m_root;
    QString m_usb;
};

void TestLogExports::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_root = m_dir->filePath(QStringLiteral("root"));
    m_usb = m_dir->filePath(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/media/sdcard")));
    QVERIFY(QDir().mkpath(m_usb));
    qputenv("CORVANE_ROOT", m_root.toLocal8Bit());
    m_commands.reset(new RecordingRunner(m_usb));
    Tavrin::Shared::ICommandRunner::place(m_commands.get());
}

void TestLogExports::cleanup()
{
    Tavrin::Shared::ICommandRunner::place(nullptr);
    LoggingFixture::dropDeferred();
    qunsetenv("CORVANE_ROOT");
}

void TestLogExports::logExportParsesBack()
{
    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    const QStringList bodies{QStringLiteral("plain"), QStringLiteral("semi; colon"),
                             QStringLiteral("say \"hi\""), QStringLiteral("two\nlines")};
    for (const QString &body : bodies) {
        UiMessage message;
        message.setTitle(QStringLiteral("Title"));
        message.setBody(body.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
        message.setLevel(Tavrin::Base::UiMessageTypes::Info);
        emit UiMessenger::instance()->messageChanged(&message);
    }
    QSignalSpy finished(&controller, &LoggingController::logExportFinished);
    // Queued messages are written before the export reads the database.
    controller.exportLogToUsb(m_usb);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    const QStringList files = filesIn(m_usb);
    QCOMPARE(files.size(), 1);
    QVERIFY(QRegularExpression(
                    QStringLiteral(
                            "^RT850_msg_log_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.csv$"))
                    .match(files.first())
                    .hasMatch());

    const QJsonArray rows = pythonCsvRows(QDir(m_usb).filePath(files.first()));
    QCOMPARE(rows.size(), 1 + bodies.size());
    const QJsonArray header = rows.at(0).toArray();
    QCOMPARE(header.at(0).toString(), QString("time_stamp"));
    QCOMPARE(header.at(2).toString(), QString("body"));
    QCOMPARE(header.at(3).toString(), QString("Level"));
    QStringList exported;
    for (int i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows.at(i).toArray();
        // Every field is followed by the separator, the last too.
        QCOMPARE(row.size(), header.size());
        QCOMPARE(row.last().toString(), QString());
        QCOMPARE(row.at(3).toString(), QString("Info"));
        exported << row.at(2).toString().remove(QLatin1Char('\n'));
    }
    QCOMPARE(exported, QStringList({"plain", "semi; colon", "say \"hi\"", "twolines"}));
    // The stick is flushed once the file is whole, through the unit's commands.
    QCOMPARE(m_commands->calls(), QStringList({"sync  30000 [" + files.first() + "]"}));
}

void TestLogExports::logExportToMissingFolderFails()
{
    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    QSignalSpy finished(&controller, &LoggingController::logExportFinished);
    controller.exportLogToUsb(m_usb + QStringLiteral("/gone/"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QCOMPARE(finished.first().first().toBool(), false);
}

void TestLogExports::secondLogExportWaitsForTheFirst_data()
{
    QTest::addColumn<bool>("firstFolderExists");
    QTest::newRow("both written") << true;
    QTest::newRow("first fails") << false;
}

// A second export asked for while one runs starts once the first has ended, and each end is
// told, in order: the screen releases the stick only after the file it waits for is whole.
void TestLogExports::secondLogExportWaitsForTheFirst()
{
    QFETCH(bool, firstFolderExists);
    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    const QString first = m_usb + QStringLiteral("/first");
    const QString second = m_usb + QStringLiteral("/second");
    if (firstFolderExists)
        QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    QSignalSpy finished(&controller, &LoggingController::logExportFinished);
    QList<QStringList> secondFilesAtEnd;
    connect(&controller, &LoggingController::logExportFinished, this,
            [&]() { secondFilesAtEnd << filesIn(second); });
    controller.exportLogToUsb(first);
    controller.exportLogToUsb(second);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
    QCOMPARE(finished.at(0).first().toBool(), firstFolderExists);
    QCOMPARE(finished.at(1).first().toBool(), true);
    QCOMPARE(secondFilesAtEnd.first(), QStringList());
    QCOMPARE(filesIn(first).size(), firstFolderExists ? 1 : 0);
    QCOMPARE(filesIn(second).size(), 1);
}

// An export whose name is taken by one of the same second, an earlier run's or the one just
// before it in the queue, writes a file of its own and replaces none.
void TestLogExports::logExportsOfOneSecondKeepEachFile()
{
    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    // The names of the next seconds are taken, whenever the exports start.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList earlier;
    for (int second = 0; second < 30; ++second) {
        earlier << QStringLiteral("RT850_msg_log_")
                           + now.addSecs(second).toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"))
                           + QStringLiteral(".csv");
        writeFile(m_usb + QLatin1Char('/') + earlier.last(), "earlier export");
    }
    QSignalSpy finished(&controller, &LoggingController::logExportFinished);
    // With a trailing "/" the folder is used as it stands.
    controller.exportLogToUsb(m_usb + QLatin1Char('/'));
    controller.exportLogToUsb(m_usb + QLatin1Char('/'));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
    QCOMPARE(finished.at(0).first().toBool(), true);
    QCOMPARE(finished.at(1).first().toBool(), true);
    for (const QString &name : earlier) {
        QFile file(m_usb + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier export"));
    }
    QStringList added = filesIn(m_usb);
    for (const QString &name : earlier)
        added.removeOne(name);
    QCOMPARE(added.size(), 2);
    const QRegularExpression numbered(
            QStringLiteral("^RT850_msg_log_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d_[23]\\.csv$"));
    for (const QString &name : added) {
        QVERIFY2(numbered.match(name).hasMatch(), qPrintable(name));
        const QJsonArray rows = pythonCsvRows(QDir(m_usb).filePath(name));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.at(0).toArray().at(0).toString(), QString("time_stamp"));
    }
}

void TestLogExports::crashDumpFixtureTree()
{
    writeFile(m_root + "/media/sdcard/coredump/core.corvane2.1234", "core one");
    writeFile(m_root + "/media/sdcard/coredump/core.gst.99", "core two");
    writeFile(m_root + "/media/sdcard/coredump/.hidden", "not exported");
    QDir().mkpath(m_root + "/media/sdcard/coredump/folder");
    writeFile(m_root + "/usr/local/corvane2/corvane2.log", "log");
    writeFile(m_root + "/usr/local/corvane2/corvane2.log.1", "older log");
    writeFile(m_root + "/usr/local/corvane2/other.log", "not ours");
    writeFile(m_root + "/usr/local/corvane2/bin/corvane2", "program");

    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    LogCapture log;
    QSignalSpy finished(&controller, &LoggingController::crashDumpExportFinished);
    const QDateTime before = QDateTime::currentDateTime();
    controller.exportCrashDumpToUsb(m_usb); // no trailing "/": one is added
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    const QStringList folders = QDir(m_usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    // No control unit known: the serial number is 0.
    QVERIFY2(folders.first() == CrashDumpExporter::exportFolderName(before, 0)
                     || folders.first()
                                == CrashDumpExporter::exportFolderName(before.addSecs(1), 0),
             qPrintable(folders.first()));
    QVERIFY(folders.first().endsWith(QLatin1String("_0")));
    const QString target = QDir(m_usb).filePath(folders.first());
    QCOMPARE(filesIn(target), QStringList({"core.corvane2.1234", "core.gst.99", "corvane2",
                                           "corvane2.log", "corvane2.log.1"}));
    QFile copy(target + "/core.gst.99");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("core two"));
    // Every export is on the record.
    QCOMPARE(log.linesContaining(QStringLiteral("Crash dump export to ") + m_usb).size(), 1);
    // The copies are flushed to the stick once they are all there, through the unit's commands.
    QCOMPARE(m_commands->calls(),
             QStringList({"sync  30000 [core.corvane2.1234,core.gst.99,corvane2,corvane2.log,"
                          "corvane2.log.1]"}));
}

void TestLogExports::crashDumpClashInOneSecond()
{
    writeFile(m_root + "/usr/local/corvane2/bin/corvane2", "new program");
    // An earlier run of the same second left its folder: the folders of the next seconds are
    // laid out as such a run leaves them, whenever this run starts.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 30; ++second) {
        const QString folder = CrashDumpExporter::exportFolderName(now.addSecs(second), 0);
        writeFile(m_usb + "/" + folder + "/corvane2", "earlier run");
    }
    CrashDumpExporter exporter;
    QFuture<bool> run = exporter.exportCrashDump(m_usb + QStringLiteral("/"));
    run.waitForFinished();
    QCOMPARE(run.result(), false);
    // Nothing was overwritten, nothing added.
    for (const QString &folder : QDir(m_usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QCOMPARE(filesIn(m_usb + "/" + folder), QStringList({"corvane2"}));
        QFile copy(m_usb + "/" + folder + "/corvane2");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("earlier run"));
    }
    QCOMPARE(QDir(m_usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 30);
}

void TestLogExports::crashDumpProgramFileAlone()
{
    // Nothing at all: the program file is still tried, and its copy fails.
    CrashDumpExporter exporter;
    QFuture<bool> run = exporter.exportCrashDump(m_usb);
    // A second start while the first runs is refused at once.
    QFuture<bool> refused = exporter.exportCrashDump(m_usb);
    if (run.isRunning()) {
        QVERIFY(refused.isFinished());
        QVERIFY(refused.isCanceled());
        QCOMPARE(refused.resultCount(), 0);
    }
    run.waitForFinished();
    QCOMPARE(run.result(), false);
    QCOMPARE(run.progressValue(), 100);
    QCOMPARE(CrashDumpExporter::sourceFiles(),
             QStringList({m_root + QStringLiteral("/usr/local/corvane2/bin/corvane2")}));
}

QTEST_GUILESS_MAIN(TestLogExports)
#include "tst_logexports.moc"
