/*
 * Tests the separate Tracewell reader program in two ways: through the worker that builds a Qt3D
 * entity from its answers, and directly over its stdin and stdout. For correct drawings, a Python
 * script writes a DXF file plus a JSON of what ezdxf reads from it, and the tests turn the drawn
 * vertices back into drawing coordinates to compare the two. Broken or oversized drawings are put
 * together as bytes here and must be refused with an exact message, within bounds on time and
 * memory. A direct conversation keeps one order: wait for "Started", send "begin", then ask for
 * sizes and bytes, then "exit".
 */
#include "libdxf/dxfworker.h"
#include "libdxf/tracewell/drawing.h"
#include "libdxf/vertextext.h"
#include "testsupport/logcapture.h"
#include "workerload.h"

#include <Qt3DExtras/QExtrudedTextMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <cmath>
#include <cstring>

using Tavrin::DXF::DXFWorker;
using Tavrin::View3d::VertexText;

namespace {

// The build hands this folder in as a string macro. The worker is given the folder itself, while
// tests that start the reader directly append "/Tracewell" to it.
const QString readerFolder = QStringLiteral(TRACEWELL_DIR);

// One drawn line from its first index to its second. The order is kept because the straight
// segments are compared with their direction.
struct Seg
{
    double x1, y1, x2, y2;
};

// The bound is inclusive. A NaN on either side makes the comparison false, so an undefined
// coordinate can never count as a match.
bool near(double a, double b, double tolerance = 1e-3)
{
    return std::fabs(a - b) <= tolerance;
}

// The drawing's segments back in drawing coordinates: the view has x = -(X - ox), z = Y - oy,
// and the crop offset (-ox, 0, oy).
QVector<Seg> drawnSegments(Qt3DCore::QEntity *root)
{
    // Adding the offset undoes the crop. With X = 105 and ox = 100 the view holds -5 and the
    // offset is -100, so -(-5 - 100) gives 105 again.
    const QVector3D offset = root->property("dxfCropOffset").value<QVector3D>();
    QByteArray vertices;
    QByteArray indices;
    for (auto *renderer : root->findChildren<Qt3DRender::QGeometryRenderer *>()) {
        // Text meshes are geometry renderers too, so findChildren returns them as well. Without
        // this skip their buffers would replace those of the lines, since the two byte arrays keep
        // whatever was assigned last. For the same reason the function expects a single line mesh
        // under the root.
        if (qobject_cast<Qt3DExtras::QExtrudedTextMesh *>(renderer))
            continue;
        for (Qt3DRender::QAttribute *attribute : renderer->geometry()->attributes()) {
            if (attribute->attributeType() == Qt3DRender::QAttribute::VertexAttribute)
                vertices = attribute->buffer()->data();
            else
                indices = attribute->buffer()->data();
        }
    }
    auto point = [&](quint32 index, double &x, double &y) {
        float v[3];
        // A vertex is three packed floats, 12 bytes. The sum with the offset is done in double
        // because around 5712890 a float moves in steps of 0.5, far coarser than the 1e-3 the
        // comparisons allow.
        std::memcpy(v, vertices.constData() + 12 * index, sizeof v);
        x = -(double(v[0]) + double(offset.x()));
        y = double(v[2]) + double(offset.z());
    };
    QVector<Seg> result;
    // Each segment takes two 32-bit indices, 8 bytes, and the loop condition leaves out an
    // incomplete pair at the end.
    for (int i = 0; i + 8 <= indices.size(); i += 8) {
        quint32 a;
        quint32 b;
        std::memcpy(&a, indices.constData() + i, 4);
        std::memcpy(&b, indices.constData() + i + 4, 4);
        Seg s;
        point(a, s.x1, s.y1);
        point(b, s.x2, s.y2);
        result.append(s);
    }
    return result;
}

// Runs the script synchronously for up to two minutes. The script writes both the drawing at the
// given path and the expected values next to it, with ".json" appended. A script that does not
// finish in time or exits with an error gives an empty object, which callers must check before
// they compare anything.
QJsonObject makeDrawing(const QString &dxf, const QString &kind = QStringLiteral("site"))
{
    const QString expected = dxf + QStringLiteral(".json");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(CORVANE_TEST_SOURCE_DIR "/makedrawing.py"), dxf, expected, kind});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    QFile file(expected);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reads one answer of the reader: everything until it stays silent for a moment. A short answer
// is one write, well below what a pipe passes at once, so it needs no long silence.
QByteArray answer(QProcess &reader, int silenceMs = 500, int firstMs = 10000)
{
    QByteArray result;
    if (!reader.waitForReadyRead(firstMs))
        return result;
    result = reader.readAll();
    while (reader.waitForReadyRead(silenceMs))
        result += reader.readAll();
    return result;
}

// The reader started on the site drawing, once it has said "Started".
bool startOnSite(QProcess &reader, const QTemporaryDir &dir)
{
    const QString dxf = dir.filePath(QStringLiteral("site.dxf"));
    if (makeDrawing(dxf).isEmpty())
        return false;
    reader.start(readerFolder + QStringLiteral("/Tracewell"), {dxf});
    // Taking "Started" off the pipe here matters: left unread, it would be joined to the answer of
    // the first request. Callers declare the directory before the process, so the process is
    // destroyed first and the drawing outlives it.
    return reader.waitForStarted(10000) && answer(reader) == "Started";
}

// The first of the drawn texts that is not where ezdxf has it (place, angle, height when told),
// or one that is missing or too many; empty when all match.
QString textDiffering(Qt3DCore::QEntity *root, const QJsonArray &expected)
{
    const QVector3D offset = root->property("dxfCropOffset").value<QVector3D>();
    const auto texts = root->findChildren<VertexText *>();
    // Comparing the counts first catches surplus texts, which the loop below would not notice
    // because it only goes through the expected ones. Texts are then found by their content alone,
    // so each content should occur once in a test drawing.
    if (texts.size() != expected.size())
        return QStringLiteral("%1 texts drawn, %2 expected").arg(texts.size()).arg(expected.size());
    for (const QJsonValue &value : expected) {
        const QJsonObject e = value.toObject();
        const auto match = std::find_if(texts.begin(), texts.end(), [&](const VertexText *t) {
            return t->params().text == e["text"].toString();
        });
        if (match == texts.end())
            return e["text"].toString();
        const VertexText::Params &p = (*match)->params();
        // The text's y parameter is the view's z, hence the offset's z for it. Angles are compared
        // modulo a full turn: 359.99995 against 0 leaves a remainder of -0.00005 and matches,
        // where a plain difference would not.
        if (!near(-(double(p.x) + double(offset.x())), e["x"].toDouble())
            || !near(double(p.y) + double(offset.z()), e["y"].toDouble())
            || !near(std::remainder(p.angle - e["angle"].toDouble(), 360.0), 0.0, 1e-4)
            || (e.contains("height")
                && !near(p.scale * Tracewell::meshCapHeight, e["height"].toDouble(), 1e-9)))
            return p.text;
    }
    return QString();
}

// Distance of a point from a polyline.
double distanceToPath(double x, double y, const QJsonArray &points)
{
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < points.size(); ++i) {
        const QJsonArray a = points[i].toArray();
        // The last point is paired with itself, so its length is zero and t becomes 0, which
        // measures the distance to that point. A path of one point therefore works, and an empty
        // path gives infinity, near to nothing.
        const QJsonArray b = points[qMin(i + 1, points.size() - 1)].toArray();
        const double ax = a[0].toDouble();
        const double ay = a[1].toDouble();
        const double dx = b[0].toDouble() - ax;
        const double dy = b[1].toDouble() - ay;
        const double length2 = dx * dx + dy * dy;
        // Clamping keeps the nearest point within the segment. For the segment (0,0) to (10,0) and
        // the point (13,4), t is 130/100, cut to 1, and the distance is hypot(3, 4) = 5 rather
        // than the 4 to the endless line.
        const double t =
                length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

// A drawing in its shortest form (R12, no header or tables), as hand-written files are.
QByteArray shortDrawing(const QByteArray &entities, const QByteArray &blocks = QByteArray())
{
    // DXF is a sequence of line pairs, a group code and its value. Whatever is passed in must
    // consist of whole pairs and end with a newline, or every code after it would be read as a
    // value.
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities
           + "0\nENDSEC\n0\nEOF\n";
}

QByteArray block(const QByteArray &name, const QByteArray &content)
{
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" + content + "0\nENDBLK\n8\n0\n";
}

// Places a block at the origin as a grid with a spacing of 1. The copies multiply, so 1000 columns
// and 1000 rows stand for a million placements in a few bytes of file.
QByteArray insert(const QByteArray &name, int cols = 1, int rows = 1)
{
    return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n70\n" + QByteArray::number(cols)
           + "\n71\n" + QByteArray::number(rows) + "\n44\n1\n45\n1\n";
}

QByteArray line(const char *x1, const char *y1, const char *x2, const char *y2)
{
    return QByteArray("0\nLINE\n8\n0\n10\n") + x1 + "\n20\n" + y1 + "\n11\n" + x2 + "\n21\n" + y2
           + "\n";
}

// Radius 1 around the origin. The angles are passed as text so that values such as 1e300 reach the
// reader exactly as written.
QByteArray arc(const char *start, const char *end)
{
    return QByteArray("0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n") + start + "\n51\n" + end + "\n";
}

// The kernel's high-water mark of resident memory, which does not fall when memory is released. A
// line such as "VmHWM:   5120 kB" gives 5120. The process must still be running, as its entry in
// /proc goes away with it; -1 means that no value was found.
qint64 peakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : status.readAll().split('\n')) {
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// QtTest pairs each function ending in _data with the test of the same name and runs that test
// once per row. Every row thus gets its own temporary directory and its own reader, and a reader
// that fails in one row cannot disturb the next.
class TestTracewell : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so the worker's wait is in place before the first load.
    void initTestCase() { DXFWorker::setAnswerWaitMs(testAnswerWaitMs); }
    void drawingAsEzdxfReadsIt();
    void entityKindsWhereEzdxfPutsThem();
    void hostileDrawings_data();
    void hostileDrawings();
    void refusedFiles_data();
    void refusedFiles();
    void speaksTheProtocol();
    void endsOnTerminate();
    void capHeightOfTheTextMesh();
};

void TestTracewell::drawingAsEzdxfReadsIt()
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("site.dxf"));
    const QJsonObject expected = makeDrawing(dxf);
    QVERIFY(!expected.isEmpty());

    const LoadOutcome outcome = loadWithWorker(readerFolder, dxf);
    QVERIFY(outcome.entity);
    // The test owns the loaded entity. QVERIFY and QCOMPARE return from the function on failure,
    // so the scoped pointer is what frees the tree on those paths. The text pointers fetched below
    // belong to the tree and are valid only as long as it is.
    QScopedPointer<Qt3DCore::QEntity> root(outcome.entity);

    QVector<Seg> drawn = drawnSegments(root.get());
    // Every straight segment ezdxf reads is drawn once, in its direction.
    const QJsonArray straight = expected["segments"].toArray();
    QCOMPARE(straight.size(), 10);
    for (const QJsonValue &value : straight) {
        const QJsonArray e = value.toArray();
        const auto match = std::find_if(drawn.begin(), drawn.end(), [&](const Seg &s) {
            return near(s.x1, e[0].toDouble()) && near(s.y1, e[1].toDouble())
                   && near(s.x2, e[2].toDouble()) && near(s.y2, e[3].toDouble());
        });
        QVERIFY2(match != drawn.end(), qPrintable(QJsonDocument(e).toJson()));
        // Removing the match is what proves "once": a segment drawn twice leaves its copy behind,
        // and that copy then fails the curve check below unless it happens to lie on a curve.
        drawn.erase(match);
    }
    // What is left are the chords of the circle and the arc: on their curve, short, and the
    // arc's ends among them. Nothing of the hidden layers.
    const QJsonArray circles = expected["circles"].toArray();
    QCOMPARE(circles.size(), 2);
    QVERIFY(!drawn.isEmpty());
    for (const Seg &s : drawn) {
        bool onACurve = false;
        for (const QJsonValue &value : circles) {
            const QJsonObject c = value.toObject();
            const double r = c["r"].toDouble();
            const double d1 = std::hypot(s.x1 - c["x"].toDouble(), s.y1 - c["y"].toDouble());
            const double d2 = std::hypot(s.x2 - c["x"].toDouble(), s.y2 - c["y"].toDouble());
            const double chord = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
            // Both ends must lie on the same circle, and the chord may span at most 10 degrees: 2r
            // sin(5 degrees), about 0.174 for a radius of 1. The length limit is needed because a
            // line straight across the circle also has both ends on it.
            if (near(d1, r) && near(d2, r) && chord <= 2 * r * std::sin(M_PI / 36) + 1e-3)
                onACurve = true;
        }
        QVERIFY2(onACurve,
                 qPrintable(QStringLiteral("%1,%2 %3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2)));
    }
    const QJsonObject arc = circles[1].toObject();
    for (const char *end : {"start", "end"}) {
        const double a = arc[QLatin1String(end)].toDouble() * M_PI / 180;
        const double x = arc["x"].toDouble() + arc["r"].toDouble() * std::cos(a);
        const double y = arc["y"].toDouble() + arc["r"].toDouble() * std::sin(a);
        QVERIFY2(std::any_of(drawn.begin(), drawn.end(),
                             [&](const Seg &s) {
                                 // Either end of a chord may be the arc's end, as the direction in
                                 // which the arc is drawn is not fixed here.
                                 return (near(s.x1, x) && near(s.y1, y))
                                        || (near(s.x2, x) && near(s.y2, y));
                             }),
                 end);
    }

    const auto texts = root->findChildren<VertexText *>();
    const QString wrongText = textDiffering(root.get(), expected["texts"].toArray());
    QVERIFY2(wrongText.isEmpty(), qPrintable(wrongText));
    // The texts hang on their points as the drawing says: left on the baseline, centred, and
    // the middle-centre of the MTEXT.
    auto alignment = [&](const char *text) {
        for (const VertexText *t : texts) {
            if (t->params().text == QLatin1String(text))
                return qMakePair(t->params().horizontalAlignment, t->params().verticalAlignment);
        }
        // A text that was not drawn gives a pair that equals none of the expected ones, so the
        // comparison fails instead of passing by chance.
        return qMakePair(-1, -1);
    };
    QCOMPARE(alignment("Schacht 12"), qMakePair(0, 1));
    QCOMPARE(alignment("Mitte"), qMakePair(1, 2));
    QCOMPARE(alignment("Haltung 4"), qMakePair(1, 2));
}

void TestTracewell::entityKindsWhereEzdxfPutsThem()
{
    QTemporaryDir dir;
    const QString dxf = dir.filePath(QStringLiteral("kinds.dxf"));
    const QJsonObject expected = makeDrawing(dxf, QStringLiteral("kinds"));
    const QJsonArray kinds = expected["kinds"].toArray();
    QVERIFY(!kinds.isEmpty());

    const LoadOutcome outcome = loadWithWorker(readerFolder, dxf);
    QVERIFY(outcome.entity);
    QScopedPointer<Qt3DCore::QEntity> root(outcome.entity);
    const QVector<Seg> drawn = drawnSegments(root.get());

    // Every drawn segment lies on what ezdxf makes of one entity, and every entity is drawn
    // over its whole extent: a mirrored one drawn unmirrored fails both ways.
    constexpr double tolerance = 0.002;
    // A segment is filed under every entity it fits, since entities may touch or overlap, and the
    // search does not stop at the first. The stored pointers refer into the drawn vector, which is
    // const and so keeps its elements in place.
    QVector<QVector<const Seg *>> onKind(kinds.size());
    for (const Seg &s : drawn) {
        bool placed = false;
        for (int k = 0; k < kinds.size(); ++k) {
            const QJsonArray points = kinds[k].toObject()["points"].toArray();
            if (distanceToPath(s.x1, s.y1, points) <= tolerance
                && distanceToPath(s.x2, s.y2, points) <= tolerance) {
                onKind[k].append(&s);
                placed = true;
            }
        }
        QVERIFY2(placed, qPrintable(QStringLiteral("%1,%2 %3,%4")
                                            .arg(s.x1, 0, 'f', 3)
                                            .arg(s.y1, 0, 'f', 3)
                                            .arg(s.x2, 0, 'f', 3)
                                            .arg(s.y2, 0, 'f', 3)));
    }
    for (int k = 0; k < kinds.size(); ++k) {
        const QJsonObject kind = kinds[k].toObject();
        const QString name = kind["kind"].toString()
                             + (kind["mirrored"].toBool() ? QStringLiteral(" mirrored") : QString())
                             + QStringLiteral(" #%1").arg(k);
        QVERIFY2(!onKind[k].isEmpty(), qPrintable(name));
        // The extreme starting values give way to the first point. The boxes are compared more
        // loosely than the distances above because chord ends need not fall on the outermost point
        // of a curve: with 5-degree steps on a radius of 1 they can miss it by about 0.001.
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        for (const QJsonValue &p : kind["points"].toArray()) {
            box[0] = std::min(box[0], p[0].toDouble());
            box[1] = std::min(box[1], p[1].toDouble());
            box[2] = std::max(box[2], p[0].toDouble());
            box[3] = std::max(box[3], p[1].toDouble());
        }
        double drawnBox[4] = {1e300, 1e300, -1e300, -1e300};
        for (const Seg *s : onKind[k]) {
            drawnBox[0] = std::min({drawnBox[0], s->x1, s->x2});
            drawnBox[1] = std::min({drawnBox[1], s->y1, s->y2});
            drawnBox[2] = std::max({drawnBox[2], s->x1, s->x2});
            drawnBox[3] = std::max({drawnBox[3], s->y1, s->y2});
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY2(near(drawnBox[i], box[i], 0.01), qPrintable(name));
    }

    const QString wrongText = textDiffering(root.get(), expected["texts"].toArray());
    QVERIFY2(wrongText.isEmpty(), qPrintable(wrongText));
}

void TestTracewell::hostileDrawings_data()
{
    QTest::addColumn<QByteArray>("content");
    // The exact answer expected to "begin". Rows that expect a refusal carry 0 in the last column,
    // which the test does not look at for them.
    QTest::addColumn<QByteArray>("begin");
    // For a drawing read: the most vertex bytes it may give.
    QTest::addColumn<int>("maxVertexBytes");

    const QByteArray oneLine = line("0", "0", "1", "1");
    QTest::newRow("comment naming the parsing library")
            << "999\ndxflib\n" + shortDrawing(oneLine) << QByteArray("Error: malformed drawing")
            << 0;
    // Only two vertices follow the declared count. The last value does not fit 32 bits and would
    // become 4 if cut down to them, so the expected message, which repeats the count in full, also
    // shows that it was read whole.
    for (const char *count : {"536870912", "1073741824", "4294967300"}) {
        QTest::addRow("lightweight polyline of %s vertices", count)
                << shortDrawing(QByteArray("0\nLWPOLYLINE\n8\n0\n90\n") + count
                                + "\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n")
                << "Error: vertex count " + QByteArray(count) + " larger than the file" << 0;
    }
    // A whole turn is 72 chords at most, however far the angles go.
    QTest::newRow("arc ending at 1e9 degrees")
            << shortDrawing(arc("0", "1e9")) << QByteArray("Data ready") << 72 * 24;
    // A segment takes at most two vertices of 12 bytes, so 72 chords give 72 * 24 = 1728 bytes at
    // most.
    QTest::newRow("arc starting at 1e20 degrees")
            << shortDrawing(arc("1e20", "0")) << QByteArray("Data ready") << 72 * 24;
    QTest::newRow("arc from -1e300 to 1e300 degrees")
            << shortDrawing(arc("-1e300", "1e300")) << QByteArray("Data ready") << 72 * 24;
    // Three inserts triple the work at each level: after 20 levels there would be about 3.5
    // billion copies, so the reader has to stop on the amount and cannot simply follow the nesting
    // down.
    QTest::newRow("block inserting itself three times")
            << shortDrawing(insert("B"),
                            block("B", oneLine + insert("B") + insert("B") + insert("B")))
            << QByteArray("Error: drawing too large") << 0;
    // A million copies of C, each with a million of A, make 10^12 lines from a file of a few
    // hundred bytes.
    QTest::newRow("nested grids of inserts") << shortDrawing(
            insert("C", 1000, 1000), block("A", oneLine) + block("C", insert("A", 1000, 1000)))
                                             << QByteArray("Error: drawing too large") << 0;
    // The same 10^12 placements with nothing in them. A limit that counted only drawn lines would
    // never be reached here, while walking the placements would still take far too long.
    QTest::newRow("grids of empty blocks") << shortDrawing(
            insert("C", 1000, 1000), block("A", QByteArray()) + block("C", insert("A", 1000, 1000)))
                                           << QByteArray("Error: drawing too large") << 0;
    // Large without any nesting: at up to 72 chords each, 60000 circles come to as many as 4.3
    // million segments from less than 2 MB of text.
    QByteArray circles;
    for (int i = 0; i < 60000; ++i)
        circles += "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n";
    QTest::newRow("a file of circles")
            << shortDrawing(circles) << QByteArray("Error: drawing too large") << 0;
    // Only the one sound line is drawn, and the crop comes from it alone.
    QTest::newRow("absurd coordinates") << shortDrawing(
            line("1e300", "0", "1", "1") + line("1e39", "1e39", "2", "2")
            + line("-1e300", "5", "3", "3") + line("512340.5", "5712890.5", "512341", "5712891"))
                                        << QByteArray("Data ready") << 24;
    QByteArray lines;
    for (int i = 0; i < 200; ++i)
        lines += line("0", "0", "1", QByteArray::number(i).constData());
    const QByteArray whole = shortDrawing(lines);
    QTest::newRow("cut in half") << whole.left(whole.size() / 2)
                                 << QByteArray("Error: drawing ends before its end of file") << 0;
    // The last four bytes are "EOF" and its newline, so what is left ends in a group code 0
    // without a value.
    QTest::newRow("cut before its end of file")
            << whole.left(whole.size() - 4)
            << QByteArray("Error: drawing ends before its end of file") << 0;
}

void TestTracewell::hostileDrawings()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, begin);
    QFETCH(int, maxVertexBytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.dxf"));
    {
        // The inner scope closes the file, and so writes it out, before the reader is started on
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    // A reader that runs away stops at these instead of taking the machine with it; the
    // sanitizers' shadow memory does not fit an address space bound.
    QProcess reader;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The address space is bound to 2 GiB and the processor time to 30 seconds. prlimit replaces
    // itself with the reader, so the process id used for the memory check below is the reader's
    // own.
    reader.start(QStringLiteral("prlimit"),
                 {QStringLiteral("--as=%1").arg(2LL << 30), QStringLiteral("--cpu=30"),
                  QStringLiteral("--"), readerFolder + QStringLiteral("/Tracewell"), path});
#else
    reader.start(readerFolder + QStringLiteral("/Tracewell"), {path});
#endif
#if defined(__SANITIZE_ADDRESS__)
    constexpr qint64 maxPeakKb = 1536 * 1024; // freed memory waits in the sanitizer's quarantine
#elif defined(__SANITIZE_THREAD__)
    constexpr qint64 maxPeakKb = 4096 * 1024; // the thread sanitizer keeps shadow and history
#else
    constexpr qint64 maxPeakKb = 600 * 1024;
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // An instrumented reader refusing a hostile drawing is several times slower.
    constexpr int refusalMs = 60000;
#else
    constexpr int refusalMs = 15000;
#endif
    QVERIFY(reader.waitForStarted(10000));
    QCOMPARE(answer(reader, 100), QByteArray("Started"));
    // Started only after "Started" has been read, so the time to launch is left out. The measured
    // time does include the 100 ms of silence that end the answer.
    QElapsedTimer timer;
    timer.start();
    reader.write("begin\n");
    QCOMPARE(answer(reader, 100, refusalMs), begin);
    QVERIFY2(timer.elapsed() < refusalMs, qPrintable(QString::number(timer.elapsed())));
    // Read while the reader is still waiting for requests. The value -1 for an unreadable status
    // fails the lower bound.
    const qint64 peakKb = peakResidentKb(reader.processId());
    QVERIFY2(peakKb > 0 && peakKb < maxPeakKb, qPrintable(QString::number(peakKb)));

    // The reader goes on answering, and ends as asked.
    reader.write("readVertSize\n");
    const QByteArray size = answer(reader, 100);
    if (begin == "Data ready") {
        bool digits = false;
        const int bytes = size.toInt(&digits);
        QVERIFY2(digits && bytes > 0 && bytes <= maxVertexBytes, size.constData());
        reader.write("readOffsetBytes\n");
        // The offset arrives as three doubles in QDataStream's default form, big-endian. The bound
        // of 1e7 leaves room for the sound line's 5712890 but for none of the absurd coordinates.
        QDataStream offsetStream(answer(reader, 100));
        double offset[3] = {};
        offsetStream >> offset[0] >> offset[1] >> offset[2];
        for (double v : offset)
            QVERIFY2(std::isfinite(v) && std::fabs(v) < 1e7, qPrintable(QString::number(v)));
    } else {
        QCOMPARE(size, QByteArray("Error: no drawing read"));
    }
    reader.write("exit\n");
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
}

void TestTracewell::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("DWG by its ending")
            << "plan.DWG" << QByteArray("0\nSECTION\n0\nEOF\n") << "Error: DWG not supported";
    // The explicit length keeps the three zero bytes; without it the array would end at the first
    // of them. The name ends in .dxf, so only the content can give this file away.
    QTest::newRow("DWG by its signature")
            << "plan.dxf" << QByteArray("AC1027\0\0\0", 9) << "Error: DWG not supported";
    QTest::newRow("no drawing") << "plan.dxf" << QByteArray("hello\nworld\n")
                                << "Error: not a DXF drawing";
    QTest::newRow("missing") << "" << QByteArray() << "Error: cannot open drawing";
    // Through the worker as the plan runs it, a bound reports like any refusal.
    const QByteArray drawing = shortDrawing(line("0", "0", "1", "1") + line("1", "1", "2", "0"));
    // Ten bytes from the end falls inside the closing ENDSEC, of which "END" remains.
    QTest::newRow("cut short") << "plan.dxf" << drawing.left(drawing.size() - 10)
                               << "Error: drawing ends before its end of file";
    QTest::newRow("self-inserting block")
            << "plan.dxf"
            << shortDrawing(insert("B"), block("B", line("0", "0", "1", "1") + insert("B")
                                                            + insert("B") + insert("B")))
            << "Error: drawing too large";
}

void TestTracewell::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    // An empty name stands for the missing file: the path is formed but nothing is written there.
    const QString path = dir.filePath(name.isEmpty() ? QStringLiteral("gone.dxf") : name);
    if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Must exist before the load, as the reader's refusal is visible here only through the message
    // the worker logs.
    LogCapture log;
    const LoadOutcome outcome = loadWithWorker(readerFolder, path);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.entity);
    QVERIFY2(log.content().contains(QStringLiteral("readAll returns wrong header ") + reason
                                    + " != Data ready"),
             qPrintable(log.content()));
}

void TestTracewell::speaksTheProtocol()
{
    QTemporaryDir dir;
    QProcess reader;
    QVERIFY(startOnSite(reader, dir));
    // Asking before "begin" must give an error and leave the reader usable, which the following
    // "begin" shows.
    reader.write("readVertSize\n");
    QCOMPARE(answer(reader), QByteArray("Error: no drawing read"));
    reader.write("begin\n");
    QCOMPARE(answer(reader), QByteArray("Data ready"));
    reader.write("frobnicate\n");
    QVERIFY(answer(reader).startsWith("Unknown"));
    // A line without end is cut to a word's length, not kept.
    const qint64 peakBefore = peakResidentKb(reader.processId());
    // Sends 32 MiB in one line, while the peak may grow by less than 8 MiB. As the peak never
    // falls, even a buffer that was freed again before the answer would show up. The answer
    // repeats just the first 64 characters.
    reader.write(QByteArray(32 * 1024 * 1024, 'x') + '\n');
    const QByteArray unknown = answer(reader);
    QCOMPARE(unknown, "Unknown request " + QByteArray(64, 'x'));
    QVERIFY2(peakResidentKb(reader.processId()) - peakBefore < 8 * 1024,
             qPrintable(QString::number(peakResidentKb(reader.processId()) - peakBefore)));
    // The size has to be bare digits, without blank or newline, and the bytes that follow must be
    // exactly that many. Larger answers may arrive in several pieces, so the longer default
    // silence is kept here.
    for (const char *name : {"Vert", "Ind", "Text", "Offset"}) {
        reader.write(QByteArray("read") + name + "Size\n");
        const QByteArray size = answer(reader);
        bool digits = false;
        const int bytes = size.toInt(&digits);
        QVERIFY2(digits && !size.contains(' ') && !size.contains('\n'), size.constData());
        reader.write(QByteArray("read") + name + "Bytes\n");
        QCOMPARE(answer(reader).size(), bytes);
    }
    reader.write("exit\n");
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
    // Its diagnostics never reach the answers.
    QVERIFY(reader.readAllStandardError().isEmpty());
}

void TestTracewell::endsOnTerminate()
{
    QTemporaryDir dir;
    QProcess reader;
    QVERIFY(startOnSite(reader, dir));
    reader.terminate();
    QVERIFY(reader.waitForFinished(10000));
    // terminate() sends SIGTERM, and QProcess reports a process ended by a signal as CrashExit. A
    // reader that caught the signal and returned normally would fail this.
    QCOMPARE(reader.exitStatus(), QProcess::CrashExit);
}

void TestTracewell::capHeightOfTheTextMesh()
{
    // The reader's text scale assumes this cap height of the view's text mesh.
    Qt3DCore::QEntity parent;
    VertexText::Params params;
    params.text = QStringLiteral("H");
    VertexText text(&parent, params);
    const std::array<float, 6> box = VertexText::getTextRectF(text.textMesh());
    // Guards against an empty mesh. The text checks above multiply the scale by the same constant
    // the reader uses, so they would still pass if the real mesh had another height; measuring an
    // "H" here ties that constant to the mesh.
    QVERIFY(box[4] > 0.1f);
    QVERIFY2(near(box[4] - box[1], Tracewell::meshCapHeight, 0.005),
             qPrintable(QString::number(box[4] - box[1], 'g', 8)));
}

QTEST_MAIN(TestTracewell)
#include "tst_tracewell.moc"
