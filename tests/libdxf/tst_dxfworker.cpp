/*
 * Checks the plan worker in two ways: whole loads against a scripted reader program, and direct
 * calls to the steps that turn raw blocks into entities. For a load, a JSON behaviour is put
 * beside a link to the reader in a temporary folder, and the worker is pointed at that folder. The
 * outcome is then compared with the captured log and with the requests and process id the reader
 * left there. The reader folder and answer wait are static settings of the worker, so they are
 * reset before each test and must be set before the load that needs them.
 */
#include "libdxf/dxfworker.h"
#include "libdxf/vertextext.h"
#include "testsupport/logcapture.h"
#include "workerload.h"

#include <Qt3DCore/QEntity>
#include <Qt3DExtras/QExtrudedTextMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

using Tavrin::DXF::DXFWorker;
using Tavrin::View3d::VertexText;

namespace {

// A folder holding a fake reader named Tracewell and the behaviour it follows.
class FakeReader
{
public:
    // The link must sit in the same folder as behaviour.json, because the reader looks for the
    // file beside the path it was started by. The file is closed, and so fully written, when the
    // constructor returns, before a load can start the reader.
    explicit FakeReader(const QJsonObject &behaviour)
    {
        QFile::link(QStringLiteral(FAKE_READER), path("Tracewell"));
        QFile file(path("behaviour.json"));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(behaviour).toJson());
    }

    QString folder() const { return m_dir.path(); }
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // The requests in the order the reader got them; empty when it has written no log. It can be
    // called while the reader still runs.
    QStringList requests() const
    {
        QFile file(path("requests.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Each request ends in a line feed, so the split leaves an empty last string that would
        // spoil a comparison with the expected list.
        lines.removeAll(QString());
        return lines;
    }

    // True when the reader's process is gone (it was reaped, or never ran).
    bool readerEnded() const
    {
        QFile file(path("pid.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return true;
        const pid_t pid = pid_t(file.readAll().toLongLong());
        // Signal 0 sends nothing and just asks whether the process exists. One that has ended but
        // was not yet waited for still exists, so ESRCH also shows that it was reaped. An empty
        // pid file reads as 0, which must not reach kill, where 0 means the caller's own process
        // group.
        return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
    }

private:
    QTemporaryDir m_dir;
};

QJsonArray vec(std::initializer_list<double> values)
{
    QJsonArray result;
    for (double v : values)
        result.append(v);
    return result;
}

// The drawing the cases start from: 4 vertices (48 bytes), 4 indices (16 bytes) forming 2 line
// segments, one text and an offset. Expected sizes and log texts further down rest on these
// counts.
QJsonObject goodDrawing()
{
    QJsonObject b;
    b["vertices"] = QJsonArray{vec({0, 0, 0}), vec({-1, 0, 2}), vec({-3, 0, 4}), vec({5, 0, 6})};
    b["indices"] = QJsonArray{0, 1, 2, 3};
    QJsonObject text;
    text["text"] = QStringLiteral("Schacht 7");
    text["x"] = -12.5;
    text["y"] = 3.25;
    text["angle"] = 30.0;
    text["h"] = 1;
    text["v"] = 2;
    text["scale"] = 2.0;
    b["texts"] = QJsonArray{text};
    b["offset"] = vec({-100, 0, 50});
    return b;
}

QJsonArray pieces(std::initializer_list<QJsonObject> list)
{
    QJsonArray result;
    for (const QJsonObject &piece : list)
        result.append(piece);
    return result;
}

QJsonObject textPiece(const QString &text, double pause = 0)
{
    return QJsonObject{{"text", text}, {"pause", pause}};
}

// A part of a block from byte from up to, but not including, byte to, sent after the pause in
// seconds.
QJsonObject blockPiece(const char *block, int from, int to, double pause = 0)
{
    return QJsonObject{
            {"block", QLatin1String(block)}, {"from", from}, {"to", to}, {"pause", pause}};
}

// Gives a copy of the behaviour in which one request has a scripted answer. Answers set earlier
// for other requests are kept; one for the same request is replaced.
QJsonObject with(QJsonObject behaviour, const char *request, const QJsonArray &answer)
{
    QJsonObject answers = behaviour["answers"].toObject();
    answers[QLatin1String(request)] = answer;
    // The JSON value read above is a copy, so the changed answers must be stored back.
    behaviour["answers"] = answers;
    return behaviour;
}

// The drawing's own line renderer; the texts' meshes are renderers too.
Qt3DRender::QGeometryRenderer *linesRenderer(Qt3DCore::QEntity *root)
{
    for (auto *renderer : root->findChildren<Qt3DRender::QGeometryRenderer *>()) {
        if (!qobject_cast<Qt3DExtras::QExtrudedTextMesh *>(renderer))
            return renderer;
    }
    return nullptr;
}

// Reads the positions back from the buffer the renderer draws from. The entity must hold a line
// renderer, as the result of the search is used unchecked.
QVector<QVector3D> vertexPositions(Qt3DCore::QEntity *root)
{
    QVector<QVector3D> result;
    for (Qt3DRender::QAttribute *attribute : linesRenderer(root)->geometry()->attributes()) {
        if (attribute->attributeType() != Qt3DRender::QAttribute::VertexAttribute)
            continue;
        const QByteArray data = attribute->buffer()->data();
        for (uint i = 0; i < attribute->count(); ++i) {
            float v[3];
            // Takes the vertices as packed from the start of the buffer, 12 bytes each, without
            // asking the attribute for its stride or offset; a changed buffer layout needs a
            // change here. Copying avoids reading floats from an unaligned address.
            std::memcpy(v, data.constData() + 12 * i, sizeof v);
            result.append(QVector3D(v[0], v[1], v[2]));
        }
    }
    return result;
}

// The counterpart for the index attribute, read as packed 32-bit values; it has the same need for
// a line renderer.
QVector<quint32> indexValues(Qt3DCore::QEntity *root)
{
    QVector<quint32> result;
    for (Qt3DRender::QAttribute *attribute : linesRenderer(root)->geometry()->attributes()) {
        if (attribute->attributeType() != Qt3DRender::QAttribute::IndexAttribute)
            continue;
        const QByteArray data = attribute->buffer()->data();
        for (uint i = 0; i < attribute->count(); ++i) {
            quint32 index;
            std::memcpy(&index, data.constData() + 4 * i, sizeof index);
            result.append(index);
        }
    }
    return result;
}

// Exposes the entity building steps.
class BuildingWorker : public DXFWorker
{
public:
    // The building steps are called directly on the test's thread, without a file, a reader or a
    // load.
    BuildingWorker() : DXFWorker(nullptr, nullptr) { }
    using DXFWorker::createDXFEntity;
    using DXFWorker::createTextEntity;
    using DXFWorker::parseOffset;
};

// Builds one text record in the field order the reader sends. The first flag and the 7.5 differ
// from the reader's false and 0.0, so a mix-up of neighbouring fields shows. A record takes 54
// bytes plus 2 for each character: 60 for A-1.
QByteArray textRecord(const QString &text, double x, double y, double angle, qint32 h, qint32 v,
                      double scale)
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << text << x << y << angle << true << false << h << v << 7.5 << scale;
    return block;
}

// The cases that pause wait 1 s for an answer instead of the other cases' shortened wait
// (workerload.h), so that each pause stays half a second or more from the edges that decide the
// case, on a loaded machine too: shorter than the wait, longer than it, or longer by less than
// a second wait (then the rest of a size answer comes within the next request's wait).
constexpr int pausingAnswerWaitMs = 1000;
constexpr double shortPause = 0.3;
constexpr double longPause = 1.5;

// A case that pauses, with the worker's answer wait it needs (read by the test, not the reader).
QJsonObject pausing(QJsonObject behaviour)
{
    behaviour["answerWaitMs"] = pausingAnswerWaitMs;
    return behaviour;
}

} // namespace

class TestDxfWorker : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so a longer answer wait or a
    // reader folder set by one case does not reach the next.
    void init()
    {
        DXFWorker::setReaderDirectory(QString());
        DXFWorker::setAnswerWaitMs(testAnswerWaitMs);
    }

    void readerAnswers_data();
    void readerAnswers();
    void loadsBlocksWhole();
    void loadStartedByName();
    void emptyPathStartsNoReader();
    void missingReader();
    void cancelDuringParse();
    void blocksThatAreNotWhole();
    void textBlocks();
    void offsetBlock();
};

// One row for each way a reader may answer. An empty logged text means that the load must log
// nothing; an empty request list means that the requests are not compared.
void TestDxfWorker::readerAnswers_data()
{
    QTest::addColumn<QJsonObject>("behaviour");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("requests");

    // The whole dialogue: the four sizes are asked before the first block's bytes, and exit comes
    // last.
    const QStringList all{"begin",           "readVertSize",  "readIndSize",  "readTextSize",
                          "readOffsetSize",  "readVertBytes", "readIndBytes", "readTextBytes",
                          "readOffsetBytes", "exit"};
    QJsonObject b = goodDrawing();

    QTest::newRow("whole") << b << true << QString() << all;

    b = goodDrawing();
    // The length 15 is given because the text holds a NUL, at which a plain C string would end.
    // What follows the NUL must not matter to the greeting check.
    b["started"] = QString::fromLatin1(QByteArray("Started\0garbage", 15).toBase64());
    QTest::newRow("NUL after Started") << b << true << QString() << all;

    b = goodDrawing();
    // In contrast to the NUL, a line feed makes the greeting differ and the load fail.
    b["started"] = QString::fromLatin1(QByteArray("Started\n").toBase64());
    QTest::newRow("line feed after Started")
            << b << false << "read Started header error Started\n != Started" << QStringList();

    b = goodDrawing();
    // Longer than the 2 s the worker gives the reader to start.
    b["startDelay"] = 3.0;
    QTest::newRow("silent start") << b << false << "initiateLoading waitForReadyRead"
                                  << QStringList();

    // The load must stop at the refused request: no further size is asked, and exit is not sent
    // either.
    QTest::newRow("Unknown to readIndSize") << with(
            goodDrawing(), "readIndSize", pieces({textPiece("Unknown request readIndSize")}))
                                            << false << "Tracewell: Unknown request readIndSize"
                                            << QStringList{"begin", "readVertSize", "readIndSize"};

    QTest::newRow("DWG refused by the reader")
            << with(goodDrawing(), "begin", pieces({textPiece("Error: DWG not supported")}))
            << false << "readAll returns wrong header Error: DWG not supported != Data ready"
            << QStringList{"begin"};

    // The block is cut after 20 bytes, within its second vertex, and the other 28 follow 0.3 s
    // later. The worker must join them to the full 48.
    QTest::newRow("pause shorter than the answer wait inside a block") << pausing(
            with(goodDrawing(), "readVertBytes",
                 pieces({blockPiece("Vert", 0, 20), blockPiece("Vert", 20, 48, shortPause)})))
                                                                       << true << QString() << all;

    // The same cut with 1.5 s between the parts: the wait of 1 s runs out with 20 bytes there, and
    // the load ends without asking for the indices.
    QTest::newRow("pause longer than the answer wait cuts a block")
            << pausing(with(
                       goodDrawing(), "readVertBytes",
                       pieces({blockPiece("Vert", 0, 20), blockPiece("Vert", 20, 48, longPause)})))
            << false << "readVertBytes returned 20 of 48 bytes"
            << QStringList{"begin",        "readVertSize",   "readIndSize",
                           "readTextSize", "readOffsetSize", "readVertBytes"};

    // The true size is 16. With the 6 held back beyond the wait, the worker is left with 1, itself
    // a valid number, so the failure shows only when the index bytes are read.
    QTest::newRow("pause longer than the answer wait in a size answer")
            << pausing(with(goodDrawing(), "readIndSize",
                            pieces({textPiece("1"), textPiece("6", longPause)})))
            << false << "readIndBytes returned" << QStringList();

    // Blocks that are not whole and segments naming missing vertices leave the rest of the plan.
    b = goodDrawing();
    // The pairs are 0-1 and 2-4. Four vertices have the indices 0 to 3, so the second segment is
    // dropped and the first stays.
    b["indices"] = QJsonArray{0, 1, 2, 4};
    QTest::newRow("index beyond the vertices")
            << b << true << "1 of 2 line segments name a vertex beyond the 4 vertices" << all;

    b = goodDrawing();
    // The third index has no partner but names an existing vertex, so nothing is logged.
    b["indices"] = QJsonArray{0, 1, 2};
    QTest::newRow("odd index count") << b << true << QString() << all;

    b = goodDrawing();
    // 52 bytes are 4 vertices of 12 bytes and 4 bytes over. The behaviour's own list still has 4
    // vertices, which is the count the test compares with.
    b["rawBlocks"] = QJsonObject{{"Vert", QString::fromLatin1(QByteArray(52, '\0').toBase64())}};
    QTest::newRow("vertex block not whole vertices") << b << true << QString() << all;

    QTest::newRow("size is no number")
            << with(goodDrawing(), "readTextSize", pieces({textPiece("many")})) << false
            << "readTextSize answered no size: many" << QStringList();

    // Blocks of size 0 must not be asked for: both Bytes requests are missing from the list, while
    // their sizes are still asked.
    b = goodDrawing();
    b.remove("texts");
    b.remove("offset");
    QTest::newRow("no texts and no offset")
            << b << true << QString()
            << QStringList{"begin",          "readVertSize",  "readIndSize",  "readTextSize",
                           "readOffsetSize", "readVertBytes", "readIndBytes", "exit"};

    // With all sizes 0 no bytes are asked for, yet the load succeeds and gives an entity with an
    // empty line renderer.
    b = QJsonObject();
    QTest::newRow("empty drawing") << b << true << QString()
                                   << QStringList{"begin",        "readVertSize",   "readIndSize",
                                                  "readTextSize", "readOffsetSize", "exit"};
}

// Runs one row as a full load and checks its result, its log, the dialogue and the end of the
// reader's process.
void TestDxfWorker::readerAnswers()
{
    QFETCH(QJsonObject, behaviour);
    QFETCH(bool, loads);
    QFETCH(QString, logged);
    QFETCH(QStringList, requests);

    // Must come before the load. Rows without a wait of their own get the shortened one.
    DXFWorker::setAnswerWaitMs(behaviour.value("answerWaitMs").toInt(testAnswerWaitMs));
    LogCapture log;
    FakeReader reader(behaviour);
    const LoadOutcome outcome = loadWithWorker(reader.folder(), QStringLiteral("/plans/site.dxf"));

    QVERIFY(outcome.finished);
    // A failed load must also report its end, and exactly once.
    QCOMPARE(outcome.finishedCount, 1);
    QCOMPARE(outcome.entity != nullptr, loads);
    if (!logged.isEmpty())
        QVERIFY2(log.content().contains(logged), qPrintable(log.content()));
    else
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.content()));
    if (!requests.isEmpty())
        QCOMPARE(reader.requests(), requests);
    // The reader never outlives a load, whatever its outcome.
    QVERIFY(reader.readerEnded());
    if (outcome.entity) {
        // The entity was made for a load on another thread but must arrive belonging to the test's
        // thread, where it is used and deleted.
        QCOMPARE(outcome.entity->thread(), QThread::currentThread());
        const auto texts = outcome.entity->findChildren<VertexText *>();
        QCOMPARE(texts.size(), behaviour["texts"].toArray().size());
        QCOMPARE(vertexPositions(outcome.entity).size(), behaviour["vertices"].toArray().size());
        delete outcome.entity;
    }
}

// Follows the values of the good drawing through the reader, the dialogue and the parser into the
// entity, where the table of answers compares just the counts.
void TestDxfWorker::loadsBlocksWhole()
{
    FakeReader reader(goodDrawing());
    const LoadOutcome outcome = loadWithWorker(reader.folder(), QStringLiteral("/plans/site.dxf"));
    QVERIFY(outcome.entity);
    QScopedPointer<Qt3DCore::QEntity> root(outcome.entity);

    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(vertexPositions(root.get()),
             (QVector<QVector3D>{{0, 0, 0}, {-1, 0, 2}, {-3, 0, 4}, {5, 0, 6}}));
    QCOMPARE(indexValues(root.get()), (QVector<quint32>{0, 1, 2, 3}));
    QCOMPARE(linesRenderer(root.get())->primitiveType(), Qt3DRender::QGeometryRenderer::Lines);
    QCOMPARE(root->property("dxfCropOffset").value<QVector3D>(), QVector3D(-100, 0, 50));

    const auto texts = root->findChildren<VertexText *>();
    QCOMPARE(texts.size(), 1);
    const VertexText::Params &p = texts.first()->params();
    QCOMPARE(p.text, QStringLiteral("Schacht 7"));
    QCOMPARE(p.x, -12.5f);
    QCOMPARE(p.y, 3.25f);
    QCOMPARE(p.angle, 30.0f);
    QCOMPARE(p.horizontalAlignment, 1);
    QCOMPARE(p.verticalAlignment, 2);
    QCOMPARE(p.scale, 2.0);
}

// An empty path must give one error and a finished load without an entity.
void TestDxfWorker::emptyPathStartsNoReader()
{
    LogCapture log;
    FakeReader reader(goodDrawing());
    const LoadOutcome outcome = loadWithWorker(reader.folder(), QString());
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.entity);
    QCOMPARE(log.texts("[Log][error  ]", "CorvaneApplication::DXFWorker").size(), 1);
    QVERIFY(log.content().contains("DXF file path is empty"));
    // The reader writes this file as soon as it has read its behaviour, so its absence shows that
    // no reader got going.
    QVERIFY(!QFile::exists(reader.path("pid.txt")));
}

// A thread's start connected by the slot's name, as a caller through the meta-object system
// does, runs the load like a connection by function pointer.
void TestDxfWorker::loadStartedByName()
{
    FakeReader reader(goodDrawing());
    DXFWorker::setReaderDirectory(reader.folder());
    QThread thread;
    DXFWorker worker(nullptr, QThread::currentThread());
    worker.moveToThread(&thread);
    // A connection by name is resolved at run time. It gives false when loadFile is no longer a
    // slot, which the compiler would not notice.
    QVERIFY(QObject::connect(&thread, SIGNAL(started()), &worker, SLOT(loadFile())));
    // Lives on the test's thread. With the queued connection the lambda therefore runs there, and
    // finished and entity need no lock.
    QObject context;
    int finished = 0;
    Qt3DCore::QEntity *entity = nullptr;
    QObject::connect(
            &worker, &DXFWorker::loadingFinished, &context,
            [&](Qt3DCore::QEntity *result) {
                ++finished;
                entity = result;
            },
            Qt::QueuedConnection);
    // Set before the thread starts, because the start itself triggers the load.
    worker.setLoadedFilePath(QStringLiteral("/plans/site.dxf"));
    thread.start();
    // Runs the event loop while waiting; without it the queued result would not be delivered.
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 60000);
    // The thread must have ended before it and the worker leave scope, as destroying a running
    // QThread aborts the program.
    thread.quit();
    thread.wait();
    QScopedPointer<Qt3DCore::QEntity> root(entity);
    QVERIFY(root);
    QCOMPARE(root->property("dxfCropOffset").value<QVector3D>(), QVector3D(-100, 0, 50));
}

// A folder without a Tracewell program makes the start itself fail, which is logged as a different
// step from a reader that starts and stays silent.
void TestDxfWorker::missingReader()
{
    LogCapture log;
    QTemporaryDir empty;
    const LoadOutcome outcome = loadWithWorker(empty.path(), QStringLiteral("/plans/site.dxf"));
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.entity);
    QVERIFY2(log.content().contains("DXF processing interrupted initiateLoading waitForStarted"),
             qPrintable(log.content()));
}

// Cancels while the worker waits for an answer. The load must still report its end once, after the
// cancellation, and the reader must be gone.
void TestDxfWorker::cancelDuringParse()
{
    LogCapture log;
    FakeReader reader(with(goodDrawing(), "begin", pieces({textPiece("Data ready", 40)})));
    // The lambda turns true once the reader has noted begin. The reader writes that down before
    // its 40 s pause, so the cancellation falls within the wait for the answer.
    const LoadOutcome outcome =
            loadWithWorker(reader.folder(), QStringLiteral("/plans/site.dxf"),
                           [&reader] { return reader.requests().contains("begin"); });
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.entity);
    QCOMPARE(outcome.cancelledCount, 1);
    QVERIFY(outcome.cancelledBeforeFinished);
    QCOMPARE(outcome.finishedCount, 1);
    // Long before the reader's own 40 s pause would have ended.
    QVERIFY2(outcome.elapsedMs < 30000, qPrintable(QString::number(outcome.elapsedMs)));
    QVERIFY2(log.content().contains("DXF processing interrupted begin waitForReadyRead"),
             qPrintable(log.content()));
    QVERIFY(reader.readerEnded());
}

// Feeds blocks with bytes left over and indices out of range straight to the entity building,
// without a reader's dialogue around them.
void TestDxfWorker::blocksThatAreNotWhole()
{
    BuildingWorker worker;
    // Makes count whole vertices, where number i is (i, 0, -i), followed by extra bytes that
    // belong to no vertex.
    const auto vertexBlock = [](int count, int extra) {
        QByteArray block;
        for (int i = 0; i < count; ++i) {
            const float v[3] = {float(i), 0.0f, float(-i)};
            block.append(reinterpret_cast<const char *>(v), sizeof v);
        }
        return block + QByteArray(extra, '\x7f');
    };
    const auto indexBlock = [](std::initializer_list<quint32> values, int extra) {
        QByteArray block;
        for (quint32 v : values)
            block.append(reinterpret_cast<const char *>(&v), sizeof v);
        return block + QByteArray(extra, '\x01');
    };
    struct Case
    {
        const char *name;
        QByteArray vertices;
        QByteArray indices;
        int vertexCount;
        // The indices that must remain after the segments with missing vertices are dropped.
        QVector<quint32> drawn;
        // A part of the expected log text; empty when nothing may be logged.
        QString logged;
    };
    const QString beyond = QStringLiteral("line segments name a vertex beyond");
    // In the first case 25 bytes give 2 vertices and 7 give one index. With 3 vertices the pairs
    // 0-1, 1-3, 2-0 lose the middle one, since 3 is already past the last index. A lone last index
    // counts as a segment of its own: 0, 1, 7 gives 1 of 2 dropped. With 11 bytes there is no
    // whole vertex, so the pair 0-1 goes and an empty entity remains.
    const Case cases[] = {
            {"25 vertex bytes, 7 index bytes", vertexBlock(2, 1), indexBlock({1}, 3), 2, {1}, {}},
            {"whole blocks", vertexBlock(3, 0), indexBlock({0, 1, 1, 2}, 0), 3, {0, 1, 1, 2}, {}},
            {"segment past the vertices",
             vertexBlock(3, 0),
             indexBlock({0, 1, 1, 3, 2, 0}, 0),
             3,
             {0, 1, 2, 0},
             QStringLiteral("1 of 3 ") + beyond + QStringLiteral(" the 3 vertices")},
            {"index at the vertex count",
             vertexBlock(2, 5),
             indexBlock({2, 0, 0, 1}, 2),
             2,
             {0, 1},
             QStringLiteral("1 of 2 ") + beyond},
            {"lone last index past them",
             vertexBlock(2, 0),
             indexBlock({0, 1, 7}, 0),
             2,
             {0, 1},
             QStringLiteral("1 of 2 ") + beyond},
            {"no vertices", QByteArray(11, '\0'), indexBlock({0, 1}, 0), 0, {}, beyond},
    };
    for (const Case &c : cases) {
        LogCapture log;
        // The worker hands over the entity, which is deleted at the end of each round. Empty text
        // and offset blocks must not add a log line.
        QScopedPointer<Qt3DCore::QEntity> root(
                worker.createDXFEntity(c.vertices, c.indices, QByteArray(), QByteArray()));
        QVERIFY2(root, c.name);
        QVERIFY2(vertexPositions(root.get()).size() == c.vertexCount, c.name);
        QVERIFY2(indexValues(root.get()) == c.drawn, c.name);
        if (c.logged.isEmpty())
            QVERIFY2(log.lines().isEmpty(), c.name);
        else
            QVERIFY2(log.content().contains(c.logged), qPrintable(log.content()));
    }
}

// Text blocks have no record count, so the parser reads until the block ends. These cases cut the
// second record at different places.
void TestDxfWorker::textBlocks()
{
    BuildingWorker worker;
    const QByteArray first = textRecord(QStringLiteral("A-1"), 1.5, -2.0, 45.0, 1, 2, 2.0);
    const QByteArray second = textRecord(QStringLiteral("Ölabscheider"), 0, 0, 0, 0, 3, 0.5);

    struct Case
    {
        const char *name;
        QByteArray block;
        QStringList texts;
    };
    // A record that claims a text of almost 2 GiB but is followed by only 8 bytes.
    QByteArray hugeLength;
    {
        QDataStream out(&hugeLength, QIODevice::WriteOnly);
        // QDataStream stores a string as a 32-bit length in bytes and then its characters, so a
        // bare number in this place is read as the length.
        out << quint32(0x7ffffff0) << 1.0;
    }
    // The 10 bytes kept in the fourth case are the length and 3 of the 12 characters. A text that
    // is cut gives an empty string, not its first letters, and still counts as a record.
    const Case cases[] = {
            {"empty block", QByteArray(), {}},
            {"two records", first + second, {"A-1", "Ölabscheider"}},
            // A cut record still gives its text, then the block ends.
            {"record cut in its numbers",
             first + second.left(second.size() - 3),
             {"A-1", "Ölabscheider"}},
            {"record cut in its text", first + second.left(10), {"A-1", ""}},
            {"text length beyond the block", first + hugeLength, {"A-1", ""}},
            {"record cut in its length", first + second.left(2), {"A-1", ""}},
    };
    for (const Case &c : cases) {
        QScopedPointer<Qt3DCore::QEntity> entity(worker.createTextEntity(c.block));
        QStringList texts;
        // Compares the texts in child order, which must be the order of the records.
        for (auto *child : entity->childNodes()) {
            if (auto *text = qobject_cast<VertexText *>(child))
                texts.append(text->params().text);
        }
        QVERIFY2(texts == c.texts, c.name);
    }

    QScopedPointer<Qt3DCore::QEntity> entity(worker.createTextEntity(first));
    const VertexText *text = entity->findChild<VertexText *>();
    QVERIFY(text);
    QCOMPARE(text->params().x, 1.5f);
    QCOMPARE(text->params().y, -2.0f);
    QCOMPARE(text->params().angle, 45.0f);
    QCOMPARE(text->params().horizontalAlignment, 1);
    QCOMPARE(text->params().verticalAlignment, 2);
    QCOMPARE(text->params().unusedFlagA, true);
    QCOMPARE(text->params().unusedValue, 7.5);
    QCOMPARE(text->params().scale, 2.0);

    // The fields past the end read as 0: a scale cut in its last bytes, an alignment cut before.
    entity.reset(worker.createTextEntity(second.left(second.size() - 3)));
    // Of the 8 bytes of the scale 5 are left. They must give 0 and not a number made from a part,
    // while the fields before stay intact.
    const VertexText *cut = entity->findChild<VertexText *>();
    QVERIFY(cut);
    QCOMPARE(cut->params().verticalAlignment, 3);
    QCOMPARE(cut->params().unusedValue, 7.5);
    QCOMPARE(cut->params().scale, 0.0);
    // Keeps 40 of the 60 bytes: 10 for the text, 24 for x, y and angle, 2 for the flags and 4 for
    // the horizontal alignment. The block thus ends right before the vertical alignment.
    entity.reset(worker.createTextEntity(first.left(first.size() - 20)));
    // Looked up again, because the reset deleted the former entity together with its texts.
    cut = entity->findChild<VertexText *>();
    QVERIFY(cut);
    QCOMPARE(cut->params().text, QStringLiteral("A-1"));
    QCOMPARE(cut->params().angle, 45.0f);
    QCOMPARE(cut->params().verticalAlignment, 0);
    QCOMPARE(cut->params().scale, 0.0);
}

// The offset is three doubles, 24 bytes in all, narrowed to floats.
void TestDxfWorker::offsetBlock()
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    // These values survive the narrowing exactly: near 5.7 million neighbouring floats are 0.5
    // apart.
    out << -512345.25 << 0.0 << 5712345.5;
    QCOMPARE(BuildingWorker::parseOffset(block), QVector3D(-512345.25f, 0.0f, 5712345.5f));
    QCOMPARE(BuildingWorker::parseOffset(QByteArray()), QVector3D());
    // With 20 bytes the third double has just 4 of its 8 and reads as 0; the first two are kept.
    QCOMPARE(BuildingWorker::parseOffset(block.left(20)), QVector3D(-512345.25f, 0.0f, 0.0f));
}

// Sets up the application object that the event loop and the queued signals need.
QTEST_MAIN(TestDxfWorker)
#include "tst_dxfworker.moc"
