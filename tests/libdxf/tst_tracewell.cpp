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

#include <cmath>
#include <cstring>

using Tavrin::DXF::DXFWorker;
using Tavrin::View3d::VertexText;

namespace {

const QString readerFolder = QStringLiteral(TRACEWELL_DIR);

struct Seg
{
    double x1, y1, x2, y2;
};

bool near(double a, double b, double tolerance = 1e-3)
{
    return std::fabs(a - b) <= tolerance;
}

// The drawing's segments back in drawing coordinates: the view has x = -(X - ox), z = Y - oy,
// and the crop offset (-ox, 0, oy).
QVector<Seg> drawnSegments(Qt3DCore::QEntity *root)
{
    const QVector3D offset = root->property("dxfCropOffset").value<QVector3D>();
    QByteArray vertices;
    QByteArray indices;
    for (auto *renderer : root->findChildren<Qt3DRender::QGeometryRenderer *>()) {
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
        std::memcpy(v, vertices.constData() + 12 * index, sizeof v);
        x = -(double(v[0]) + double(offset.x()));
        y = double(v[2]) + double(offset.z());
    };
    QVector<Seg> result;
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

// Reads one answer of the reader: everything until it stays silent for a moment.
QByteArray answer(QProcess &reader)
{
    QByteArray result;
    if (!reader.waitForReadyRead(10000))
        return result;
    result = reader.readAll();
    while (reader.waitForReadyRead(500))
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
    return reader.waitForStarted(10000) && answer(reader) == "Started";
}

} // namespace

class TestTracewell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DXFWorker::setAnswerWaitMs(testAnswerWaitMs); }
    void drawingAsEzdxfReadsIt();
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
                                 return (near(s.x1, x) && near(s.y1, y))
                                        || (near(s.x2, x) && near(s.y2, y));
                             }),
                 end);
    }

    const QVector3D offset = root->property("dxfCropOffset").value<QVector3D>();
    const auto texts = root->findChildren<VertexText *>();
    const QJsonArray expectedTexts = expected["texts"].toArray();
    QCOMPARE(texts.size(), expectedTexts.size());
    for (const QJsonValue &value : expectedTexts) {
        const QJsonObject e = value.toObject();
        const auto match = std::find_if(texts.begin(), texts.end(), [&](const VertexText *t) {
            return t->params().text == e["text"].toString();
        });
        QVERIFY2(match != texts.end(), qPrintable(e["text"].toString()));
        const VertexText::Params &p = (*match)->params();
        QVERIFY2(near(-(double(p.x) + double(offset.x())), e["x"].toDouble()), qPrintable(p.text));
        QVERIFY2(near(double(p.y) + double(offset.z()), e["y"].toDouble()), qPrintable(p.text));
        QVERIFY2(near(p.angle, e["angle"].toDouble(), 1e-4), qPrintable(p.text));
        QVERIFY2(near(p.scale * Tracewell::meshCapHeight, e["height"].toDouble(), 1e-9),
                 qPrintable(p.text));
    }
    // The texts hang on their points as the drawing says: left on the baseline, centred, and
    // the middle-centre of the MTEXT.
    auto alignment = [&](const char *text) {
        for (const VertexText *t : texts) {
            if (t->params().text == QLatin1String(text))
                return qMakePair(t->params().horizontalAlignment, t->params().verticalAlignment);
        }
        return qMakePair(-1, -1);
    };
    QCOMPARE(alignment("Schacht 12"), qMakePair(0, 1));
    QCOMPARE(alignment("Mitte"), qMakePair(1, 2));
    QCOMPARE(alignment("Haltung 4"), qMakePair(1, 2));
}

void TestTracewell::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("DWG by its ending")
            << "plan.DWG" << QByteArray("0\nSECTION\n0\nEOF\n") << "Error: DWG not supported";
    QTest::newRow("DWG by its signature")
            << "plan.dxf" << QByteArray("AC1027\0\0\0", 9) << "Error: DWG not supported";
    QTest::newRow("no drawing") << "plan.dxf" << QByteArray("hello\nworld\n")
                                << "Error: not a DXF drawing";
    QTest::newRow("missing") << "" << QByteArray() << "Error: cannot open drawing";
}

void TestTracewell::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(name.isEmpty() ? QStringLiteral("gone.dxf") : name);
    if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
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
    reader.write("readVertSize\n");
    QCOMPARE(answer(reader), QByteArray("Error: no drawing read"));
    reader.write("begin\n");
    QCOMPARE(answer(reader), QByteArray("Data ready"));
    reader.write("frobnicate\n");
    QVERIFY(answer(reader).startsWith("Unknown"));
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
    QVERIFY(box[4] > 0.1f);
    QVERIFY2(near(box[4] - box[1], Tracewell::meshCapHeight, 0.005),
             qPrintable(QString::number(box[4] - box[1], 'g', 8)));
}

QTEST_MAIN(TestTracewell)
#include "tst_tracewell.moc"
