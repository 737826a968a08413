/*
 * Checks the conversion between WktPoint texts and 3D vectors, the small value types around it,
 * the projection texts and the rules that depend on the project type. The vector and flag tests
 * work on local values only. The mandatory-field and signal tests go through the one
 * ProjectTypeGlobal instance, which cleanup() resets after each test function and row so that no
 * project type carries over.
 */
#include "libsharedbase/types/projecttypeglobal.h"
#include "libsharedbase/units/geocoord.h"
#include "libsharedbase/units/geoprojectorsettings.h"
#include "libsharedbase/units/mandatory3ddef.h"
#include "libsharedbase/units/transformflags.h"
#include "libsharedbase/units/vector3d.h"

#include <QSignalSpy>
#include <QtTest>

using Tavrin::Mandatory3dDef;
using Tavrin::ProjectTypeGlobal;
using Tavrin::Database::WktPoint;
using Tavrin::View3d::GeoCoord;
using Tavrin::View3d::GeoProjectorSettings;
using Tavrin::View3d::TransformFlags;
using V = Tavrin::View3d::Vector3D<double>;

class TestGeoTypes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fromWktPoint_data();
    void fromWktPoint();
    void toWktPoint_data();
    void toWktPoint();
    void fuzzyEquality_data();
    void fuzzyEquality();
    void arithmetic();
    void geoCoord();
    void transformFlags_data();
    void transformFlags();
    void projectorTexts();
    void mandatory_data();
    void mandatory();
    void projectTypeSignals();
};

// Qt Test calls this slot by its name after each test function and each table row, also after a
// failure. projectTypeSignals() relies on it: its signal counts hold only if the type is not yet
// "PRO" and the catalog flag is false.
void TestGeoTypes::cleanup()
{
    ProjectTypeGlobal::instance()->setProjectType(QString());
    ProjectTypeGlobal::instance()->setIsPlumberCatalog(false);
}

// The axes change places: x is the negated first text, y the third and z the second. The scale
// applies to x and z but not to the height y, so 10, 20, 3 with scale 2 gives (-20, 3, 40). Text
// that is no number counts as 0.
void TestGeoTypes::fromWktPoint_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("scale");
    QTest::addColumn<V>("expected");
    QTest::newRow("scaled") << QStringList({"10", "20", "3", "0"}) << 2.0 << V(-20, 3, 40);
    QTest::newRow("not a number is zero")
            << QStringList({"abc", "", "7.5", "1"}) << 1.0 << V(0, 7.5, 0);
    QTest::newRow("height unscaled")
            << QStringList({"-1.5", "2", "100", "0"}) << 10.0 << V(15, 100, 20);
}

void TestGeoTypes::fromWktPoint()
{
    QFETCH(QStringList, texts);
    QFETCH(double, scale);
    QFETCH(V, expected);
    const V point(WktPoint(texts[0], texts[1], texts[2], texts[3]), scale);
    QCOMPARE(point.x, expected.x);
    QCOMPARE(point.y, expected.y);
    QCOMPARE(point.z, expected.z);
}

// The way back divides by the scale: (-20, 3, 40) with scale 2 gives "10", "20", "3" again. The
// vector has no fourth component, so M comes from the argument m.
void TestGeoTypes::toWktPoint_data()
{
    QTest::addColumn<V>("point");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("m");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("round trip") << V(-20, 3, 40) << 2.0 << 0 << QStringList({"10", "20", "3", "0"});
    QTest::newRow("tenth") << V(-0.1, 0.1, 0.1) << 1.0 << 5
                           << QStringList({"0.1", "0.1", "0.1", "5"});
    QTest::newRow("all digits") << V(-1234567.891, 0, 0) << 1.0 << 0
                                << QStringList({"1234567.891", "0", "0", "0"});
    // The output keeps 13 significant digits. This number has 14 before the decimal point, so it
    // switches to exponent form and loses its end, while 1234567.891 above fits and is written in
    // full.
    QTest::newRow("exponent beyond 13 digits")
            << V(-12345678901234.5, 0, 0) << 1.0 << 3
            << QStringList({"1.234567890123e+13", "0", "0", "3"});
}

void TestGeoTypes::toWktPoint()
{
    QFETCH(V, point);
    QFETCH(double, scale);
    QFETCH(int, m);
    QFETCH(QStringList, expected);
    const WktPoint wkt = point.toWKTPoint(scale, m);
    QCOMPARE(QStringList({wkt.X, wkt.Y, wkt.Z, wkt.M}), expected);
}

// Equality allows a small relative difference, so 1 and 1 + 1e-13 are equal. Against zero a
// relative tolerance leaves no room, and even 1e-300 is different.
void TestGeoTypes::fuzzyEquality_data()
{
    QTest::addColumn<V>("a");
    QTest::addColumn<V>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("tiny relative difference") << V(1, 2, 3) << V(1 + 1e-13, 2, 3) << true;
    QTest::newRow("zero versus tiny") << V(0, 0, 0) << V(1e-300, 0, 0) << false;
    QTest::newRow("zeros") << V(0, 0, 0) << V(0, 0, 0) << true;
    QTest::newRow("one component differs") << V(1, 2, 3) << V(1, 2, 3.001) << false;
    QTest::newRow("y compared with y") << V(1, 2, 3) << V(1, 3, 2) << false;
}

void TestGeoTypes::fuzzyEquality()
{
    QFETCH(V, a);
    QFETCH(V, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
}

void TestGeoTypes::arithmetic()
{
    const V a(1, 2, 3), b(4, -5, 6);
    QVERIFY(a + b == V(5, -3, 9));
    QVERIFY(b - a == V(3, -7, 3));
    QVERIFY(a * 2 == V(2, 4, 6));
    QVERIFY(b / 2 == V(2, -2.5, 3));
    // 4 - 10 + 18 is 12. The length below is the root of 9 + 16 + 144 = 169, which is 13.
    QCOMPARE(V::dotProduct(a, b), 4.0 - 10.0 + 18.0);
    QCOMPARE(V(3, 4, 12).length(), 13.0);
    // This constructor multiplies x and z by 10 and leaves y at 2, the same treatment of height as
    // in the WktPoint conversion.
    QVERIFY(V(a, 10) == V(10, 2, 30));
    // The values are exact in float, so going to QVector3D and back loses nothing; a number like
    // 0.1 would be rounded.
    QVERIFY(V(QVector3D(1.5f, 2.5f, -3.f)) == V(1.5, 2.5, -3));
    QCOMPARE(V(1.5, 2.5, -3).toQVector3D(), QVector3D(1.5f, 2.5f, -3.f));
    V c;
    QVERIFY(c == V(0, 0, 0));
    c = b;
    QVERIFY(c == b);
}

void TestGeoTypes::geoCoord()
{
    const GeoCoord full(8.5, 47.25, 410);
    QCOMPARE(full.lon(), 8.5);
    QCOMPARE(full.lat(), 47.25);
    QCOMPARE(full.alt(), 410.0);
    QCOMPARE(full.toQVector3D(), QVector3D(8.5f, 47.25f, 410.f));
    QCOMPARE(GeoCoord(1, 2).alt(), 0.0);
}

// Any word other than 0 in the table has a position, but only 4 and 64 are bound. 128 lies outside
// the mask 127, the seven lowest bits, and still counts as a position.
void TestGeoTypes::transformFlags_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("hasPosition");
    QTest::addColumn<bool>("positionBound");
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("4") << 4 << true << true;
    QTest::newRow("64") << 64 << true << true;
    QTest::newRow("128") << 128 << true << false;
    QTest::newRow("129") << 129 << true << false;
}

void TestGeoTypes::transformFlags()
{
    QFETCH(int, word);
    QFETCH(bool, hasPosition);
    QFETCH(bool, positionBound);
    const TransformFlags flags(word);
    QCOMPARE(flags.getFlags(), word);
    QCOMPARE(flags.hasPosition(), hasPosition);
    QCOMPARE(flags.positionBound(), positionBound);
    QCOMPARE(TransformFlags::allTransformFlags(), 127);
}

void TestGeoTypes::projectorTexts()
{
    const QString defaultText = GeoProjectorSettings::getDefaultPseudoMercatorWKT();
    // The exact length and the ban on blanks pin the text, so an edit that adds or drops a single
    // character fails here.
    QCOMPARE(defaultText.size(), 475);
    QVERIFY(defaultText.startsWith("WKT:PROJCS[\"WGS_84_Pseudo_Mercator\""));
    QVERIFY(!defaultText.contains(' '));
    QCOMPARE(GeoProjectorSettings::getDefaultPseudoMercatorWKT(), defaultText);
    const QString valid = GeoProjectorSettings::getValidPseudoMercatorWKT();
    QCOMPARE(valid.size(), 425);
    QVERIFY(!valid.contains(' '));
    QVERIFY(valid.endsWith("UNIT[\"Meter\",1.0]]"));
    const QString indented = GeoProjectorSettings::getValidPseudoMercatorWKT_2();
    QCOMPARE(indented.size(), 850);
    const QStringList lines = indented.split('\n');
    QCOMPARE(lines.size(), 22);
    // One entry per line, giving its leading blanks. The check for 22 lines above returns on a
    // mismatch, which keeps indents[i] in range.
    const QList<int> indents{0, 4, 8, 12, 16, 12, 8, 12, 8, 12, 8, 4, 4, 4, 4, 4, 4, 8, 4, 4, 4, 4};
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Gives the index of the first character that is not a blank, which equals the indent. A
        // line without one yields -1 and matches no entry.
        const int blanks = line.indexOf(QRegularExpression("[^ ]"));
        QCOMPARE(blanks, indents[i]);
    }
    QCOMPARE(lines.last(), QString("    AUTHORITY[\"EPSG\",\"3857\"]]"));
}

// In the "PRO3D" rows with a detail view the column decides and the passed flag is ignored:
// OBJ_Key becomes mandatory with the flag false, and OBJ_Access loses its true. In the list view,
// or with another project type, the flag comes back unchanged. Project type and column are both
// compared with regard to case.
void TestGeoTypes::mandatory_data()
{
    QTest::addColumn<QString>("projectType");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("expected");
    QTest::newRow("3d key in detail_s") << "PRO3D" << false << "OBJ_Key"
                                        << "detail_s" << true;
    QTest::newRow("plain key in detail_s") << "PRO" << false << "OBJ_Key"
                                           << "detail_s" << false;
    QTest::newRow("no project") << "" << false << "OBJ_Key"
                                << "detail_s" << false;
    QTest::newRow("3d other view keeps flag") << "PRO3D" << true << "OBJ_Key"
                                              << "list" << true;
    QTest::newRow("plain other view keeps flag") << "PRO" << true << "OBJ_Key"
                                                 << "list" << true;
    QTest::newRow("3d drops own flag") << "PRO3D" << true << "OBJ_Access"
                                       << "detail_p" << false;
    QTest::newRow("3d dotted reference") << "PRO3D" << false << "OBJ_ToNode_REF.OBJ_Type"
                                         << "detail_s_inspection" << true;
    QTest::newRow("case counts") << "pro3d" << false << "OBJ_Key"
                                 << "detail_s" << false;
    QTest::newRow("column case counts") << "PRO3D" << true << "obj_key"
                                        << "detail_s" << false;
}

void TestGeoTypes::mandatory()
{
    QFETCH(QString, projectType);
    QFETCH(bool, flag);
    QFETCH(QString, column);
    QFETCH(QString, view);
    QFETCH(bool, expected);
    // isMandatory() has no parameter for the project type, so it has to be set on the shared
    // instance before the call.
    ProjectTypeGlobal::instance()->setProjectType(projectType);
    QCOMPARE(Mandatory3dDef::isMandatory(flag, column, view), expected);
}

void TestGeoTypes::projectTypeSignals()
{
    ProjectTypeGlobal *global = ProjectTypeGlobal::instance();
    QCOMPARE(ProjectTypeGlobal::instance(), global);
    QSignalSpy is3d(global, &ProjectTypeGlobal::is3dChanged);
    QSignalSpy plumber(global, &ProjectTypeGlobal::isPlumberCatalogChanged);
    QVERIFY(!global->is3d());
    global->setProjectType("PRO");
    // The signal follows the change of the type and not of the value: going from empty to "PRO"
    // emits once although is3d stays false.
    QCOMPARE(is3d.size(), 1);
    QVERIFY(!global->property("is3d").toBool());
    global->setProjectType("PRO3D");
    global->setProjectType("PRO3D");
    // Setting "PRO3D" twice adds just one signal, since the second call changes nothing.
    QCOMPARE(is3d.size(), 2);
    QVERIFY(global->property("is3d").toBool());
    global->setIsPlumberCatalog(true);
    global->setIsPlumberCatalog(true);
    QCOMPARE(plumber.size(), 1);
    // Reading the property by its name also checks that it is registered under that name, as an
    // unknown one would read as false.
    QVERIFY(global->property("isPlumberCatalog").toBool());
}

QTEST_GUILESS_MAIN(TestGeoTypes)
#include "tst_geotypes.moc"
