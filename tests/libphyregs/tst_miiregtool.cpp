/*
 * Runs MiiRegTool against an in-memory register file that logs its accesses as text, so the order
 * of reads and writes is checked along with the returned values. ToolWithFake hands the register
 * file to the tool and keeps a pointer to it, through which a test presets registers, queues
 * samples and picks the access that fails. The tool's results are then compared with the log and
 * with its error values. Two tests leave this pattern: one lets an absent interface reach the real
 * ioctls, and one redirects the error output to count messages.
 */
#include "libphyregs/miiregisteraccess.h"
#include "libphyregs/miiregtool.h"

#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <deque>
#include <functional>
#include <linux/mii.h>
#include <map>
#include <unistd.h>

using Velk::MiiRegTool;

namespace {

// Registers in memory. Register 21 answers from scripted samples while there are any; the
// access numbered failAt (1-based, reads and writes alike) fails.
class FakeRegisterFile : public Velk::MiiRegisterAccess
{
public:
    // Reads log the register but not its value; the value shows up in what the tool returns.
    bool readRegister(int reg, uint16_t &value) override
    {
        // Counting comes before the comparison, so the first access is number 1 and a failAt of 0
        // matches none. A failed access is counted too, so the one after it works again.
        if (++calls == failAt) {
            log << QStringLiteral("r%1 failed").arg(reg);
            errno = EIO;
            return false;
        }
        log << QStringLiteral("r%1").arg(reg);
        // Once the queue is empty, register 21 falls back to the map, so the link tests read back
        // what they wrote there.
        if (reg == 21 && !samples.empty()) {
            value = samples.front();
            samples.pop_front();
            return true;
        }
        // Indexing the map creates a missing entry as zero, so a register that was not preset
        // reads as 0.
        value = registers[reg];
        return true;
    }
    bool writeRegister(int reg, uint16_t value) override
    {
        // The increment stands left of the ||, so refused writes are counted as well and failAt
        // keeps its numbering.
        if (++calls == failAt || refuseWrites) {
            log << QStringLiteral("w%1 failed").arg(reg);
            errno = EIO;
            return false;
        }
        // Values are padded to four lower-case hex digits: 0x0C00 to register 24 becomes
        // "w24=0c00". The expected strings depend on this form.
        log << QStringLiteral("w%1=%2").arg(reg).arg(value, 4, 16, QLatin1Char('0'));
        registers[reg] = value;
        return true;
    }

    // Failed writes start with "w" too, so they stay in the result, in order, as "w14 failed".
    QStringList writes() const
    {
        QStringList result;
        for (const QString &entry : log) {
            if (entry.startsWith(QLatin1Char('w')))
                result << entry;
        }
        return result;
    }

    std::map<int, uint16_t> registers;
    std::deque<uint16_t> samples;
    // Reads and writes share this count. Setting it back to 0 makes the next access number 1
    // again.
    int calls = 0;
    int failAt = 0;
    // Every write fails, as a driver that lets registers be read only.
    bool refuseWrites = false;
    QStringList log;
};

// Bundles a tool with the register file it owns, a new pair for each test that needs one.
struct ToolWithFake
{
    ToolWithFake()
    {
        // The raw pointer has to be taken before the move, which leaves owned empty.
        auto owned = std::make_unique<FakeRegisterFile>();
        fake = owned.get();
        tool = std::make_unique<MiiRegTool>(1, "eth1", std::move(owned));
    }
    // Not owned: valid as long as tool lives.
    FakeRegisterFile *fake;
    std::unique_ptr<MiiRegTool> tool;
};

// The fourteen writes expected ahead of the one to register 0, whatever the parameters are.
// Registers 23 and 21 are written in turn, so the order matters as much as the values.
const QStringList linkSequence = {"w24=0c00", "w23=0001", "w21=0027", "w23=0f92", "w21=9225",
                                  "w14=ac00", "w23=0ffd", "w21=1c3f", "w23=0ffe", "w21=1c3f",
                                  "w23=0f99", "w21=7180", "w23=0f9a", "w21=34c0"};

} // namespace

// QTest runs the private slots as tests; a slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row. The class has no members, so no state passes from one
// test to the next.
class TestMiiRegTool : public QObject
{
    Q_OBJECT

private slots:
    void linkParameters_data();
    void linkParameters();
    void linkParametersStopAtFailingWrite();
    void calculateSqi_data();
    void calculateSqi();
    void sqiFromSamples();
    void sqiFailsAtFiftyFirstSample();
    void readsAndDerivedValues_data();
    void readsAndDerivedValues();
    void failedReadsAreReported_data();
    void failedReadsAreReported();
    void crcCounterSelectsBeforeReading();
    void writeReadsBack();
    void requestRecordTakesSixteenBytesOfName();
    void missingInterfaceFailsCleanly();
    void failureWrittenOncePerRun();
};

// The rows show two independent parts of the control value: 100 adds 0x0200 and the flag adds
// 0x0008, which together give 0x0208.
void TestMiiRegTool::linkParameters_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("control");
    QTest::newRow("flag, 100") << true << 100 << "w0=0208";
    QTest::newRow("no flag, 100") << false << 100 << "w0=0200";
    QTest::newRow("flag, 10") << true << 10 << "w0=0008";
    QTest::newRow("no flag, 10") << false << 10 << "w0=0000";
}

void TestMiiRegTool::linkParameters()
{
    QFETCH(bool, flag);
    QFETCH(int, number);
    QFETCH(QString, control);
    ToolWithFake phy;
    const int result = phy.tool->setLinkParameters(flag, number);
    QCOMPARE(phy.fake->writes(), linkSequence + QStringList{control});
    // The result is the value read back from register 0, the last one written: 0x0208, or 520, for
    // the first row.
    QCOMPARE(result, int(phy.fake->registers[0]));
    // Every write is read back before the next one.
    QCOMPARE(phy.fake->log.size(), 2 * 15);
}

void TestMiiRegTool::linkParametersStopAtFailingWrite()
{
    ToolWithFake phy;
    // Five writes with their read-backs take accesses 1 to 10, so the eleventh is the write to
    // register 14.
    phy.fake->failAt = 2 * 5 + 1; // the sixth write
    QCOMPARE(phy.tool->setLinkParameters(true, 100), MiiRegTool::WriteFailed);
    QCOMPARE(phy.fake->writes(), linkSequence.mid(0, 5) + QStringList{"w14 failed"});
    QVERIFY(!phy.fake->log.contains("w0=0208"));

    ToolWithFake readBack;
    readBack.fake->failAt = 2; // the first read-back
    // A failed read-back counts as a failed write, since the caller cannot know what the register
    // now holds.
    QCOMPARE(readBack.tool->setLinkParameters(false, 10), MiiRegTool::WriteFailed);
    QCOMPARE(readBack.fake->log, QStringList({"w24=0c00", "r24 failed"}));
}

// The d values in the row names fit 10 * log10(327.68 / sample): a sample of 100 gives 5.2 and
// 32768 gives -20. Samples 30 and 34 lie on either side of the step between levels 5 and 4.
void TestMiiRegTool::calculateSqi_data()
{
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("level");
    QTest::newRow("32768: d = -20") << 32768 << 0;
    QTest::newRow("10: d about 15.2") << 10 << 5;
    QTest::newRow("100: d about 5.2") << 100 << 3;
    QTest::newRow("200: d about 2.1") << 200 << 2;
    QTest::newRow("300: d about 0.4") << 300 << 1;
    QTest::newRow("30: d about 10.4") << 30 << 5;
    QTest::newRow("34: d about 9.8") << 34 << 4;
    // Zero has no finite logarithm, yet it must give the top level.
    QTest::newRow("0: infinitely good") << 0 << 5;
}

void TestMiiRegTool::calculateSqi()
{
    QFETCH(int, sample);
    QFETCH(int, level);
    // With a hundred equal samples, the test pins the level for a value, not how differing samples
    // are combined.
    std::vector<int> samples(100, sample);
    QCOMPARE(MiiRegTool::calculateSqi(samples.data(), 100), level);
}

void TestMiiRegTool::sqiFromSamples()
{
    ToolWithFake phy;
    phy.fake->samples.assign(100, 100);
    QCOMPARE(phy.tool->getSQIValue(), 3);
    // The first five entries are one whole sample and the sixth starts the next, so both registers
    // are written again for every sample.
    QCOMPARE(phy.fake->log.mid(0, 6),
             QStringList({"w24=0c00", "r24", "w23=0002", "r23", "r21", "w24=0c00"}));
    QCOMPARE(phy.fake->log.count("r21"), 100);
}

void TestMiiRegTool::sqiFailsAtFiftyFirstSample()
{
    ToolWithFake phy;
    phy.fake->samples.assign(100, 10);
    // Each sample is two writes with their read-backs and one read: five accesses.
    phy.fake->failAt = 50 * 5 + 5;
    // Fifty samples use accesses 1 to 250, and 255 is the read of the fifty-first. The fifty good
    // samples must not yield a level.
    QCOMPARE(phy.tool->getSQIValue(), MiiRegTool::ReadFailed);
    QCOMPARE(phy.fake->log.count("r21"), 50);
    QCOMPARE(phy.fake->log.last(), QString("r21 failed"));
}

void TestMiiRegTool::readsAndDerivedValues_data()
{
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("expected");
    // The two link values differ in bit 0x0004 alone, the link status bit of register 1.
    QTest::newRow("link up") << 1 << 0x796d << "link" << 1;
    QTest::newRow("link down") << 1 << 0x7969 << "link" << 0;
    QTest::newRow("receive errors") << 18 << 1234 << "receive" << 1234;
    // The largest counter value must stay positive; passed through a signed 16-bit type it would
    // become -1.
    QTest::newRow("false carrier") << 19 << 65535 << "carrier" << 65535;
    // The upper byte is dropped: 0x1234 gives 0x34, or 52.
    QTest::newRow("idle errors, low byte") << 15 << 0x1234 << "idle" << 0x34;
    QTest::newRow("raw register") << 7 << 0xbeef << "raw7" << 0xbeef;
}

// Names without a branch, such as "raw" and "raw7", end at the read of register 7. A new operation
// needs its own branch above that, or its rows would test the raw read.
int runOperation(MiiRegTool &tool, const QString &operation)
{
    if (operation == "link")
        return tool.getLinkStatus();
    if (operation == "receive")
        return tool.getReceiveErrorCounter();
    if (operation == "carrier")
        return tool.getFalseCarrierSenseCounter();
    if (operation == "idle")
        return tool.getIdleErrorCounter();
    if (operation == "crc")
        return tool.getCRCErrorCounter();
    if (operation == "sqi")
        return tool.getSQIValue();
    return tool.readValueFromRegister(7);
}

void TestMiiRegTool::readsAndDerivedValues()
{
    QFETCH(int, reg);
    QFETCH(int, value);
    QFETCH(QString, operation);
    QFETCH(int, expected);
    ToolWithFake phy;
    phy.fake->registers[reg] = uint16_t(value);
    QCOMPARE(runOperation(*phy.tool, operation), expected);
}

void TestMiiRegTool::failedReadsAreReported_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("failAt");
    QTest::newRow("link status") << "link" << 1;
    QTest::newRow("idle errors") << "idle" << 1;
    QTest::newRow("receive errors") << "receive" << 1;
    QTest::newRow("false carrier") << "carrier" << 1;
    // Access 1 writes register 30, access 2 reads it back, and access 3 reads the counter itself.
    QTest::newRow("crc errors") << "crc" << 3;
    QTest::newRow("raw register") << "raw" << 1;
}

void TestMiiRegTool::failedReadsAreReported()
{
    QFETCH(QString, operation);
    QFETCH(int, failAt);
    ToolWithFake phy;
    phy.fake->registers[1] = 0xffff; // a -10 taken as bits would also read as link up
    phy.fake->failAt = failAt;
    // In two's complement -10 ends in 0xf6, where bit 0x0004 is set, so masking before the failure
    // check would report the link as up.
    QCOMPARE(runOperation(*phy.tool, operation), MiiRegTool::ReadFailed);
}

void TestMiiRegTool::crcCounterSelectsBeforeReading()
{
    ToolWithFake phy;
    phy.fake->registers[20] = 77;
    QCOMPARE(phy.tool->getCRCErrorCounter(), 77);
    // The log has to pin the order, because the fake would return 77 from register 20 even without
    // the write to register 30.
    QCOMPARE(phy.fake->log, QStringList({"w30=8000", "r30", "r20"}));
}

void TestMiiRegTool::writeReadsBack()
{
    ToolWithFake phy;
    QCOMPARE(phy.tool->writeValueToRegister(0, 0x1140), 0x1140);
    QCOMPARE(phy.tool->resetInterface(), 0x8000);
    QCOMPARE(phy.fake->log, QStringList({"w0=1140", "r0", "w0=8000", "r0"}));
    // Counted from the accesses made so far, this makes the very next one fail: the write of the
    // reset.
    phy.fake->failAt = phy.fake->calls + 1;
    QCOMPARE(phy.tool->resetInterface(), MiiRegTool::WriteFailed);
}

void TestMiiRegTool::requestRecordTakesSixteenBytesOfName()
{
    ifreq request;
    // The fill pattern exposes any checked byte that prepareRequest leaves unset.
    memset(&request, 0xAA, sizeof request);
    Velk::MiiIoctlRegisterAccess::prepareRequest(request, "abcdefghijklmnopqrstuvwxyz", 21, 0x0C00);
    // The name is cut at 16 bytes with no terminating null, so the array is built with an explicit
    // size.
    QCOMPARE(QByteArray(request.ifr_name, sizeof request.ifr_name), QByteArray("abcdefghijklmnop"));
    const auto *data = reinterpret_cast<const mii_ioctl_data *>(&request.ifr_ifru);
    // The PHY address is not among the arguments; prepareRequest sets it to 1 itself.
    QCOMPARE(int(data->phy_id), 1);
    QCOMPARE(int(data->reg_num), 21);
    QCOMPARE(int(data->val_in), 0x0C00);
    QCOMPARE(int(data->val_out), 0);

    // The record is reused on purpose: letters of the long name must not remain behind the four of
    // "eth1".
    Velk::MiiIoctlRegisterAccess::prepareRequest(request, "eth1", 1, 0);
    QCOMPARE(QByteArray(request.ifr_name, sizeof request.ifr_name),
             QByteArray("eth1").leftJustified(16, '\0'));
}

// Only a name that no interface carries may reach the real ioctls here.
void TestMiiRegTool::missingInterfaceFailsCleanly()
{
    // Built without a register access, the tool goes to the system, which knows no interface of
    // this name.
    MiiRegTool tool(1, "corvnoif0");
    QCOMPARE(tool.readValueFromRegister(1), MiiRegTool::ReadFailed);
    QCOMPARE(tool.getLinkStatus(), MiiRegTool::ReadFailed);
    QCOMPARE(tool.getIdleErrorCounter(), MiiRegTool::ReadFailed);
    QCOMPARE(tool.writeValueToRegister(23, 2), MiiRegTool::WriteFailed);
}

// The diagnosis asks five times a second: a missing interface is written to the error output
// once, not at every read, and again only after a read has worked in between.
void TestMiiRegTool::failureWrittenOncePerRun()
{
    // Swaps the descriptor behind stderr for a temporary file while run is called, then returns
    // what arrived there.
    const auto errorOutputOf = [](const std::function<void()> &run) {
        QTemporaryFile file;
        // This text names no ioctl, so a test that expects one or two messages fails here instead
        // of passing unnoticed.
        if (!file.open())
            return QByteArray("no temporary file");
        // Text still buffered has to leave before the switch, or it would land in the file; the
        // flush after run does the same for the other direction.
        fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(file.handle(), STDERR_FILENO);
        run();
        fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        // The duplicated descriptor shares its offset with the file, which now stands behind the
        // written text.
        file.seek(0);
        return file.readAll();
    };
    MiiRegTool missing(1, "corvnoif0");
    const QByteArray written = errorOutputOf([&missing] {
        for (int i = 0; i < 10; ++i)
            missing.getLinkStatus();
    });
    QCOMPARE(written.count("SIOCGMIIREG"), 1);

    auto access = std::make_unique<FakeRegisterFile>();
    FakeRegisterFile *fake = access.get();
    MiiRegTool tool(1, "eth1", std::move(access));
    const QByteArray again = errorOutputOf([&] {
        // Access 1 fails and is reported, access 2 works and ends that run of failures. After the
        // count is reset, the next read fails and is reported again; the last one fails with no
        // success in between and stays silent. That makes two messages.
        fake->failAt = 1;
        tool.readValueFromRegister(1);
        tool.readValueFromRegister(1); // works
        fake->calls = 0;
        tool.readValueFromRegister(1);
        fake->calls = 0;
        tool.readValueFromRegister(1);
    });
    QCOMPARE(again.count("SIOCGMIIREG"), 2);

    // Writes refused while reads work: a poll's two hundred writes are written once, and the
    // working reads between them do not count as a write that worked.
    const QByteArray refused = errorOutputOf([&] {
        fake->failAt = 0;
        fake->refuseWrites = true;
        for (int poll = 0; poll < 3; ++poll) {
            tool.getSQIValue();
            tool.getCRCErrorCounter();
        }
    });
    QCOMPARE(refused.count("SIOCSMIIREG"), 1);
    // Reads and writes keep separate states: every read works here, so the read ioctl must not be
    // named.
    QCOMPARE(refused.count("SIOCGMIIREG"), 0);
    // Once a write has worked, the next refusal is written again.
    const QByteArray refusedAgain = errorOutputOf([&] {
        // The tool still remembers the refusals from the block above. The first reset works and
        // ends them, the second is refused and reported, the third is refused silently.
        fake->refuseWrites = false;
        tool.resetInterface();
        fake->refuseWrites = true;
        tool.resetInterface();
        tool.resetInterface();
    });
    QCOMPARE(refusedAgain.count("SIOCSMIIREG"), 1);
}

// No application object is created, as the tests need no event loop. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestMiiRegTool)
#include "tst_miiregtool.moc"
