#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/bus/canserialgateway.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/bus/serialmsg.h"
#include "libdevicebus/devices/gpsdecoder.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/firmware/cintelhexfile.h"
#include "libdevicebus/firmware/csrecordfile.h"
#include "libdevicebus/setup/devicesetupcmds.h"
#include "libdevicebus/setup/scmdfile.h"

#include "firmwarefixtures.h"
#include "recordinggateway.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/can.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace velk::devicelib;

// Randomized input, a fixed number of cases from a fixed seed (so a run does not depend on
// how fast the machine is): frames and lines from the bus are outside input and must never
// crash the decoders or let a malformed frame through.
class TestFuzz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void framesThroughTheRegistry();
    void recordsThroughTheSocketGateway();
    void linesThroughTheParser();
    void linesThroughTheSerialGateway();
    void setupCommandFiles();
    void firmwareFiles();
    void nmeaSentences();

private:
    QByteArray mutated(const QByteArray &text);
    QByteArray randomBytes(int size);
    QByteArray randomLine();
    QRandomGenerator m_random{20261217};
    static constexpr int FrameCount = 20000;
    static constexpr int RecordCount = 5000;
    static constexpr int LineCount = 20000;
    static constexpr int FileCount = 300;
    static constexpr int FirmwareFileCount = 400;
    static constexpr int NmeaLineCount = 5000;
};

void TestFuzz::initTestCase()
{
    QLoggingCategory::setFilterRules("velk.devicelib.debug=false\nvelk.devicelib.warning=false");
}

QByteArray TestFuzz::randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (char &c : b)
        c = char(m_random.bounded(256));
    return b;
}

QByteArray TestFuzz::randomLine()
{
    static const QByteArray alphabet = "CAC 0123456789;;;-+ \t\rVERxyz\xff";
    switch (m_random.bounded(4)) {
    case 0:
        return randomBytes(m_random.bounded(40));
    case 1: {
        QByteArray line;
        const int n = m_random.bounded(60);
        for (int i = 0; i < n; ++i)
            line += alphabet.at(m_random.bounded(alphabet.size()));
        return line;
    }
    default: {
        QByteArray line = "CAC " + QByteArray::number(m_random.bounded(-5, 1 << 30));
        const int count = m_random.bounded(-2, 12);
        line += ";" + QByteArray::number(count);
        const int fields = qMax(0, count + m_random.bounded(-1, 2));
        for (int i = 0; i < fields; ++i)
            line += ";" + QByteArray::number(m_random.bounded(-10, 400));
        if (m_random.bounded(3) == 0)
            line[m_random.bounded(line.size())] = char(m_random.bounded(256));
        return line;
    }
    }
}

void TestFuzz::framesThroughTheRegistry()
{
    System system;
    RecordingGateway gateway;
    system.setGateway(&gateway);
    // Models of several kinds on the bus, listening to themselves.
    for (int classId :
         {154, 86, 87, 155, 157, 3, 145, 0, 23, 88, 63, 151, 108, 120, 67, 61, 112, 12}) {
        Device p(&system);
        p.setNodeId(CanId::NodeId(classId % 40));
        p.setDeviceId(quint32(classId));
        system.createDevice(p);
    }
    for (int frames = 1; frames <= FrameCount; ++frames) {
        // Mostly identifiers of the known nodes, sometimes anything of 29 bits.
        const int id = m_random.bounded(4) == 0 ? int(m_random.bounded(1u << 29))
                                                : int(m_random.bounded(6100));
        CanMsgSPtr msg(new CanMsg(CanId::MsgId(id), nullptr));
        const QByteArray bytes = randomBytes(m_random.bounded(9));
        for (int i = 0; i < bytes.size(); ++i)
            msg->setData<unsigned char>(i, uchar(bytes.at(i)));
        QVERIFY(msg->getLength() <= 8);
        QVERIFY(int(msg->getGroupId()) >= 0 && int(msg->getGroupId()) <= 3);
        QVERIFY(int(msg->getNodeId()) >= -1 && int(msg->getNodeId()) <= 255);
        system.receiveCanMsg(msg);
        if (frames % 64 == 0)
            gateway.takeSent();
    }
    // Announcements among the noise may add devices, one set per node at most.
    QVERIFY(system.getDeviceCount() <= 256 * 2);
}

void TestFuzz::recordsThroughTheSocketGateway()
{
    int fds[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    const int gatewayEnd = fds[0];
    CanSocketGateway::setSocketOpener([gatewayEnd](const QString &) { return gatewayEnd; });
    CanSocketGateway gateway;
    gateway.open();
    QVERIFY(gateway.isConnected());
    int delivered = 0;
    bool allValid = true;
    bool markerSeen = false;
    connect(&gateway, &CanGateway::messageReceived, this, [&](CanMsgSPtr msg) {
        ++delivered;
        const int id = msg->getId();
        markerSeen = markerSeen || id == 0x7FF;
        allValid = allValid && id > 0 && id <= 0x1FFFFFFF && msg->getLength() <= 8;
    });
    // Short records are reported on standard output, once each; keep that out of the log.
    fflush(stdout);
    const int savedStdout = ::dup(1);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    int sent = 0;
    for (int i = 0; i < RecordCount; ++i) {
        QByteArray record;
        if (m_random.bounded(4) == 0) {
            record = randomBytes(m_random.bounded(40)); // any size, any content
        } else {
            can_frame f;
            std::memset(&f, 0, sizeof(f));
            f.can_id = m_random.generate(); // flag bits included
            f.can_dlc = quint8(m_random.bounded(16));
            const QByteArray data = randomBytes(8);
            std::memcpy(f.data, data.constData(), 8);
            record = QByteArray(reinterpret_cast<const char *>(&f), sizeof(f));
        }
        // A full buffer waits for the gateway to read.
        for (int tries = 0; tries < 100000; ++tries) {
            if (::send(fds[1], record.constData(), size_t(record.size()), MSG_DONTWAIT)
                == ssize_t(record.size())) {
                ++sent;
                break;
            }
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    fflush(stdout);
    ::dup2(savedStdout, 1);
    ::close(savedStdout);
    ::close(devNull);
    can_frame marker;
    std::memset(&marker, 0, sizeof(marker));
    marker.can_id = 0x7FF;
    // The buffer may be full: keep the gateway reading while the marker waits to go out.
    QTRY_VERIFY_WITH_TIMEOUT(::send(fds[1], &marker, sizeof(marker), MSG_DONTWAIT) > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(markerSeen, 5000); // everything before it has been read
    ::close(fds[1]);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
    QCOMPARE(sent, RecordCount);
    QVERIFY(allValid);
    QVERIFY(delivered > 1);
}

void TestFuzz::linesThroughTheParser()
{
    int wellFormed = 0;
    for (int i = 0; i < LineCount; ++i) {
        const QByteArray line = randomLine();
        SerialMsg msg(line);
        const CanMsgSPtr frame = msg.toCanMsg();
        QVERIFY(frame);
        QVERIFY(frame->getLength() >= 0 && frame->getLength() <= 8);
        if (msg.isWellFormedCanLine()) {
            ++wellFormed;
            const QByteArray again = SerialMsg::fromCanMsg(frame)->getText();
            QVERIFY(SerialMsg(again).isWellFormedCanLine());
            const CanMsgSPtr back = SerialMsg(again).toCanMsg();
            QCOMPARE(back->getId(), frame->getId());
            QCOMPARE(back->getLength(), frame->getLength());
        }
    }
    QVERIFY(wellFormed > 10);
}

void TestFuzz::linesThroughTheSerialGateway()
{
    CanSerialGateway gateway;
    bool allValid = true;
    int delivered = 0;
    connect(&gateway, &CanGateway::messageReceived, this, [&](CanMsgSPtr msg) {
        ++delivered;
        const int id = msg->getId();
        allValid = allValid && id > 0 && id <= 0x1FFFFFFF && msg->getLength() <= 8;
    });
    for (int i = 0; i < LineCount; ++i)
        gateway.receiveMessage(randomLine() + "\r\n");
    QVERIFY(allValid);
    QVERIFY(delivered > 0);
}

void TestFuzz::setupCommandFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray valid =
            "Velk.SetupCmdFile.Version=2.0\r\nVelk.DeviceName=F\r\nVelk.SetupCmdFile.Encrypted="
            "0\r\n"
            "Velk.SetupCmdFile.Checksum=0\r\n\r\n"
            "\"LCL1\", 910, SETUP_PARAM, RW,Protect_1, WProt_3, CHAR, UNS, NO_UNIT, 000.000.000, "
            "255.255.255, \"Lasercurrent, left\"\r\n"
            "\"ADC\", 100, STATUS_PARAM, R, Protect_1, WProt_1, FLOAT, FLT, Volt, 1.0.0, 2.0.0, "
            "\"x\"\r\n";
    const QString path = dir.filePath("F.scmd");
    int loaded = 0;
    for (int i = 0; i < FileCount; ++i) {
        QByteArray content = valid;
        const int edits = m_random.bounded(1, 4);
        for (int i = 0; i < edits; ++i) {
            const int at = m_random.bounded(content.size());
            if (m_random.bounded(2))
                content[at] = char(m_random.bounded(256));
            else
                content.remove(at, m_random.bounded(1, 6));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        ScmdFile file;
        DeviceSetupCmds *set = nullptr;
        const ScmdFile::ErrorCode code = file.Load(path, set, ScmdFile::LoadingMode_SuperUser);
        QVERIFY(code >= ScmdFile::SCMD_SUCCESS_LOAD && code <= ScmdFile::SCMD_ERROR_INVALID_NAME);
        QCOMPARE(set != nullptr, code == ScmdFile::SCMD_SUCCESS_LOAD);
        if (set) {
            ++loaded;
            QVERIFY(set->GetSetupCmdCount() <= 2);
            delete set;
        }
    }
    QVERIFY(loaded > 0);
}

QByteArray TestFuzz::mutated(const QByteArray &text)
{
    QByteArray out = text;
    const int edits = 1 + int(m_random.bounded(4));
    for (int i = 0; i < edits && !out.isEmpty(); ++i) {
        const int at = int(m_random.bounded(uint(out.size())));
        switch (m_random.bounded(4)) {
        case 0: // another byte
            out[at] = char(m_random.bounded(256));
            break;
        case 1: // a hexadecimal digit that keeps the line well formed but wrong
            out[at] = "0123456789ABCDEF"[m_random.bounded(16)];
            break;
        case 2: // cut
            out.truncate(at);
            break;
        default: // a line end or a record start in the middle
            out.insert(at, m_random.bounded(2) ? "\r\n" : ":S1");
        }
    }
    return out;
}

void TestFuzz::firmwareFiles()
{
    QTemporaryDir dir;
    QByteArray image(200, '\0');
    for (char &c : image)
        c = char(m_random.bounded(256));
    const QByteArray intel = ":15000099000001007C000001047CFFFFFFFF7C000002007C005E\n"
                             + srecCat(dir, {{0x200, image}}, QStringLiteral("-intel"), 8);
    const QByteArray srecord = srecCat(dir, {{0x10000, image}}, QStringLiteral("-motorola"), 24);
    QVERIFY(!intel.isEmpty() && !srecord.isEmpty());
    for (int files = 0; files < FirmwareFileCount; ++files) {
        const bool hex = files % 2 == 0;
        const QByteArray text = mutated(hex ? intel : srecord);
        void *buffer = std::malloc(size_t(text.size()) + 1);
        std::memcpy(buffer, text.constData(), size_t(text.size()));
        FirmwareUpdate *update = nullptr;
        int result;
        if (hex) {
            CIntelHexFile file;
            result = file.ProcessIntelHexMemory(buffer, (unsigned long)text.size(), update,
                                                EIHXLoadingMode(files % 4 == 0));
        } else {
            CSRecordFile file;
            result = file.ProcessSRecordMemory(buffer, uint(text.size()), update,
                                               TSRLoadingMode(files % 3));
        }
        QVERIFY(result == 0 || result == 2 || result == 3);
        QCOMPARE(update != nullptr, result == 0);
        if (update) {
            // Whatever was accepted lies within its blocks.
            quint32 total = 0;
            for (quint32 i = 0; i < update->GetRecordCount(); ++i)
                total += update->GetRecord(i)->length;
            QCOMPARE(total, update->GetDataSize());
            delete update;
        }
    }
}

void TestFuzz::nmeaSentences()
{
    GpsDecoder decoder(nullptr);
    const QByteArray sentence =
            "$GNRMC,123519.50,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*5F\r\n"
            "$GNGGA,092750.000,5321.6802,N,00630.3372,W,6,8,1.03,61.7,M,55.2,M,,*6F\r\n";
    for (int lines = 0; lines < NmeaLineCount; ++lines) {
        QByteArray text = mutated(sentence);
        // Checksums are only a byte: strip them sometimes so that the decoders see the damage.
        if (m_random.bounded(2))
            text.replace('*', '#');
        decoder.feed(text + "\n");
        decoder.decode(QString::fromLatin1(randomLine()));
    }
    const GpsRawData position = decoder.position();
    QVERIFY(position.fixType >= 0 && position.fixType <= 4);
}

QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"
