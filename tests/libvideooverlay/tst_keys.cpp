#include "keyreader.h"

#include "libvideooverlay/elementparam.h"

#include <QTest>

using Tavrin::VideoOverlay::ElementParam;

class TestOverlayKeys : public QObject
{
    Q_OBJECT

private slots:
    void readableFromAnotherLibrarysStaticInitialiser();
    void sourceNames_data();
    void sourceNames();
    void comparisonsAreExact();
};

void TestOverlayKeys::readableFromAnotherLibrarysStaticInitialiser()
{
    QCOMPARE(keysSeenAtStaticInitialisation(), QStringLiteral("columnBound|SPEED|PAN AND TILT"));
}

void TestOverlayKeys::sourceNames_data()
{
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("value");
    QTest::newRow("column bound") << QString(ElementParam::NAME_COLUMNBOUND) << "columnBound";
    QTest::newRow("column caption") << QString(ElementParam::NAME_COLUMNCAPTION) << "columnCaption";
    QTest::newRow("static id") << QString(ElementParam::NAME_STATIC_ID) << "staticId";
    QTest::newRow("total") << QString(ElementParam::NAME_TOTAL_DISTANCE_COUNTER)
                           << "TOTAL_DISTANCE_COUNTER";
    QTest::newRow("section") << QString(ElementParam::NAME_SECTION_DISTANCE_COUNTER)
                             << "SECTION_DISTANCE_COUNTER";
    QTest::newRow("sat") << QString(ElementParam::NAME_SAT_DISTANCE_COUNTER)
                         << "SAT_DISTANCE_COUNTER";
    QTest::newRow("speed") << QString(ElementParam::NAME_SPEED) << "SPEED";
    QTest::newRow("date") << QString(ElementParam::NAME_DATE) << "DATE";
    QTest::newRow("time") << QString(ElementParam::NAME_TIME) << "TIME";
    QTest::newRow("video time") << QString(ElementParam::NAME_VIDEO_TIME_COUNTER)
                                << "VIDEO_TIME_COUNTER";
    QTest::newRow("tilt") << QString(ElementParam::NAME_CAMERA_TILT) << "CAMERA_TILT";
    QTest::newRow("camera temperature")
            << QString(ElementParam::NAME_CAMERA_TEMPERATURE) << "CAMERA_TEMPERATURE";
    QTest::newRow("pan") << QString(ElementParam::NAME_CAMERA_PAN) << "CAMERA_PAN";
    QTest::newRow("camera pressure")
            << QString(ElementParam::NAME_CAMERA_PRESSURE) << "CAMERA_PRESSURE";
    QTest::newRow("pitch") << QString(ElementParam::NAME_CRAWLER_PITCH) << "CRAWLER_PITCH";
    QTest::newRow("roll") << QString(ElementParam::NAME_CRAWLER_ROLL) << "CRAWLER_ROLL";
    QTest::newRow("crawler temperature")
            << QString(ElementParam::NAME_CRAWLER_TEMPERATURE) << "CRAWLER_TEMPERATURE";
    QTest::newRow("crawler pressure")
            << QString(ElementParam::NAME_CRAWLER_PRESSURE) << "CRAWLER_PRESSURE";
    QTest::newRow("object temperature")
            << QString(ElementParam::NAME_OBJECT_TEMPERATURE) << "OBJECT_TEMPERATURE";
    QTest::newRow("free text") << QString(ElementParam::NAME_OSD_FREE_TEXT_BOX)
                               << "OSD_FREE_TEXT_BOX";
    QTest::newRow("status 1") << QString(ElementParam::NAME_STATUS_TEXT_1) << "1";
    QTest::newRow("status 2") << QString(ElementParam::NAME_STATUS_TEXT_2) << "2";
    QTest::newRow("status 3") << QString(ElementParam::NAME_STATUS_TEXT_3) << "3";
    QTest::newRow("status 4") << QString(ElementParam::NAME_STATUS_TEXT_4) << "4";
    QTest::newRow("pan and tilt") << QString(ElementParam::NAME_PAN_AND_TILT) << "PAN AND TILT";
}

void TestOverlayKeys::sourceNames()
{
    QFETCH(QString, constant);
    QFETCH(QString, value);
    QCOMPARE(constant, value);
}

void TestOverlayKeys::comparisonsAreExact()
{
    QVERIFY(QStringLiteral("speed") != QLatin1String(ElementParam::NAME_SPEED));
    ElementParam param;
    param.insert(QStringLiteral("speed"), 1);
    QVERIFY(!param.contains(QLatin1String(ElementParam::NAME_SPEED)));
    QVERIFY(!param.value(QLatin1String(ElementParam::NAME_SPEED)).isValid());
}

QTEST_APPLESS_MAIN(TestOverlayKeys)
#include "tst_keys.moc"
