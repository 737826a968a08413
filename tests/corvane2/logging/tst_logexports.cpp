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
#include <QScopeGuard>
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

// The unit's flush, which a killed export never reaches and a finished one need not run here.
class QuietRunner : public Tavrin::Shared::ICommandRunner
{
public:
    Tavrin::Shared::CommandResult run(const QString &, const QStringList &, int) override
    {
        Tavrin::Shared::CommandResult result;
        result.started = true;
        result.exitCode = 0;
        return result;
    }
};

// Holds the export's flush until the test lets it go, so that the run is known to be running.
class GateRunner : public Tavrin::Shared::ICommandRunner
{
public:
    Tavrin::Shared::CommandResult run(const QString &, const QStringList &, int) override
    {
        m_entered.release();
        m_open.acquire();
        Tavrin::Shared::CommandResult result;
        result.started = true;
        result.exitCode = 0;
        return result;
    }

    bool waitEntered() { return m_entered.tryAcquire(1, 30000); }
    void open() { m_open.release(); }

private:
    QSemaphore m_entered;
    QSemaphore m_open;
};

// Exports the crash dumps of the unit under CORVANE_ROOT into the folder given.
int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QuietRunner commands;
    Tavrin::Shared::ICommandRunner::place(&commands);
    CrashDumpExporter exporter;
    QFuture<bool> run = exporter.exportCrashDump(application.arguments().value(2));
    run.waitForFinished();
    return run.result() ? 0 : 1;
}

// Whether the process holds a file open for writing in the folder, under any name.
bool writesInto(qint64 pid, const QString &folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool sameContent(const QString &left, const QString &right)
{
    QFile a(left);
    QFile b(right);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    }
    return true;
}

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
    void crashDumpFolderNotCreatable();
    void newerCrashDumpExportIsReported();
    void killedCrashDumpExportLeavesNoPartialCopy();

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
    GateRunner gate;
    Tavrin::Shared::ICommandRunner::place(&gate);
    CrashDumpExporter exporter;
    QFuture<bool> run = exporter.exportCrashDump(m_usb);
    // A failed check still lets the run end before the exporter goes.
    const auto release = qScopeGuard([&]() {
        gate.open();
        run.waitForFinished();
    });
    QVERIFY(gate.waitEntered());
    // A second start while the first runs is refused at once.
    QFuture<bool> refused = exporter.exportCrashDump(m_usb);
    QVERIFY(run.isRunning());
    QVERIFY(refused.isStarted());
    QVERIFY(refused.isFinished());
    QVERIFY(refused.isCanceled());
    QCOMPARE(refused.resultCount(), 0);
    gate.open();
    run.waitForFinished();
    QCOMPARE(run.result(), false);
    QCOMPARE(run.progressValue(), 100);
    QCOMPARE(CrashDumpExporter::sourceFiles(),
             QStringList({m_root + QStringLiteral("/usr/local/corvane2/bin/corvane2")}));
}

// Where the dated folder cannot be made, the files go straight into the chosen folder.
void TestLogExports::crashDumpFolderNotCreatable()
{
    writeFile(m_root + "/media/sdcard/coredump/core.corvane2.5", "core");
    writeFile(m_root + "/usr/local/corvane2/bin/corvane2", "program");
    // Files hold the folder names of the next seconds, whenever the run starts.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int second = 0; second < 30; ++second) {
        taken << CrashDumpExporter::exportFolderName(now.addSecs(second), 0);
        writeFile(m_usb + "/" + taken.last(), "not a folder");
    }
    CrashDumpExporter exporter;
    QFuture<bool> run = exporter.exportCrashDump(m_usb);
    run.waitForFinished();
    QCOMPARE(run.result(), true);
    QCOMPARE(QDir(m_usb).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QStringList files = filesIn(m_usb);
    for (const QString &name : taken)
        QVERIFY(files.removeOne(name));
    QCOMPARE(files, QStringList({"core.corvane2.5", "corvane2"}));
}

// A second export started while the first runs: both go on, and the newer one's end is told,
// here a success where the older one failed.
void TestLogExports::newerCrashDumpExportIsReported()
{
    writeFile(m_root + "/media/sdcard/coredump/core.corvane2.6", "core");
    writeFile(m_root + "/usr/local/corvane2/bin/corvane2", "program");
    writeFile(m_usb + "/plain file", "no folder can be made below it");
    GateRunner gate;
    Tavrin::Shared::ICommandRunner::place(&gate);
    LoggingController controller(m_root + QStringLiteral("/media/sdcard"), nullptr,
                                 UiMessenger::instance());
    QSignalSpy finished(&controller, &LoggingController::crashDumpExportFinished);
    const auto release = qScopeGuard([&]() {
        gate.open();
        gate.open();
        QThreadPool::globalInstance()->waitForDone();
    });
    controller.exportCrashDumpToUsb(m_usb + QStringLiteral("/plain file/older"));
    QVERIFY(gate.waitEntered());
    const QString newer = m_usb + QStringLiteral("/newer");
    QVERIFY(QDir().mkpath(newer));
    controller.exportCrashDumpToUsb(newer);
    QVERIFY(gate.waitEntered());
    gate.open();
    gate.open();
    QThreadPool::globalInstance()->waitForDone();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    const QStringList folders = QDir(newer).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QCOMPARE(filesIn(newer + "/" + folders.first()), QStringList({"core.corvane2.6", "corvane2"}));
    // The older one's end, come by now, is not told.
    LoggingFixture::dropDeferred();
    QCOMPARE(finished.size(), 1);
}

// An export killed at any point leaves under a source's name only the whole copy: the child
// exports a large core dump and is killed while it writes into the stick's folder, then at
// random moments.
void TestLogExports::killedCrashDumpExportLeavesNoPartialCopy()
{
    const QString core = m_root + "/media/sdcard/coredump/core.corvane2.77";
    writeFile(core, QByteArray());
    {
        // Mostly a hole, so that it costs little to make; its ends are data.
        QFile file(core);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QRandomGenerator random(104);
        QByteArray block(1 << 20, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        QVERIFY(file.write(block) == block.size());
        QVERIFY(file.resize(qint64(256) << 20));
        QVERIFY(file.seek(file.size() - block.size()));
        QVERIFY(file.write(block) == block.size());
    }
    writeFile(m_root + "/media/sdcard/coredump/core.gst.78", "small core");
    writeFile(m_root + "/usr/local/corvane2/corvane2.log", "log");
    writeFile(m_root + "/usr/local/corvane2/bin/corvane2", "program");
    const QStringList sources = CrashDumpExporter::sourceFiles();

    QRandomGenerator random(34);
    constexpr int Kills = 3;
    for (int kill = 0; kill < Kills; ++kill) {
        const QString usb = m_usb + QStringLiteral("/round%1").arg(kill);
        QVERIFY(QDir().mkpath(usb));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), usb});
        QVERIFY(child.waitForStarted(10000));
        // The first kill comes while a copy is being written, the others at random.
        const bool whileWriting = kill == 0;
        const int delayMs = random.bounded(400);
        QElapsedTimer timer;
        timer.start();
        while (child.state() == QProcess::Running
               && (whileWriting ? !writesInto(child.processId(), usb) : timer.elapsed() < delayMs))
            child.waitForFinished(1);
        const bool running = child.state() == QProcess::Running;
        child.kill();
        child.waitForFinished(10000);
        if (whileWriting)
            QVERIFY2(running, "the export ended before it could be killed");
        QDirIterator copies(usb, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (copies.hasNext()) {
            const QString copy = copies.next();
            for (const QString &source : sources) {
                if (QFileInfo(source).fileName() == copies.fileName())
                    QVERIFY2(sameContent(source, copy), qPrintable(copy));
            }
        }
    }
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestLogExports test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logexports.moc"
