/*
 * Checks how pairs of GStreamer error domain and code turn into the error values of the player,
 * recorder, streamer and merger. Each row of the table gives one pair and three expected values,
 * and the test runs once per row. The merger has no column, since it must agree with the streamer.
 */
#include "libgstpipeline/cgsterrormapper.h"

#include <QTest>

#include <gst/gst.h>

using Tavrin::GStreamer::CGstErrorMapper;
using Tavrin::Multimedia::CMediaObject;

class TestErrorMapper : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
};

void TestErrorMapper::mapping_data()
{
    QTest::addColumn<uint>("domain");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("recorder");
    QTest::addColumn<int>("streamer");

    // The domains are quarks handed out at run time, so they are fetched here and passed as plain
    // numbers.
    const uint resource = GST_RESOURCE_ERROR;
    const uint stream = GST_STREAM_ERROR;
    const uint core = GST_CORE_ERROR;
    using E = CMediaObject;
    // Only the player reads code 0 as no error; the other mappings report an internal error.
    QTest::newRow("any domain, code 0")
            << core << 0 << int(E::ErrorNone) << int(E::ErrorInternal) << int(E::ErrorInternal);
    QTest::newRow("resource open read")
            << resource << int(GST_RESOURCE_ERROR_OPEN_READ) << int(E::ErrorInternal)
            << int(E::ErrorFileAccess) << int(E::ErrorConnection);
    QTest::newRow("resource open write")
            << resource << int(GST_RESOURCE_ERROR_OPEN_WRITE) << int(E::ErrorInternal)
            << int(E::ErrorFileAccess) << int(E::ErrorConnection);
    QTest::newRow("resource open read write")
            << resource << int(GST_RESOURCE_ERROR_OPEN_READ_WRITE) << int(E::ErrorInternal)
            << int(E::ErrorFileAccess) << int(E::ErrorConnection);
    QTest::newRow("resource not found")
            << resource << int(GST_RESOURCE_ERROR_NOT_FOUND) << int(E::ErrorInternal)
            << int(E::ErrorInternal) << int(E::ErrorInternal);
    QTest::newRow("stream wrong type")
            << stream << int(GST_STREAM_ERROR_WRONG_TYPE) << int(E::ErrorInternal)
            << int(E::ErrorInternal) << int(E::ErrorInvalidStreamFormat);
    QTest::newRow("stream format")
            << stream << int(GST_STREAM_ERROR_FORMAT) << int(E::ErrorInternal)
            << int(E::ErrorInternal) << int(E::ErrorInvalidStreamFormat);
    QTest::newRow("stream decode")
            << stream << int(GST_STREAM_ERROR_DECODE) << int(E::ErrorInternal)
            << int(E::ErrorInternal) << int(E::ErrorCorruptedStreamData);
    QTest::newRow("stream demux") << stream << int(GST_STREAM_ERROR_DEMUX) << int(E::ErrorInternal)
                                  << int(E::ErrorInternal) << int(E::ErrorCorruptedStreamData);
    // Code 6 is also the resource domain's open-write error. The recorder and streamer must
    // therefore look at the domain before the code, or this row would give a file or connection
    // error.
    QTest::newRow("stream code 6 (codec not found)")
            << stream << int(GST_STREAM_ERROR_CODEC_NOT_FOUND) << int(E::ErrorInternal)
            << int(E::ErrorInternal) << int(E::ErrorInternal);
    // Code 5 means open-read among resource errors and wrong type among stream errors; in the core
    // domain it must match neither.
    QTest::newRow("core code 5 is no file error")
            << core << 5 << int(E::ErrorInternal) << int(E::ErrorInternal) << int(E::ErrorInternal);
    // Code 11 is the stream domain's format error, which the streamer reports as an invalid format
    // only for that domain.
    QTest::newRow("core code 11 is no format error")
            << core << 11 << int(E::ErrorInternal) << int(E::ErrorInternal)
            << int(E::ErrorInternal);
}

void TestErrorMapper::mapping()
{
    QFETCH(uint, domain);
    QFETCH(int, code);
    QFETCH(int, player);
    QFETCH(int, recorder);
    QFETCH(int, streamer);
    // Both sides are cast to int because the table stores the enum values as ints.
    QCOMPARE(int(CGstErrorMapper::mapToVideoPlayerError(domain, code)), player);
    QCOMPARE(int(CGstErrorMapper::mapToVideoRecorderError(domain, code)), recorder);
    QCOMPARE(int(CGstErrorMapper::mapToVideoStreamerError(domain, code)), streamer);
    QCOMPARE(int(CGstErrorMapper::mapToVideoMergerError(domain, code)), streamer);
}

QTEST_GUILESS_MAIN(TestErrorMapper)
#include "tst_errormapper.moc"
