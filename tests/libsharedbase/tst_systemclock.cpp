/*
 * Tests the setting and reading of the system clock against shell scripts that take the place of
 * the date and hwclock commands. The scripts lie in a temporary directory that becomes the whole
 * PATH, and each run adds a line to a record file there, from which the tests learn what ran, with
 * which arguments and in which order. A behaviour file makes a script fail, crash or hang. Setting
 * the clock runs date first and hwclock only if date succeeded; the settings object reports the
 * outcome as signals.
 */
#include "libsharedbase/system/systemdatetime.h"
#include "testsupport/logcapture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using Tavrin::OsSettings;
using Tavrin::SystemDateTime;

namespace {

// date and hwclock stand-ins: each call appends one line to the record, its arguments
// separated by "|", and ends the way the behaviour file says.
const char *FakeScript = R"(#!/bin/sh
dir=${0%/*}
name=${0##*/}
line="$name"
for a in "$@"; do line="$line|$a"; done
echo "$line" >> "$dir/record"
# As date's own option parsing: -s without its value is refused.
if [ "$name" = date ] && [ "${line##*|}" = "-s" ]; then
  echo "date: option requires an argument -- 's'" >&2; exit 1
fi
behaviour=
[ -f "$dir/$name.behaviour" ] && read -r behaviour < "$dir/$name.behaviour"
case "$behaviour" in
fail) echo "$name: cannot set the clock" >&2; exit 1 ;;
crash) kill -SEGV $$ ;;
hang) echo $$ > "$dir/$name.pid"; exec /bin/sleep 60 ;;
esac
exit 0
)";

} // namespace

class TestSystemClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this before each test function and before each data row, so a record or
    // behaviour never carries over.
    void init();
    void cleanupTestCase();

    void commandsCarryTheirArguments_data();
    void commandsCarryTheirArguments();
    void settingsSignalOnSuccess();
    void failingDateStopsThere_data();
    void failingDateStopsThere();
    void failingHardwareClockFails();
    void slowStartCountsAgainstTheTime();
    void readingFollowsTheClock();

private:
    // Chooses how the named script ends from now on: fail, crash or hang. Without the file it
    // exits with 0.
    void behave(const QString &program, const QString &behaviour)
    {
        QFile file(m_dir.filePath(program + ".behaviour"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(behaviour.toUtf8());
    }
    // Returns the calls in the order they were made. No record file means that nothing was run and
    // gives an empty list.
    QStringList record() const
    {
        QFile file(m_dir.filePath("record"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QStringList errorLines(const LogCapture &log) const
    {
        return log.content().split('\n').filter("System");
    }

    QTemporaryDir m_dir;
    // The PATH from before the tests, needed to restore it and to find python3, which the replaced
    // PATH hides.
    QByteArray m_path;
};

void TestSystemClock::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const char *name : {"date", "hwclock"}) {
        QFile script(m_dir.filePath(name));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(FakeScript);
        // Must be closed before it is run: closing writes out the buffered text, and Linux refuses
        // to execute a file that is still open for writing.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The stand-ins alone: the unit's real clock commands must never be found.
    m_path = qgetenv("PATH");
    // Child processes inherit this PATH. The scripts still work under it because they use shell
    // builtins and name /bin/sleep by its full path.
    qputenv("PATH", QFile::encodeName(m_dir.path()));
}

void TestSystemClock::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void TestSystemClock::init()
{
    for (const char *name : {"record", "date.behaviour", "hwclock.behaviour", "date.pid"})
        QFile::remove(m_dir.filePath(name));
}

void TestSystemClock::commandsCarryTheirArguments_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("calls");
    const QString hwclock = "hwclock|--systohc|--utc";
    QTest::newRow("time") << "time" << QStringList{"date|-u|-s|14:05:09", hwclock};
    QTest::newRow("date") << "date" << QStringList{"date|-u|-s|2024-03-07", hwclock};
    // The separators prove that date and time travel as one argument; split in two they would be
    // recorded as 2024-03-07|10:11:12.
    QTest::newRow("date and time, one argument")
            << "datetime" << QStringList{"date|-u|-s|2024-03-07 10:11:12", hwclock};
    // An empty argument would make date set the clock to midnight.
    QTest::newRow("invalid time, no argument") << "invalid time" << QStringList{"date|-u|-s"};
    // February 30 does not exist, so no value follows -s. The script refuses that with exit code
    // 1, and hwclock is not reached.
    QTest::newRow("invalid date, no argument") << "invalid date" << QStringList{"date|-u|-s"};
}

void TestSystemClock::commandsCarryTheirArguments()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, calls);
    SystemDateTime clock;
    bool ok = false;
    if (operation == "time")
        ok = clock.setTime(QTime(14, 5, 9));
    else if (operation == "date")
        ok = clock.setDate(QDate(2024, 3, 7));
    else if (operation == "datetime")
        ok = clock.setDateTime(QDateTime(QDate(2024, 3, 7), QTime(10, 11, 12)));
    else if (operation == "invalid time")
        ok = clock.setTime(QTime(25, 0, 0));
    else
        ok = clock.setDateTime(QDateTime(QDate(2024, 2, 30), QTime(10, 11, 12)));
    // Two recorded calls mean that date succeeded and hwclock followed; a single one means that
    // date was refused, so the result must be false.
    QCOMPARE(ok, calls.size() == 2);
    QCOMPARE(record(), calls);
}

void TestSystemClock::settingsSignalOnSuccess()
{
    OsSettings settings;
    // One list for all three signals, since separate spies would show their counts but not their
    // order.
    QStringList order;
    connect(&settings, &OsSettings::timeChanged, this, [&] { order << "time"; });
    connect(&settings, &OsSettings::dateChanged, this, [&] { order << "date"; });
    connect(&settings, &OsSettings::clockNotSet, this, [&] { order << "not set"; });
    settings.setProperty("time", QTime(14, 5, 9));
    QCOMPARE(order, QStringList{"time"});
    QCOMPARE(record().value(0), QString("date|-u|-s|14:05:09"));

    // Empties the record, so that the size check below counts only the calls made for the date.
    init();
    order.clear();
    settings.setProperty("date", QDate(2024, 3, 7));
    // Setting the date also sends a time of day to the command, hence both signals, date first.
    QCOMPARE(order, QStringList({"date", "time"}));
    const QStringList calls = record();
    QCOMPARE(calls.size(), 2);
    // The date with the time of day it was set at.
    QVERIFY2(QRegularExpression("^date\\|-u\\|-s\\|2024-03-07 \\d\\d:\\d\\d:\\d\\d$")
                     .match(calls.first())
                     .hasMatch(),
             qPrintable(calls.first()));
    QVERIFY(OsSettings::instance());
    QCOMPARE(OsSettings::instance(), OsSettings::instance());
}

void TestSystemClock::failingDateStopsThere_data()
{
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QString>("logged");
    QTest::newRow("exit 1") << "fail"
                            << "System command <date -u -s 14:05:09> - ";
    QTest::newRow("crash") << "crash"
                           << "System command process crash!";
    QTest::newRow("hang") << "hang"
                          << "System command <date -u -s 14:05:09> did not finish";
    // Not a behaviour the script knows: the test renames the script away, and as PATH holds only
    // this directory, no other date is found.
    QTest::newRow("missing") << "missing"
                             << "System command <date -u -s 14:05:09> could not start";
}

void TestSystemClock::failingDateStopsThere()
{
    QFETCH(QString, behaviour);
    QFETCH(QString, logged);
    if (behaviour == "missing")
        QVERIFY(QFile::rename(m_dir.filePath("date"), m_dir.filePath("date.away")));
    else
        behave("date", behaviour);
    LogCapture log;
    OsSettings settings;
    QSignalSpy time(&settings, &OsSettings::timeChanged);
    QSignalSpy notSet(&settings, &OsSettings::clockNotSet);
    QElapsedTimer clock;
    clock.start();
    settings.setTime(QTime(14, 5, 9));
    const qint64 took = clock.elapsed();
    // Put back before the first check, because a failing check leaves the function at once and
    // later tests would have no date script.
    if (behaviour == "missing")
        QVERIFY(QFile::rename(m_dir.filePath("date.away"), m_dir.filePath("date")));
    QCOMPARE(time.size(), 0);
    QCOMPARE(notSet.size(), 1);
    const QStringList lines = errorLines(log);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(logged), qPrintable(lines.first()));
    QVERIFY(!record().join('\n').contains("hwclock"));
    if (behaviour == "hang") {
        QVERIFY(took >= SystemDateTime::CommandTimeoutMs - 100);
        // The hanging command was ended, not left behind.
        QFile pidFile(m_dir.filePath("date.pid"));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        // The script writes its own process id and then replaces itself with sleep by exec, so
        // this id is that of the hanging sleep.
        const int pid = pidFile.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        // Signal 0 is not delivered; it only tests whether the process exists. A killed process
        // still exists until its parent has collected it, hence the repeated tries.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 10000);
    }
}

void TestSystemClock::failingHardwareClockFails()
{
    behave("hwclock", "fail");
    LogCapture log;
    QVERIFY(!SystemDateTime().setDate(QDate(2024, 3, 7)));
    // Both commands ran, so the false result above comes from hwclock alone.
    QCOMPARE(record().size(), 2);
    QVERIFY(log.content().contains("System command <hwclock --systohc --utc> - "));

    // Through the QML side: no change announced, the refusal is.
    OsSettings settings;
    QSignalSpy date(&settings, &OsSettings::dateChanged);
    QSignalSpy time(&settings, &OsSettings::timeChanged);
    QSignalSpy notSet(&settings, &OsSettings::clockNotSet);
    settings.setProperty("date", QDate(2024, 3, 7));
    QCOMPARE(date.size() + time.size(), 0);
    QCOMPARE(notSet.size(), 1);
}

// A command that takes long to start gets no more time to run: the whole command, start and end
// included, holds the caller for at most its time. The kernel holds the start of the date
// stand-in while another process keeps a lease on its file (one of this process would be
// inherited by the command and hold its own start).
void TestSystemClock::slowStartCountsAgainstTheTime()
{
    behave("date", "hang");
    const QString python =
            QStandardPaths::findExecutable("python3", QString::fromLocal8Bit(m_path).split(':'));
    QVERIFY(!python.isEmpty());
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", QString::fromLocal8Bit(m_path));
    holder.setProcessEnvironment(environment);
    // The holder takes a write lease on the script file, reports it, keeps it for 3 seconds and
    // gives it up by closing the file. It ignores SIGIO, which the kernel sends when another
    // process opens the file, because the signal's default action would end the holder and free
    // the lease early.
    holder.start(python, {"-c",
                          "import fcntl,os,signal,sys,time\n"
                          "signal.signal(signal.SIGIO, signal.SIG_IGN)\n"
                          "fd=os.open(sys.argv[1], os.O_RDONLY)\n"
                          "fcntl.fcntl(fd, fcntl.F_SETLEASE, fcntl.F_WRLCK)\n"
                          "print('held', flush=True)\n"
                          "time.sleep(3)\n"
                          "os.close(fd)\n",
                          m_dir.filePath("date")});
    // The clock may be set only after this report; earlier, the script could start before the
    // lease exists.
    QVERIFY2(holder.waitForReadyRead(20000), holder.readAllStandardError().constData());
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
    QElapsedTimer clock;
    clock.start();
    const bool set = SystemDateTime().setTime(QTime(14, 5, 9));
    const qint64 took = clock.elapsed();
    QVERIFY(holder.waitForFinished(20000));
    QCOMPARE(holder.exitCode(), 0);
    QVERIFY(!set);
    // If the time ran only from the command's start, the 3 seconds of the lease would come on top
    // of it and exceed the 1000 ms allowed here.
    QVERIFY2(took < SystemDateTime::CommandTimeoutMs + 1000, qPrintable(QString::number(took)));
    // It started after the lease and was ended when its time was up.
    QVERIFY(record().join('\n').startsWith("date"));
    QVERIFY(!record().join('\n').contains("hwclock"));
}

void TestSystemClock::readingFollowsTheClock()
{
    OsSettings settings;
    QSignalSpy time(&settings, &OsSettings::timeChanged);
    const QTime first = settings.time();
    // Longer than a second, so the two readings differ even if they carry whole seconds only.
    QTest::qWait(1100);
    QVERIFY(settings.time() != first);
    QCOMPARE(settings.date(), QDate::currentDate());
    // Reading neither signals a change nor, as the empty record shows, runs a command.
    QCOMPARE(time.size(), 0);
    QVERIFY(record().isEmpty());
}

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_systemclock.moc"
