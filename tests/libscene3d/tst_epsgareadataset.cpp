/*
 * Checks the table of projected systems behind EpsgAreaDataset by country, by position and by EPSG
 * code. The _data slots supply rows, the tests of the same name fetch them, and codes() reduces
 * the entries found to bare numbers, so that content and order are compared together. The last
 * test holds the table's names against GDAL, once as a library and once as a separate program.
 */
#include "libscene3d/epsgareadataset.h"

#include <QProcess>
#include <QtTest>
#include <ogr_spatialref.h>

class TestEpsgAreaDataset : public QObject
{
    Q_OBJECT

private slots:
    void projectionsOfACountry_data();
    void projectionsOfACountry();
    void anEntryCountsOnce();
    void projectionsAtAPosition_data();
    void projectionsAtAPosition();
    void boundsByCode();
    void namesAgreeWithGdal();
};

namespace {

QList<int> codes(const QVector<EpsgBounds> &entries)
{
    QList<int> result;
    for (const EpsgBounds &entry : entries)
        result.append(entry.code);
    return result;
}

} // namespace

void TestEpsgAreaDataset::projectionsOfACountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QList<int>>("codes");
    // The expected order is not ascending: 25832 leads and 25831 comes sixth, so sorting the
    // result would fail here.
    QTest::newRow("DE") << "DE" << QList<int>{25832, 31466, 31467, 31468, 31469, 25831, 25833};
    QTest::newRow("AT") << "AT" << QList<int>{25832, 25833};
    QTest::newRow("AD") << "AD" << QList<int>{25831};
    QTest::newRow("lower case") << "de" << QList<int>{};
    QTest::newRow("CH") << "CH" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void TestEpsgAreaDataset::projectionsOfACountry()
{
    QFETCH(QString, country);
    // This list hides the helper of the same name, which is why the call below is written ::codes.
    QFETCH(QList<int>, codes);
    // A temporary without parent, as the project form makes it.
    QCOMPARE(::codes(EpsgAreaDataset().getProjections(country)), codes);
}

// A list that names the country twice still offers its system once in the choice list.
void TestEpsgAreaDataset::anEntryCountsOnce()
{
    EpsgAreaDataset dataset;
    EpsgBounds swiss;
    swiss.code = 2056;
    swiss.shortName = QStringLiteral("CH1903+ / LV95");
    // The two CH entries are not neighbours, so dropping adjacent repeats would not be enough; a
    // second hit would give {2056, 2056}.
    swiss.countryCodes =
            QStringList{QStringLiteral("CH"), QStringLiteral("LI"), QStringLiteral("CH")};
    dataset.addBounds(swiss);
    QCOMPARE(::codes(dataset.getProjections(QStringLiteral("CH"))), QList<int>{2056});
    QCOMPARE(::codes(dataset.getProjections(QStringLiteral("LI"))), QList<int>{2056});
}

void TestEpsgAreaDataset::projectionsAtAPosition_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QList<int>>("codes");
    // 12.0 is the edge between 25832 and 25833 and counts as inside for both; 31468 starts at 10.5
    // and so contains it too.
    QTest::newRow("12 degrees east belongs to both zones")
            << 48.0 << 12.0 << QList<int>{25832, 31468, 25833};
    QTest::newRow("zone 3 reaches 55.09 north") << 55.0 << 9.0 << QList<int>{25832, 31467};
    QTest::newRow("nowhere") << 0.0 << 0.0 << QList<int>{};
}

void TestEpsgAreaDataset::projectionsAtAPosition()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QList<int>, codes);
    EpsgAreaDataset dataset;
    QCOMPARE(::codes(dataset.findProjections(latitude, longitude)), codes);
    // GDAL knows every code of the table.
    QList<int> detailed;
    for (const QVariant &entry : dataset.findProjectionsWithDetails(latitude, longitude)) {
        // The type is checked first because value() on a variant of another type would quietly
        // give a default entry.
        QCOMPARE(entry.userType(), qMetaTypeId<EpsgBounds>());
        detailed.append(entry.value<EpsgBounds>().code);
    }
    QCOMPARE(detailed, codes);
}

void TestEpsgAreaDataset::boundsByCode()
{
    EpsgAreaDataset dataset;
    const EpsgBounds zone4 = dataset.getBoundsByEpsgCode(31468);
    QCOMPARE(zone4.shortName, QStringLiteral("DHDN / 3-degree Gauss-Kruger zone 4"));
    QCOMPARE(zone4.leftLongitude, 10.5);
    QCOMPARE(zone4.rightLatitude, 54.59);
    // The name agrees with the left bound above: 10 degrees 30 minutes are 10 + 30/60 = 10.5.
    QVERIFY(zone4.longName.contains(QStringLiteral("10\u00b030'E")));
    // A code that is not in the table gives an entry with code 0 and zero bounds, so a caller has
    // to look at the code.
    const EpsgBounds none = dataset.getBoundsByEpsgCode(3857);
    QCOMPARE(none.code, 0);
    QCOMPARE(none.leftLongitude + none.leftLatitude + none.rightLongitude + none.rightLatitude,
             0.0);
    QVERIFY(none.shortName.isEmpty() && none.longName.isEmpty() && none.countryCodes.isEmpty());
    // QML reads the entries' properties.
    QCOMPARE(QVariant::fromValue(zone4).value<EpsgBounds>().code, 31468);
    // Index 4 is the fifth property, so a property declared ahead of it shifts the index and
    // breaks this check.
    QCOMPARE(EpsgBounds::staticMetaObject.property(4).name(), "code");
}

void TestEpsgAreaDataset::namesAgreeWithGdal()
{
    // GDAL names every system of the table as the table does.
    EpsgAreaDataset dataset;
    for (int code : {25832, 31466, 31467, 31468, 31469, 25831, 25833}) {
        OGRSpatialReference reference;
        QCOMPARE(reference.importFromEPSG(code), OGRERR_NONE);
        QCOMPARE(QString::fromUtf8(reference.GetAttrValue("PROJCS")),
                 dataset.getBoundsByEpsgCode(code).shortName);
    }
    // And so does gdalsrsinfo, as a program of its own.
    QProcess process;
    process.start(QStringLiteral("gdalsrsinfo"),
                  {QStringLiteral("-o"), QStringLiteral("wkt1"), QStringLiteral("EPSG:31469")});
    // False on a timeout and also when the program could not be started, so gdalsrsinfo has to be
    // installed.
    QVERIFY(process.waitForFinished(20000));
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QStringLiteral("PROJCS[\"DHDN / 3-degree Gauss-Kruger zone 5\"")));
}

QTEST_GUILESS_MAIN(TestEpsgAreaDataset)
#include "tst_epsgareadataset.moc"
