/*
 * Checks the text form of shapes in both directions: WKT read into coordinate hashes, number
 * vectors and point lists, and the same written back as text. Most checks are a pair: a function
 * ending in _data fills a table, and the slot of the same name runs once for each row and fetches
 * the columns by name. Text that the library writes also goes through ogrReads, so that a mistake
 * shared by its own writer and reader can still show.
 */
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/io/wktparser.h"
#include "libprojectdb/io/wktpoint.h"

#include "ogrwkt.h"

#include <QtTest>

#include <memory>

using namespace Tavrin::Database;
using TestSupport::ogrReads;

namespace {

using Coordinates = QHash<QString, double>;

// The tables speak of positions 0 to 3 while the library's hash is keyed by name, so the order of
// virtualCoordinateNames() decides which value is X, Y, Z or M. at() needs an index inside that
// list, which must therefore hold at least four names.
QString nameOf(int position)
{
    return ShapeWKTHelper::virtualCoordinateNames().at(position);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls those ending in _data only
// to fill the tables. A check that is not declared as a slot does not run.
class TestWktShapes : public QObject
{
    Q_OBJECT

private slots:
    void parentheses_data();
    void parentheses();
    void pointTexts_data();
    void pointTexts();
    void coordinatesFromText_data();
    void coordinatesFromText();
    void shapeNumbers_data();
    void shapeNumbers();
    void positions_data();
    void positions();
    void multiPartTexts();
    void writtenShapesAreValidAndRoundTrip_data();
    void writtenShapesAreValidAndRoundTrip();
    void points();
};

void TestWktShapes::parentheses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inner");
    QTest::newRow("one group") << "POINT ZM(1 2 3 4)"
                               << "1 2 3 4";
    // The cut goes from the first open to the first close after it, so the inner open stays in the
    // result and the second group is dropped.
    QTest::newRow("first group of two") << "((1 2), (3 4))"
                                        << "(1 2";
    QTest::newRow("no parentheses") << "1 2 3 4"
                                    << "1 2 3 4";
    QTest::newRow("no close") << "POINT ZM(1 2"
                              << "1 2";
    QTest::newRow("close before open") << "a)b(c"
                                       << "c";
    // With no open the piece starts at the beginning of the text and stops before the close. In
    // the row above it starts after the open and, with no close behind it, runs to the end.
    QTest::newRow("close without open") << "ab)c"
                                        << "ab";
}

void TestWktShapes::parentheses()
{
    QFETCH(QString, text);
    QFETCH(QString, inner);
    QCOMPARE(ShapeWKTHelper::removeParentheses(text), inner);
}

void TestWktShapes::pointTexts_data()
{
    QTest::addColumn<QVariantList>("xyzm"); // absent coordinates as invalid entries
    // Becomes the second argument of toWKTString: true lets a single coordinate be enough and
    // writes the absent ones as 0, false asks for X and Y.
    QTest::addColumn<bool>("any");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full point") << QVariantList{2600000.125, 1200000.5, 432.25, 3} << false
                                << "POINT ZM(2600000.125 1200000.5 432.25 3)";
    // An X of 0 counts as absent here although the hash holds it, so the other three values give
    // no text.
    QTest::newRow("X zero") << QVariantList{0.0, 1200000.5, 432.25, 3} << false << "";
    QTest::newRow("only Z, any coordinate")
            << QVariantList{QVariant(), QVariant(), 5.0, QVariant()} << true << "POINT ZM(0 0 5 0)";
    QTest::newRow("only Z, X and Y needed")
            << QVariantList{QVariant(), QVariant(), 5.0, QVariant()} << false << "";
    QTest::newRow("nothing") << QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} << true
                             << "";
    // 1e13 would take 14 digits written out, so it appears with an exponent; ogrReads must accept
    // that notation too.
    QTest::newRow("big and small")
            << QVariantList{1e13, 0.00001, 12.0, 0.5} << false << "POINT ZM(1e+13 1e-05 12 0.5)";
}

void TestWktShapes::pointTexts()
{
    QFETCH(QVariantList, xyzm);
    QFETCH(bool, any);
    QFETCH(QString, expected);
    Coordinates coordinates;
    for (int i = 0; i < 4; ++i) {
        if (xyzm.at(i).isValid())
            coordinates.insert(nameOf(i), xyzm.at(i).toDouble());
    }
    const QString text = ShapeWKTHelper::toWKTString(coordinates, any);
    QCOMPARE(text, expected);
    if (!text.isEmpty())
        QVERIFY2(ogrReads(text), qPrintable(text));
}

void TestWktShapes::coordinatesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // position:value, in order
    QTest::newRow("point") << "POINT ZM(1 2 3 4)"
                           << "0:1 1:2 2:3 3:4";
    QTest::newRow("first point of a line") << "LINESTRING ZM (1 2 3 4, 5 6 7 8)"
                                           << "0:1 1:2 2:3 3:4";
    // The pieces are 1, an empty one, 2 and 3. The empty piece takes up position 1 without storing
    // a value, so 2 lands at position 2.
    QTest::newRow("two blanks keep the position") << "POINT ZM(1  2 3)"
                                                  << "0:1 2:2 3:3";
    QTest::newRow("too short") << "POINT()"
                               << "";
    // Unlike an empty piece, one that is not a number is stored, as 0.
    QTest::newRow("no number") << "POINT ZM(a 2 3 4)"
                               << "0:0 1:2 2:3 3:4";
    QTest::newRow("many opens") << QStringLiteral("POINT ZM") + QString(1 << 21, QLatin1Char('('))
                                           + QStringLiteral("1 2 3 4")
                                << "0:1 1:2 2:3 3:4";
}

void TestWktShapes::coordinatesFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The leftover key shows whether the call empties the hash: if it stayed, the size compared at
    // the end would be one more than the number of positions found.
    Coordinates coordinates{{QStringLiteral("stale"), 1.0}};
    ShapeWKTHelper::virtCoordsfromWKT(text, coordinates);
    QStringList found;
    for (int i = 0; i < 4; ++i) {
        // contains() is needed because value() returns 0 for a missing key, which would look like
        // a stored 0.
        if (coordinates.contains(nameOf(i)))
            found.append(QStringLiteral("%1:%2").arg(i).arg(coordinates.value(nameOf(i))));
    }
    QCOMPARE(found.join(QLatin1Char(' ')), expected);
    QCOMPARE(coordinates.size(), found.size());
}

void TestWktShapes::shapeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVector<double>>("numbers");
    QTest::newRow("ZM line") << "LINESTRING ZM (1 2 3 4, 5 6 7 8)"
                             << "LINESTRING ZM" << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8};
    // The result has room for four numbers per point, here 2 x 4 = 8. The values are packed at the
    // front whatever point they came from, so 3 and 4 end up at indexes 2 and 3 and zeros fill the
    // rest.
    QTest::newRow("2D line") << "LINESTRING (1 2, 3 4)"
                             << "LINESTRING" << QVector<double>{1, 2, 3, 4, 0, 0, 0, 0};
    QTest::newRow("first group of a multi line")
            << "MULTILINESTRING ZM ((1 2 3 4), (5 6 7 8))"
            << "MULTILINESTRING ZM" << QVector<double>{1, 2, 3, 4};
    // Empty text still yields one point of four zeros, so a caller has to look at the type to tell
    // it from a shape at the origin.
    QTest::newRow("empty") << ""
                           << "" << QVector<double>{0, 0, 0, 0};
    // The innermost group is the one read: 9 and 8 lie outside it and are dropped, while the type
    // is the text before the first open.
    QTest::newRow("nested group") << "POINT ZM (9 (1 2 3 4) 8)"
                                  << "POINT ZM" << QVector<double>{1, 2, 3, 4};
    QTest::newRow("close before open") << "LINE) ZM (5 6 7 8)"
                                       << "LINE) ZM" << QVector<double>{5, 6, 7, 0};
    QTest::newRow("unbalanced open") << "POINT ZM ((1 2 3 4)"
                                     << "POINT ZM" << QVector<double>{1, 2, 3, 4};
    // A garbled shape of a project file: read in one pass, not once per "(".
    const QString opens(1 << 21, QLatin1Char('('));
    QTest::newRow("many opens, one close")
            << QStringLiteral("POINT ZM ") + opens + QStringLiteral("1 2 3 4)") << "POINT ZM"
            << QVector<double>{1, 2, 3, 4};
    QTest::newRow("many opens, no close")
            << QStringLiteral("POINT ZM ") + opens + QStringLiteral("5 6 7 8") << "POINT ZM"
            << QVector<double>{5, 6, 7, 8};
}

void TestWktShapes::shapeNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QVector<double>, numbers);
    // A start value that no row expects proves that the call sets the type each time, even to an
    // empty one.
    QString shapeType = QStringLiteral("unchanged");
    QCOMPARE(ShapeWKTHelper::extractShapeCoords(text, shapeType), numbers);
    QCOMPARE(shapeType, type);
}

void TestWktShapes::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("position");
    // Z alone does not make a position, but M alone does, as the next row shows.
    QTest::newRow("only Z") << "POINT ZM(0 0 5 0)" << false;
    QTest::newRow("only M") << "POINT ZM(0 0 0 1)" << true;
    QTest::newRow("tiny X") << "POINT ZM(0.0000000000001 0 0 0)" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWktShapes::positions()
{
    QFETCH(QString, text);
    QFETCH(bool, position);
    QCOMPARE(ShapeWKTHelper::hasPosition(text), position);
}

void TestWktShapes::multiPartTexts()
{
    const QString multi =
            QStringLiteral("MULTILINESTRING ZM ((1 2 3 4, 5 6 7 8), (9 10 11 12, 13 14 15 16))");
    const QVector<QString> parts = WktParser::parseWkt(multi);
    QCOMPARE(parts, (QVector<QString>{"LINESTRING ZM (1 2 3 4, 5 6 7 8)",
                                      "LINESTRING ZM (9 10 11 12, 13 14 15 16)"}));
    // Joining the parts must give back the very text they were split from, blanks included.
    QCOMPARE(WktParser::toMultiWkt(parts), multi);
    // A single part keeps its single type and gets no MULTI prefix.
    QCOMPARE(WktParser::toMultiWkt({parts.first()}), parts.first());
    QCOMPARE(WktParser::toMultiWkt({QStringLiteral("POINT ZM(1 2 3 4)")}),
             QStringLiteral("POINT ZM (1 2 3 4)"));
    // Kinds that are not handled come back empty in both directions: a multi point is not split,
    // and a polygon is not joined.
    QVERIFY(WktParser::parseWkt(QStringLiteral("MULTIPOINT ZM ((1 2 3 4))")).isEmpty());
    QVERIFY(WktParser::toMultiWkt({QStringLiteral("POLYGON ((1 2, 3 4))")}).isEmpty());
    QVector<QVector<double>> points;
    QVERIFY(ogrReads(WktParser::toMultiWkt(parts), &points));
    // ogrReads collects the points of all parts in one flat list, so two lines of two points give
    // four, in the order written.
    QCOMPARE(points.size(), 4);
    QCOMPARE(points.last(), (QVector<double>{13, 14, 15, 16}));
    QVERIFY(ogrReads(WktParser::toMultiWkt({QStringLiteral("POINT ZM(1 2 3 4)")})));
}

void TestWktShapes::writtenShapesAreValidAndRoundTrip_data()
{
    QTest::addColumn<QVector<QVector<double>>>("points");
    QTest::addColumn<QString>("type");
    // The points read back are compared as exact doubles, so a row's coordinates must fit the
    // digits that coordinateText writes, and its M must be a whole number.
    QTest::newRow("line of three") << QVector<QVector<double>>{{2600000.125, 1200000.5, 432.25, 3},
                                                               {2600010.5, 1200003.25, 431.5, 0},
                                                               {2600020, 1200006, 430.75, 17}}
                                   << QString(ShapeWKTHelper::WKT_LINESTRING_PREFIX);
    QTest::newRow("one point") << QVector<QVector<double>>{{7.25, 46.5, 512, 1}}
                               << QString(ShapeWKTHelper::WKT_POINT_PREFIX);
}

void TestWktShapes::writtenShapesAreValidAndRoundTrip()
{
    QFETCH(QVector<QVector<double>>, points);
    QFETCH(QString, type);
    QVector<WktPoint> wktPoints;
    for (const QVector<double> &p : points)
        wktPoints.append(WktPoint(
                ShapeWKTHelper::coordinateText(p.at(0)), ShapeWKTHelper::coordinateText(p.at(1)),
                ShapeWKTHelper::coordinateText(p.at(2)), ShapeWKTHelper::flagsText(p.at(3))));
    const QString shape = ShapeWKTHelper::toWktShape(wktPoints, type);
    QVector<QVector<double>> read;
    QVERIFY2(ogrReads(shape, &read), qPrintable(shape));
    QCOMPARE(read, points);
    QVector<WktPoint> back;
    QString backType;
    QVERIFY(ShapeWKTHelper::wktStringToWktPoints(shape, back, backType));
    QCOMPARE(backType, type);
    // The sizes have to match before the loop, which uses the indexes of one list on the other.
    QCOMPARE(back.size(), wktPoints.size());
    for (int i = 0; i < back.size(); ++i)
        QCOMPARE(back.at(i).toWktString(), wktPoints.at(i).toWktString());
    // Without points there is no text at all, not a type with empty parentheses.
    QVERIFY(ShapeWKTHelper::toWktShape({}, type).isEmpty());
    // No type is made up for a shape without one.
    QCOMPARE(ShapeWKTHelper::toWktShape({wktPoints.first()}, QString()),
             QStringLiteral(" (") + wktPoints.first().X + QLatin1Char(' ') + wktPoints.first().Y
                     + QLatin1Char(' ') + wktPoints.first().Z + QLatin1Char(' ')
                     + wktPoints.first().M + QLatin1Char(')'));
}

void TestWktShapes::points()
{
    const WktPoint point(QStringLiteral("POINT ZM(1.5 2.5 3.5 4)"));
    QCOMPARE(point.X, QStringLiteral("1.5"));
    QCOMPARE(point.M, QStringLiteral("4"));
    // A single point is written without a blank before the parenthesis, unlike the output of
    // toMultiWkt.
    QCOMPARE(point.toWktString(), QStringLiteral("POINT ZM(1.5 2.5 3.5 4)"));
    QVERIFY(ogrReads(point.toWktString()));
    // M is an integer set of flags: a fraction reads as 0.
    QCOMPARE(WktPoint(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("2.5"))
                     .toWktString(),
             QStringLiteral("POINT ZM(1 2 3 0)"));
    QVector<WktPoint> empty;
    QString type;
    // Empty text is not a failure: the call returns true and delivers one point, whose X is 0,
    // with an empty type.
    QVERIFY(ShapeWKTHelper::wktStringToWktPoints(QString(), empty, type));
    QCOMPARE(empty.size(), 1);
    QCOMPARE(empty.first().X, QStringLiteral("0"));
    QCOMPARE(type, QString());
    // Coordinates keep 13 significant digits, the flags 6, each in its shorter notation.
    QVector<WktPoint> read;
    QVERIFY(ShapeWKTHelper::wktStringToWktPoints(
            QStringLiteral("LINESTRING ZM (1234567.123456789 -0.000012345678912345 1e-20 "
                           "3.14159265, 5 6 7 8)"),
            read, type));
    QCOMPARE(type, QStringLiteral("LINESTRING ZM"));
    QCOMPARE(read.size(), 2);
    // Seven digits before the point leave six behind it, so .123456789 is rounded to .123457.
    QCOMPARE(read.first().X, QStringLiteral("1234567.123457"));
    QCOMPARE(read.first().Y, QStringLiteral("-1.234567891235e-05"));
    QCOMPARE(read.first().Z, QStringLiteral("1e-20"));
    // M keeps its fraction on this path, cut to six digits, whereas the point made from the text
    // 2.5 above writes 0.
    QCOMPARE(read.first().M, QStringLiteral("3.14159"));
    QCOMPARE(read.last().M, QStringLiteral("8"));
}

// The guiless main creates a core application only, so the test needs no display. The moc file has
// to be included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWktShapes)
#include "tst_wktshapes.moc"
