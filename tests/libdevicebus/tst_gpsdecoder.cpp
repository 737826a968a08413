#include "libdevicebus/devices/gpsdecoder.h"

#include "pseudoterminal.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velk::devicelib;

namespace {
// Checksums computed with Python's own XOR over the sentence.
const QByteArray rmc =
        "$GNRMC,123519.50,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*5F\r\n";
const QByteArray rmcSouthWest =
        "$GNRMC,123519.50,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W*50\r\n";
const QByteArray rmcNoHemisphere =
        "$GNRMC,123519.50,A,4807.038,,01131.000,,022.4,084.4,230394,003.1,W*54\r\n";
const QByteArray gga = "$GNGGA,092750.000,5321.6802,N,00630.3372,W,6,8,1.03,61.7,M,55.2,M,,*6F\r\n";
const QByteArray gsa = "$GNGSA,A,3,10,07,05,02,29,04,08,13,,,,,1.72,1.03,1.38*14\r\n";
const QByteArray gpsOnlyRmc =
        "$GPRMC,123519.50,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*41\r\n";
} // namespace

class TestGpsDecoder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void positionFromTheReceiver();
    void hemispheres_data();
    void hemispheres();
    void checksums_data();
    void checksums();
    void splitAndJoinedReads();
    void ggaBeforeAndAfterRmc();
    void fixTypes();
    void garbageIsDroppedWithoutHarm_data();
    void garbageIsDroppedWithoutHarm();
    void fieldsThatAreNoNumberCountAsZero_data();
    void fieldsThatAreNoNumberCountAsZero();
    void timesNoDayHoldsGiveNoTime_data();
    void timesNoDayHoldsGiveNoTime();
    void trackSentenceSetsSpeedAndCourse();
    void portErrorsAreLoggedAsOneLine();

private:
    bool send(const QByteArray &bytes);

    std::unique_ptr<PseudoTerminal> m_pty;
    std::unique_ptr<QSerialPort> m_port;
    std::unique_ptr<GpsDecoder> m_decoder;
};

void TestGpsDecoder::init()
{
    m_pty.reset(new PseudoTerminal);
    QVERIFY(m_pty->isValid());
    m_port.reset(new QSerialPort(m_pty->slaveName()));
    m_port->setBaudRate(9600);
    QVERIFY2(m_port->open(QIODevice::ReadOnly), qPrintable(m_port->errorString()));
    m_decoder.reset(new GpsDecoder(m_port.get()));
}

void TestGpsDecoder::cleanup()
{
    m_decoder.reset();
    m_port.reset();
    m_pty.reset();
}

bool TestGpsDecoder::send(const QByteArray &bytes)
{
    return m_pty->write(bytes);
}

void TestGpsDecoder::positionFromTheReceiver()
{
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    QVERIFY(send(rmc));
    QVERIFY(position.wait(5000));
    const GpsRawData data = position.first().first().value<GpsRawData>();
    QCOMPARE(data.time, QTime(12, 35, 19, 500));
    QCOMPARE(data.date, QDate(1994, 3, 23));
    QVERIFY(qAbs(data.latitude - 48.1173) < 1e-9);
    QVERIFY(qAbs(data.longitude - 11.516667) < 1e-6);
    QVERIFY(qAbs(data.speed - 11.5235) < 1e-4);
    QCOMPARE(data.heading, 84.4f);
    QCOMPARE(data.fixType, 2);
}

void TestGpsDecoder::hemispheres_data()
{
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<bool>("negative");
    QTest::newRow("N, E") << rmc << false;
    QTest::newRow("S, W") << rmcSouthWest << true;
    QTest::newRow("empty") << rmcNoHemisphere << true;
}

void TestGpsDecoder::hemispheres()
{
    QFETCH(QByteArray, sentence);
    QFETCH(bool, negative);
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    QVERIFY(send(sentence));
    QVERIFY(position.wait(5000));
    const GpsRawData data = position.first().first().value<GpsRawData>();
    QCOMPARE(data.latitude < 0, negative);
    QCOMPARE(data.longitude < 0, negative);
    QVERIFY(qAbs(qAbs(data.latitude) - 48.1173) < 1e-9);
}

void TestGpsDecoder::checksums_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::newRow("correct") << QString::fromLatin1(rmc).trimmed() << true;
    QTest::newRow("wrong") << QString::fromLatin1(rmc).trimmed().replace("*5F", "*5E") << false;
    QTest::newRow("not hexadecimal")
            << QString::fromLatin1(rmc).trimmed().replace("*5F", "*ZZ") << false;
    QTest::newRow("none") << "$GNVTG,084.4,T,,M,022.4,N,041.5,K" << true;
    QTest::newRow("one character after the star") << "$GNVTG,1*5" << true;
    QTest::newRow("dollar and one character") << "$G" << true;
    QTest::newRow("no dollar") << "GNVTG,1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestGpsDecoder::checksums()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QCOMPARE(GpsDecoder::isChecksumValid(line), valid);
}

void TestGpsDecoder::splitAndJoinedReads()
{
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    // One sentence over three writes, with pauses so that they arrive as separate reads.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(send(rmc.mid(i * 25, 25)));
        QTest::qWait(50);
    }
    QVERIFY(send(rmc.mid(75)));
    QTRY_COMPARE_WITH_TIMEOUT(position.count(), 1, 5000);
    QVERIFY(send(rmcSouthWest + "$GNVTG,270.0,T,,M,010.0,N,018.5,K\r\n" + rmc));
    QTRY_COMPARE_WITH_TIMEOUT(position.count(), 3, 5000);
    QCOMPARE(position.at(1).first().value<GpsRawData>().latitude < 0, true);
    // The VTG in between set speed and heading; the last RMC overwrote them again.
    QCOMPARE(m_decoder->position().heading, 84.4f);
    QVERIFY(m_decoder->position().latitude > 0);
}

void TestGpsDecoder::ggaBeforeAndAfterRmc()
{
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    QVERIFY(send(gga));
    QVERIFY(position.wait(5000));
    const GpsRawData data = position.first().first().value<GpsRawData>();
    QCOMPARE(data.date, QDate(1999, 12, 31));
    QCOMPARE(data.time, QTime(9, 27, 50, 0));
    QCOMPARE(data.altitude, 61.7);
    QCOMPARE(data.fixType, 3);
    QVERIFY(data.longitude < 0);
    QVERIFY(send(rmc + gga + rmc));
    QTRY_COMPARE_WITH_TIMEOUT(position.count(), 3, 5000);
    QTest::qWait(100);
    QCOMPARE(position.count(), 3); // the GGA after an RMC waits for the next RMC
    QCOMPARE(position.last().first().value<GpsRawData>().date, QDate(1994, 3, 23));
}

void TestGpsDecoder::fixTypes()
{
    m_decoder->decode(QString::fromLatin1(gga).trimmed()); // quality 6: estimated
    m_decoder->decode(QString::fromLatin1(gsa).trimmed());
    QCOMPARE(m_decoder->position().fixType, 3);
    m_decoder->decode(QString::fromLatin1(rmc).trimmed());
    QCOMPARE(m_decoder->position().fixType, 3);
    m_decoder->decode("$GNGSA,A,1,,,,,,,,,,,,,,,");
    QCOMPARE(m_decoder->position().fixType, 0);
    m_decoder->decode("$GNGSA,A,2");
    QCOMPARE(m_decoder->position().fixType, 1);
    m_decoder->decode("$GNGSA,A,3");
    QCOMPARE(m_decoder->position().fixType, 2);
    m_decoder->decode(QString::fromLatin1(rmc).trimmed().replace(",A,", ",V,"));
    QCOMPARE(m_decoder->position().fixType, 0);
}

void TestGpsDecoder::garbageIsDroppedWithoutHarm_data()
{
    QTest::addColumn<QByteArray>("garbage");
    QTest::newRow("wrong checksum") << QByteArray(rmc).replace("*5F", "*00");
    QTest::newRow("GPS-only talker") << gpsOnlyRmc;
    QTest::newRow("truncated RMC") << QByteArray("$GNRMC,123519.50,A\r\n");
    QTest::newRow("truncated GGA") << QByteArray("$GNGGA,1,2,3\r\n");
    QTest::newRow("truncated VTG and GSA") << QByteArray("$GNVTG,1\r\n$GNGSA\r\n");
    QTest::newRow("binary noise") << QByteArray("\x00\xff\xfe$\x01,,,*\r\n", 11);
    QTest::newRow("endless line") << QByteArray(20000, 'A') + "\n";
}

void TestGpsDecoder::garbageIsDroppedWithoutHarm()
{
    QFETCH(QByteArray, garbage);
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    QVERIFY(send(garbage + rmc));
    QVERIFY(position.wait(5000));
    QTest::qWait(50);
    QCOMPARE(position.count(), 1); // only the valid sentence behind the garbage
    QCOMPARE(position.first().first().value<GpsRawData>().date, QDate(1994, 3, 23));
}

void TestGpsDecoder::fieldsThatAreNoNumberCountAsZero_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("heading");
    // Without a checksum, so that the fields alone decide.
    QTest::newRow("RMC minutes, speed and course")
            << "$GNRMC,123519.50,A,48nan,N,011inf,E,nan,inf,230394,003.1,W" << 48.0 << 11.0 << 0.0
            << 0.0 << 0.0;
    QTest::newRow("RMC overflow")
            << "$GNRMC,123519.50,A,481e999,N,01131.000,E,1e999,1e39,230394,003.1,W" << 48.0
            << 11.516667 << 0.0 << 0.0 << 0.0;
    QTest::newRow("GGA altitude")
            << "$GNGGA,092750.000,5321.6802,N,00630.3372,E,1,8,1.03,-inf,M,55.2,M,," << 53.36134
            << 6.50562 << 0.0 << 0.0 << 0.0;
    QTest::newRow("VTG speed and course")
            << "$GNVTG,nan,T,,M,inf,N,041.5,K" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestGpsDecoder::fieldsThatAreNoNumberCountAsZero()
{
    QFETCH(QString, sentence);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, altitude);
    QFETCH(double, speed);
    QFETCH(double, heading);
    m_decoder->feed(sentence.toLatin1() + "\r\n");
    const GpsRawData data = m_decoder->position();
    QCOMPARE(qRound64(data.latitude * 1e5), qRound64(latitude * 1e5));
    QCOMPARE(qRound64(data.longitude * 1e5), qRound64(longitude * 1e5));
    QCOMPARE(data.altitude, altitude);
    QCOMPARE(data.speed, speed);
    QCOMPARE(double(data.heading), heading);
}

void TestGpsDecoder::timesNoDayHoldsGiveNoTime_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QTime>("time");
    QTest::newRow("GGA, 4.4e9 seconds") << "$GNGGA,092744444444444,,,,,,,," << QTime();
    QTest::newRow("RMC, 1e300 seconds")
            << "$GNRMC,1234561e300,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W" << QTime();
    QTest::newRow("RMC, seconds not a number count as none")
            << "$GNRMC,1234nan,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"
            << QTime(12, 34);
    QTest::newRow("GGA, negative seconds") << "$GNGGA,0927-1,,,,,,,," << QTime();
    QTest::newRow("GGA, 60 seconds") << "$GNGGA,092760,,,,,,,," << QTime();
    QTest::newRow("GGA, last millisecond of the day")
            << "$GNGGA,235959.999,,,,,,,," << QTime(23, 59, 59, 999);
}

// The rest of the sentence still counts; only its time is left out.
void TestGpsDecoder::timesNoDayHoldsGiveNoTime()
{
    QFETCH(QString, sentence);
    QFETCH(QTime, time);
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    m_decoder->feed(sentence.toLatin1() + "\r\n");
    QCOMPARE(position.count(), 1);
    QCOMPARE(position.first().first().value<GpsRawData>().time, time);
}

// Speed comes from the knots field (5), not the km/h field (7); the course from field 1.
void TestGpsDecoder::trackSentenceSetsSpeedAndCourse()
{
    QSignalSpy position(m_decoder.get(), &GpsDecoder::positionChanged);
    QVERIFY(send("$GNVTG,270.5,T,,M,010.0,N,018.5,K\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_decoder->position().speed - 5.14444) < 1e-9, 5000);
    QCOMPARE(m_decoder->position().heading, 270.5f);
    QVERIFY(position.isEmpty());
}

void TestGpsDecoder::portErrorsAreLoggedAsOneLine()
{
    const QString text = " GPSPosition error occurred: " + m_port->errorString();
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(text));
    m_decoder->handleError(QSerialPort::NoError);
}

QTEST_GUILESS_MAIN(TestGpsDecoder)
#include "tst_gpsdecoder.moc"
