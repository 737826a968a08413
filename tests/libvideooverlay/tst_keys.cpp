/*
 * Pins the strings and values of ElementParam that records depend on: its name constants, its
 * default records, and how it behaves as a map when a key is missing or two records are joined.
 * The constants are compared with literals written out here, so a renamed key fails even if it is
 * renamed consistently in the library. Default records are compared key by key, including the type
 * of each value. The cases share no state and can run in any order.
 */
#include "keyreader.h"

#include "libvideooverlay/elementparam.h"

#include <QColor>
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
    void defaultRecords_data();
    void defaultRecords();
    void defaultRecordsAreIndependent();
    void missingKeysReadEmpty();
    void unionLaterEntryWins();
};

void TestOverlayKeys::readableFromAnotherLibrarysStaticInitialiser()
{
    // Compares three constants, joined by bars, as another library read them while its static
    // objects were being set up. A constant that needed a constructor at run time might not have
    // been built by then, and its part of the text would be empty.
    QCOMPARE(keysSeenAtStaticInitialisation(), QStringLiteral("columnBound|SPEED|PAN AND TILT"));
}

void TestOverlayKeys::sourceNames_data()
{
    // Each row turns a constant into a QString, so sourceNames can compare it with the literal
    // beside it.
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
    // The four status names are bare digits, without a prefix like the other names, so as record
    // keys they are simply "1" to "4".
    QTest::newRow("status 1") << QString(ElementParam::NAME_STATUS_TEXT_1) << "1";
    QTest::newRow("status 2") << QString(ElementParam::NAME_STATUS_TEXT_2) << "2";
    QTest::newRow("status 3") << QString(ElementParam::NAME_STATUS_TEXT_3) << "3";
    QTest::newRow("status 4") << QString(ElementParam::NAME_STATUS_TEXT_4) << "4";
    // This name contains spaces where the other counter and sensor names have underscores.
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
    // Key names differ by case: "speed" and "SPEED" are two keys, and a value stored under one is
    // not found under the other.
    QVERIFY(QStringLiteral("speed") != QLatin1String(ElementParam::NAME_SPEED));
    ElementParam param;
    param.insert(QStringLiteral("speed"), 1);
    QVERIFY(!param.contains(QLatin1String(ElementParam::NAME_SPEED)));
    // Reading an absent key gives an invalid variant, which tells it apart from a stored 0 or
    // false.
    QVERIFY(!param.value(QLatin1String(ElementParam::NAME_SPEED)).isValid());
}

using Entries = QList<QPair<QString, QVariant>>;

void TestOverlayKeys::defaultRecords_data()
{
    QTest::addColumn<ElementParam>("record");
    QTest::addColumn<Entries>("entries");
    const QColor blue(0, 0, 255);
    const QColor white(255, 255, 255);
    // The expected values also fix the types: 7 is an int, true a bool and the units a string, and
    // defaultRecords checks each of these.
    QTest::newRow("general") << ElementParam::createGeneralSettingsDefault()
                             << Entries{{"type", 7},
                                        {"id", 268435455},
                                        {"general", true},
                                        {"analogVideo", true},
                                        {"sq18b_state", false},
                                        {"sq18b_col", 0},
                                        {"sq18b_row", 0},
                                        {"sq18b_units", QStringLiteral("metric")}};
    // The two inspection records differ in just two entries, type and row: 6 at row 10 for the
    // static text, 3 at row 11 for the other. Everything else is shared, so a new key in one of
    // them must be added to both or split out here.
    const auto inspection = [&](int type, int row) {
        return Entries{{"type", type},
                       {"textDatasource", QStringLiteral("DB")},
                       {"enabled", false},
                       {"backgroundColor", blue},
                       {"textColor", white},
                       {"timeout", 0},
                       {"col", 0},
                       {"row", row},
                       {"captionEnabled", true}};
    };
    QTest::newRow("inspection static text")
            << ElementParam::createInspStaticTextDefault() << inspection(6, 10);
    QTest::newRow("inspection text") << ElementParam::createInspTextDefault() << inspection(3, 11);
}

void TestOverlayKeys::defaultRecords()
{
    QFETCH(ElementParam, record);
    QFETCH(Entries, entries);
    // The equal count together with the contains check for each expected key proves that the
    // record has no extra keys. This works because no key appears twice in the expected list.
    QCOMPARE(record.count(), entries.size());
    for (const auto &entry : entries) {
        QVERIFY2(record.contains(entry.first), qPrintable(entry.first));
        // Variants of different number types can compare equal, such as int 0 and double 0.0, so
        // the type is checked before the value.
        QCOMPARE(record.value(entry.first).userType(), entry.second.userType());
        QCOMPARE(record.value(entry.first), entry.second);
    }
}

void TestOverlayKeys::defaultRecordsAreIndependent()
{
    ElementParam first = ElementParam::createGeneralSettingsDefault();
    const ElementParam second = ElementParam::createGeneralSettingsDefault();
    QCOMPARE(first, second);
    // The insert must change the first record alone. Were the data shared without a copy on write,
    // the key would turn up in the second record, or in later defaults and raise their count above
    // 8.
    first.insert(QStringLiteral("globalTransparency"), 40);
    QVERIFY(!second.contains(QStringLiteral("globalTransparency")));
    QCOMPARE(second.value(QStringLiteral("globalTransparency")).toInt(), 0);
    QCOMPARE(ElementParam::createGeneralSettingsDefault().count(), 8);
}

void TestOverlayKeys::missingKeysReadEmpty()
{
    const ElementParam record;
    QCOMPARE(record.value(QStringLiteral("enabled")).toBool(), false);
    // A missing colour reads as an invalid QColor, not as black, so callers can tell that none was
    // set.
    QVERIFY(!record.value(QStringLiteral("backgroundColor")).value<QColor>().isValid());
    QCOMPARE(record.value(QStringLiteral("scale")).toDouble(), 0.0);
    QCOMPARE(record.value(QStringLiteral("text")).toString(), QString());
}

void TestOverlayKeys::unionLaterEntryWins()
{
    ElementParam record;
    record.insert(QStringLiteral("row"), 5);
    record.insert(QStringLiteral("col"), 2);
    ElementParam changes;
    changes.insert(QStringLiteral("row"), 7);
    // On a shared key the argument wins: row 5 joined with row 7 gives 7, while col 2 is taken
    // over as it is. A count of 2 shows that the row was replaced and not stored twice.
    const ElementParam all = record.united(changes);
    QCOMPARE(all.value(QStringLiteral("row")).toInt(), 7);
    QCOMPARE(all.value(QStringLiteral("col")).toInt(), 2);
    QCOMPARE(all.count(), 2);
    // The other order: the record's value stands.
    QCOMPARE(changes.united(record).value(QStringLiteral("row")).toInt(), 5);
    // Joining returns a new record and leaves both operands as they were, so the row here is still
    // 5.
    QCOMPARE(record.value(QStringLiteral("row")).toInt(), 5);
}

// Runs without an application object, which is enough here: the cases touch only records, strings
// and colours and need no event loop.
QTEST_APPLESS_MAIN(TestOverlayKeys)
#include "tst_keys.moc"
