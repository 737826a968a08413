// The Ethernet link diagnosis: the log step from the environment, the tables of the reports
// and their logging rhythm, and the own PHY's samples over a register map of the test's own,
// through the application's timer tick.
#include "brrdiagnosis.h"
#include "corvaneapplication.h"

#include "../../testsupport/logcapture.h"

#include "libphyregs/miiregisteraccess.h"
#include "libphyregs/miiregtool.h"

#include <QMap>
#include <QtTest>

#include <cerrno>
#include <memory>

using Velk::Diagnosis::BrrDiagnosis;

namespace {

// A PHY's registers; reads of the listed registers fail as the real access does.
class RegisterMap : public Velk::MiiRegisterAccess
{
public:
    QMap<int, uint16_t> registers;
    QList<int> failing;

    bool readRegister(int reg, uint16_t &value) override
    {
        if (failing.contains(reg)) {
            errno = EIO;
            return false;
        }
        value = registers.value(reg);
        return true;
    }
    bool writeRegister(int reg, uint16_t value) override
    {
        if (failing.contains(reg)) {
            errno = EIO;
            return false;
        }
        registers[reg] = value;
        return true;
    }
};

struct Phy
{
    RegisterMap *map = nullptr;
    std::unique_ptr<BrrDiagnosis> diagnosis;
};

Phy makePhy()
{
    Phy phy;
    auto map = std::make_unique<RegisterMap>();
    phy.map = map.get();
    map->registers[1] = 0x0004; // link up
    map->registers[15] = 0x0203; // idle errors in the low byte
    map->registers[18] = 5; // receive errors
    map->registers[20] = 7; // CRC errors
    map->registers[21] = 100; // signal quality samples
    phy.diagnosis = std::make_unique<BrrDiagnosis>(QStringLiteral("eth1"), std::move(map));
    return phy;
}

QStringList stateLines(const LogCapture &log, int port)
{
    return log.linesContaining(QStringLiteral("State for device on port id %1:").arg(port));
}

} // namespace

class TestLinkDiagnosis : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void logStepFromEnvironment_data();
    void logStepFromEnvironment();
    void firstReportLogsAndStepIsKept();
    void sampleCounterWraps();
    void absoluteAndIncrementCounters();
    void portsInAscendingOrder();
    void ownPhySumsOverFourTicks();
    void failedReadsAreSkipped_data();
    void failedReadsAreSkipped();
    void realPhyReadsFail();
};

void TestLinkDiagnosis::cleanup()
{
    qunsetenv("QJ2_BBR_STATUS_COUNTER_LOG_STEPS");
}

void TestLinkDiagnosis::logStepFromEnvironment_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("steps");
    QTest::newRow("unset") << false << QByteArray() << 60;
    QTest::newRow("empty") << true << QByteArray("") << 60;
    QTest::newRow("not a number") << true << QByteArray("abc") << 60;
    QTest::newRow("zero") << true << QByteArray("0") << 60;
    QTest::newRow("ten") << true << QByteArray("10") << 10;
    QTest::newRow("65,536") << true << QByteArray("65536") << 60;
    QTest::newRow("65,537") << true << QByteArray("65537") << 1;
}

void TestLinkDiagnosis::logStepFromEnvironment()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, text);
    QFETCH(int, steps);
    if (set)
        qputenv("QJ2_BBR_STATUS_COUNTER_LOG_STEPS", text);
    Phy phy = makePhy();
    QCOMPARE(int(phy.diagnosis->counterLogSteps()), steps);
}

void TestLinkDiagnosis::firstReportLogsAndStepIsKept()
{
    qputenv("QJ2_BBR_STATUS_COUNTER_LOG_STEPS", "10");
    Phy phy = makePhy();
    LogCapture log;
    for (int report = 0; report < 25; ++report)
        phy.diagnosis->brrStatusChangedForDevice(7, 1, 4, 0, 1);
    // Reports 0, 10 and 20 log.
    QCOMPARE(stateLines(log, 7).size(), 3);
    QCOMPARE(stateLines(log, 7).first().section(QStringLiteral("]"), -1),
             QString("State for device on port id 7: LS 1, SQI 4"));
    QCOMPARE(log.linesContaining(QStringLiteral("Errors for device on port id 7: ErrId 0, "))
                     .last()
                     .section(QStringLiteral("]"), -1),
             QString("Errors for device on port id 7: ErrId 0, ErrCnt 21"));
}

void TestLinkDiagnosis::sampleCounterWraps()
{
    Phy phy = makePhy();
    LogCapture log;
    // Reports 0 to 65,535 log at 0, 60, ..., 65,520.
    for (int report = 0; report < 65536; ++report)
        phy.diagnosis->brrStatusChangedForDevice(7, 1, 4, 4, 1);
    QCOMPARE(phy.diagnosis->sampleCounter(), quint16(0));
    QCOMPARE(stateLines(log, 7).size(), 1093);
    // The counter is back at 0: the next report logs, 16 after the pass at 65,520.
    phy.diagnosis->brrStatusChangedForDevice(7, 1, 4, 4, 1);
    QCOMPARE(stateLines(log, 7).size(), 1094);
    phy.diagnosis->brrStatusChangedForDevice(7, 1, 4, 4, 1);
    QCOMPARE(stateLines(log, 7).size(), 1094);
}

void TestLinkDiagnosis::absoluteAndIncrementCounters()
{
    Phy phy = makePhy();
    BrrDiagnosis &d = *phy.diagnosis;
    const QList<QList<int>> reports{{5, 7}, {5, 3}, {12, 7}, {12, 3}, {0, 65535}, {0, 65535}};
    for (const QList<int> &report : reports)
        d.brrStatusChangedForDevice(2, 1, 3, uchar(report.at(0)), ushort(report.at(1)));
    const QMap<int, quint32> counters = d.errorCounters(2);
    QCOMPARE(counters.value(5), 3u); // ids 4 to 9 hold the latest value
    QCOMPARE(counters.value(12), 10u); // any other id adds up
    QCOMPARE(counters.value(0), 131070u);
    QCOMPARE(d.linkState(2), uchar(1));
    QCOMPARE(d.sqiValue(2), uchar(3));
}

void TestLinkDiagnosis::portsInAscendingOrder()
{
    qputenv("QJ2_BBR_STATUS_COUNTER_LOG_STEPS", "3");
    Phy phy = makePhy();
    LogCapture log;
    phy.diagnosis->brrStatusChangedForDevice(6, 1, 5, 0, 1);
    phy.diagnosis->brrStatusChangedForDevice(2, 0, 2, 9, 4);
    phy.diagnosis->brrStatusChangedForDevice(6, 1, 5, 1, 1);
    phy.diagnosis->brrStatusChangedForDevice(6, 1, 5, 2, 1); // logs
    const QStringList lines = log.linesContaining(QStringLiteral("for device on port id"));
    QStringList texts;
    for (const QString &line : lines.mid(2)) // the first pass: port 6 and its one counter
        texts << line.section(QStringLiteral("]"), -1);
    QCOMPARE(texts, QStringList({"State for device on port id 2: LS 0, SQI 2",
                                 "Errors for device on port id 2: ErrId 9, ErrCnt 4",
                                 "State for device on port id 6: LS 1, SQI 5",
                                 "Errors for device on port id 6: ErrId 0, ErrCnt 1",
                                 "Errors for device on port id 6: ErrId 1, ErrCnt 1",
                                 "Errors for device on port id 6: ErrId 2, ErrCnt 1"}));
}

void TestLinkDiagnosis::ownPhySumsOverFourTicks()
{
    Phy phy = makePhy();
    for (int tick = 0; tick < 8; ++tick)
        CorvaneApplication::reportLinkState(*phy.diagnosis, nullptr);
    const QMap<int, quint32> counters = phy.diagnosis->errorCounters(BrrDiagnosis::OwnPortId);
    // The receive error counter is read for ids 0 and 1.
    QCOMPARE(counters, (QMap<int, quint32>{{0, 10}, {1, 10}, {2, 6}, {3, 14}}));
    QCOMPARE(phy.diagnosis->linkState(6), uchar(1));
    QCOMPARE(phy.map->registers.value(30), uint16_t(0x8000)); // the CRC counter's page
}

void TestLinkDiagnosis::failedReadsAreSkipped_data()
{
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QList<int>>("storedIds");
    // Lines: one per run of failed samples; a good sample after a run ends it.
    QTest::addColumn<int>("failureLines");
    QTest::addColumn<int>("recoveryLines");
    // Two counters share the receive register: two failed samples in a row, twice.
    QTest::newRow("receive counter") << QList<int>{18} << QList<int>{2, 3} << 2 << 2;
    QTest::newRow("idle counter") << QList<int>{15} << QList<int>{0, 1, 3} << 2 << 2;
    QTest::newRow("signal quality") << QList<int>{21} << QList<int>{} << 1 << 0;
    QTest::newRow("link status") << QList<int>{1} << QList<int>{} << 1 << 0;
}

void TestLinkDiagnosis::failedReadsAreSkipped()
{
    QFETCH(QList<int>, failing);
    QFETCH(QList<int>, storedIds);
    QFETCH(int, failureLines);
    QFETCH(int, recoveryLines);
    Phy phy = makePhy();
    phy.map->failing = failing;
    LogCapture log;
    for (int tick = 0; tick < 8; ++tick)
        CorvaneApplication::reportLinkState(*phy.diagnosis, nullptr);
    const QMap<int, quint32> counters = phy.diagnosis->errorCounters(BrrDiagnosis::OwnPortId);
    QCOMPARE(counters.keys(), storedIds);
    // What is stored is a measurement, never the failure's value.
    for (const quint32 value : counters)
        QVERIFY2(value <= 14, qPrintable(QString::number(value)));
    QCOMPARE(log.linesContaining(QStringLiteral("PHY read failed on eth1")).size(), failureLines);
    QCOMPARE(log.linesContaining(QStringLiteral("PHY reads on eth1 work again")).size(),
             recoveryLines);
    if (!storedIds.isEmpty())
        QCOMPARE(phy.diagnosis->sqiValue(6) <= 5, true);
}

void TestLinkDiagnosis::realPhyReadsFail()
{
    // No such interface here: the real register access fails every read.
    BrrDiagnosis diagnosis(QStringLiteral("corvane-none0"));
    QCOMPARE(diagnosis.getSQIValue(), Velk::MiiRegTool::ReadFailed);
    QCOMPARE(diagnosis.readErrorCounter(diagnosis.nextErrorCounterId()),
             Velk::MiiRegTool::ReadFailed);
    QCOMPARE(diagnosis.readErrorCounter(12), 0);
    LogCapture log;
    CorvaneApplication::reportLinkState(diagnosis, nullptr);
    QVERIFY(diagnosis.errorCounters(BrrDiagnosis::OwnPortId).isEmpty());
    QCOMPARE(log.linesContaining(QStringLiteral("PHY read failed on corvane-none0")).size(), 1);
    // Twenty samples a second on a unit without the interface: a reminder per thousand, not a
    // line per sample.
    for (int tick = 1; tick < 2500; ++tick)
        CorvaneApplication::reportLinkState(diagnosis, nullptr);
    QCOMPARE(log.linesContaining(QStringLiteral("PHY read failed on corvane-none0")).size(), 3);
}

QTEST_MAIN(TestLinkDiagnosis)
#include "tst_linkdiagnosis.moc"
