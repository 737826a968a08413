#include "libdxf/dxfworker.h"

#include "libdxf/vertextext.h"
#include "liblogging/clogger.h"

#include <Qt3DCore/QEntity>
#include <Qt3DExtras/QPerVertexColorMaterial>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

#include <QDataStream>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <cmath>
#include <cstring>
#include <signal.h>

namespace Tavrin::DXF {

namespace {

constexpr char logSource[] = "CorvaneApplication::DXFWorker";
constexpr int startWaitMs = 2000;
std::atomic<int> answerWaitMs{2000};
constexpr int parseWaitMs = 60000;
constexpr int exitWaitMs = 120000;
// A size answer is a handful of digits; a block never reaches a gigabyte (the plan loader caps
// drawings at 50 MiB).
constexpr int maxSizeAnswer = 32;
constexpr qint64 maxBlockSize = qint64(1) << 30;

QMutex &readerDirectoryMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &readerDirectoryValue()
{
    static QString value = QString::fromLatin1(DXFWorker::defaultReaderDirectory());
    return value;
}

} // namespace

DXFWorker::DXFWorker(QObject *parent, QThread *resultThread)
    : QObject(parent), m_resultThread(resultThread), m_process(new QProcess(this))
{
    // Diagnostics of the reader go to the program's own stderr, never into the answers.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

DXFWorker::~DXFWorker()
{
    endReader();
}

const char *DXFWorker::defaultReaderDirectory()
{
    return "/usr/local/corvane2/bin";
}

QString DXFWorker::readerDirectory()
{
    QMutexLocker lock(&readerDirectoryMutex());
    return readerDirectoryValue();
}

void DXFWorker::setReaderDirectory(const QString &directory)
{
    QMutexLocker lock(&readerDirectoryMutex());
    readerDirectoryValue() = directory;
}

void DXFWorker::setAnswerWaitMs(int ms)
{
    answerWaitMs = ms;
}

void DXFWorker::loadFile()
{
    Qt3DCore::QEntity *result = nullptr;
    if (m_loadedFilePath.isEmpty()) {
        logError(QStringLiteral("DXF file path is empty"));
        emit loadingFinished(nullptr);
        return;
    }

    const QString program = readerDirectory() + QStringLiteral("/Tracewell");
    qint64 vertexSize = 0;
    qint64 indexSize = 0;
    qint64 textSize = 0;
    qint64 offsetSize = 0;
    QByteArray vertices;
    QByteArray indices;
    QByteArray texts;
    QByteArray offset;
    const bool read = initiateLoading(program, {m_loadedFilePath}) && beginLoading()
                      && readSize(QStringLiteral("readVertSize"), vertexSize)
                      && readSize(QStringLiteral("readIndSize"), indexSize)
                      && readSize(QStringLiteral("readTextSize"), textSize)
                      && readSize(QStringLiteral("readOffsetSize"), offsetSize)
                      && readBlock(QStringLiteral("readVertBytes"), vertexSize, vertices)
                      && readBlock(QStringLiteral("readIndBytes"), indexSize, indices)
                      && readBlock(QStringLiteral("readTextBytes"), textSize, texts)
                      && readBlock(QStringLiteral("readOffsetBytes"), offsetSize, offset)
                      && endLoading();
    if (read && !m_cancelled)
        result = createDXFEntity(vertices, indices, texts, offset);
    else
        // A reader stuck after a wrong answer would keep the drawing in memory until the plan
        // goes; it is ended with the load.
        endReader();
    emit loadingFinished(result);
}

void DXFWorker::cancelLoading()
{
    m_cancelled = true;
    emit loadingCancelled();
    // The process object belongs to the worker thread; only its id is shared.
    const qint64 pid = m_readerPid;
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
}

bool DXFWorker::initiateLoading(const QString &program, const QStringList &arguments)
{
    m_process->start(program, arguments, QIODevice::ReadWrite);
    if (!m_process->waitForStarted(startWaitMs)) {
        logWarning(QStringLiteral("initiateLoading waitForStarted ") + m_process->errorString());
        return false;
    }
    m_readerPid = m_process->processId();
    // A cancel that came before the id was known still ends the reader.
    if (m_cancelled)
        ::kill(pid_t(m_process->processId()), SIGTERM);
    if (!m_process->waitForReadyRead(startWaitMs)) {
        logWarning(QStringLiteral("initiateLoading waitForReadyRead ") + m_process->errorString());
        return false;
    }
    const QString answer = answerText(m_process->readAll());
    if (answer != QLatin1String("Started")) {
        logWarning(QStringLiteral("read Started header error ") + answer
                   + QStringLiteral(" != Started"));
        return false;
    }
    return true;
}

bool DXFWorker::beginLoading()
{
    m_process->write("begin\n");
    if (!m_process->waitForReadyRead(parseWaitMs)) {
        logWarning(QStringLiteral("begin waitForReadyRead ") + m_process->errorString());
        return false;
    }
    const QString answer = answerText(m_process->readAll());
    if (answer != QLatin1String("Data ready")) {
        logWarning(QStringLiteral("readAll returns wrong header ") + answer
                   + QStringLiteral(" != Data ready"));
        return false;
    }
    return true;
}

bool DXFWorker::readData(const QString &request, QByteArray &reply, qint64 expectedSize)
{
    reply.clear();
    m_process->write((request + QLatin1Char('\n')).toUtf8());
    if (m_cancelled || !m_process->waitForReadyRead(answerWaitMs)) {
        logWarning(QStringLiteral("write waitForReadyRead ") + m_process->errorString());
        return false;
    }
    reply = m_process->readAll();
    if (answerText(reply).startsWith(QLatin1String("Unknown"))) {
        logError(QStringLiteral("Tracewell: ") + answerText(reply));
        return false;
    }
    // A block is whole once its announced size is in; an answer without a size ends with the
    // reader's silence.
    while (!m_cancelled) {
        if (expectedSize >= 0 && reply.size() >= expectedSize)
            break;
        if (expectedSize < 0 && reply.size() > maxSizeAnswer)
            break;
        if (!m_process->waitForReadyRead(answerWaitMs))
            break;
        reply.append(m_process->readAll());
    }
    if (m_cancelled) {
        logWarning(QStringLiteral("write waitForReadyRead ") + m_process->errorString());
        return false;
    }
    return true;
}

bool DXFWorker::endLoading()
{
    m_process->write("exit\n");
    if (!m_process->waitForFinished(exitWaitMs)) {
        logWarning(QStringLiteral("write waitForFinished ") + m_process->errorString());
        return false;
    }
    m_readerPid = 0;
    return true;
}

bool DXFWorker::readSize(const QString &request, qint64 &size)
{
    QByteArray reply;
    if (!readData(request, reply))
        return false;
    bool ok = false;
    const QString text = answerText(reply);
    size = text.toLongLong(&ok, 10);
    // A garbled size would make the load end as an empty or cut plan reported as success.
    if (!ok || size < 0 || size > maxBlockSize || reply.size() > maxSizeAnswer) {
        logWarning(request + QStringLiteral(" answered no size: ") + text.left(maxSizeAnswer));
        return false;
    }
    return true;
}

bool DXFWorker::readBlock(const QString &request, qint64 size, QByteArray &block)
{
    block.clear();
    // Nothing to ask for: the reader has nothing to send and the wait would only fail.
    if (size == 0)
        return true;
    if (!readData(request, block, size))
        return false;
    if (block.size() != size) {
        logWarning(request
                   + QStringLiteral(" returned %1 of %2 bytes").arg(block.size()).arg(size));
        return false;
    }
    return true;
}

QByteArray DXFWorker::drawableIndices(const QByteArray &vertices, const QByteArray &indices)
{
    // Whole vertices and indices count; a segment naming a vertex the block does not hold would
    // make the GPU read past the vertex buffer: it is left out, the rest of the plan stays.
    const quint32 vertexCount = quint32(vertices.size() / 12);
    const int indexCount = indices.size() / 4;
    const auto indexAt = [&indices](int i) {
        quint32 index;
        std::memcpy(&index, indices.constData() + 4 * i, sizeof index);
        return index;
    };
    QByteArray kept;
    int dropped = 0;
    for (int i = 0; i < indexCount; i += 2) {
        const int width = i + 1 < indexCount ? 2 : 1;
        bool known = true;
        for (int k = i; k < i + width; ++k)
            known = known && indexAt(k) < vertexCount;
        if (known)
            kept.append(indices.constData() + 4 * i, 4 * width);
        else
            ++dropped;
    }
    if (dropped == 0)
        return indices;
    Logging::CLogger::logMessage(Logging::CLogger::Warning, QLatin1String(logSource),
                                 QStringLiteral("DXF plan: %1 of %2 line segments name a vertex "
                                                "beyond the %3 vertices and are left out")
                                         .arg(dropped)
                                         .arg((indexCount + 1) / 2)
                                         .arg(vertexCount));
    return kept;
}

void DXFWorker::endReader()
{
    m_readerPid = 0;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(startWaitMs);
    }
}

QString DXFWorker::answerText(const QByteArray &answer)
{
    const int end = answer.indexOf('\0');
    return QString::fromUtf8(end < 0 ? answer : answer.left(end));
}

void DXFWorker::logWarning(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Warning, QLatin1String(logSource),
                                 QStringLiteral("DXF processing interrupted ") + text);
}

void DXFWorker::logError(const QString &text)
{
    Logging::CLogger::logMessage(Logging::CLogger::Error, QLatin1String(logSource), text);
}

Qt3DCore::QEntity *DXFWorker::createDXFEntity(const QByteArray &vertices, const QByteArray &indices,
                                              const QByteArray &texts, const QByteArray &offset)
{
    using namespace Qt3DRender;
    auto *root = new Qt3DCore::QEntity();
    auto *lines = new Qt3DCore::QEntity(root);
    auto *renderer = new QGeometryRenderer(lines);
    auto *geometry = new QGeometry(renderer);

    auto *vertexBuffer = new QBuffer(geometry);
    vertexBuffer->setData(vertices);
    auto *position = new QAttribute(geometry);
    position->setName(QAttribute::defaultPositionAttributeName());
    position->setVertexBaseType(QAttribute::Float);
    position->setVertexSize(3);
    position->setAttributeType(QAttribute::VertexAttribute);
    position->setBuffer(vertexBuffer);
    position->setByteStride(12);
    position->setCount(uint(vertices.size() / 12));
    geometry->addAttribute(position);

    // The index attribute makes it an index buffer; Qt 5.15 no longer reads the buffer's type.
    const QByteArray drawn = drawableIndices(vertices, indices);
    auto *indexBuffer = new QBuffer(geometry);
    indexBuffer->setData(drawn);
    auto *index = new QAttribute(geometry);
    index->setVertexBaseType(QAttribute::UnsignedInt);
    index->setAttributeType(QAttribute::IndexAttribute);
    index->setBuffer(indexBuffer);
    index->setCount(uint(drawn.size() / 4));
    geometry->addAttribute(index);

    renderer->setInstanceCount(1);
    renderer->setIndexOffset(0);
    renderer->setFirstInstance(0);
    renderer->setPrimitiveType(QGeometryRenderer::Lines);
    renderer->setGeometry(geometry);
    auto *material = new Qt3DExtras::QPerVertexColorMaterial(lines);
    lines->addComponent(renderer);
    lines->addComponent(material);

    if (m_resultThread)
        root->moveToThread(m_resultThread);
    Qt3DCore::QEntity *textEntity = createTextEntity(texts);
    if (m_resultThread)
        textEntity->moveToThread(m_resultThread);
    textEntity->setParent(root);

    root->setProperty("dxfCropOffset", QVariant::fromValue(parseOffset(offset)));
    return root;
}

Qt3DCore::QEntity *DXFWorker::createTextEntity(const QByteArray &texts)
{
    auto *entity = new Qt3DCore::QEntity();
    QDataStream in(texts);
    while (!in.atEnd()) {
        // A record cut short by the end of the block still gives its text, its missing fields 0
        // or empty, and ends the block. A text length that reaches past the end (or is odd) is
        // not allocated: the text stays empty and the rest of the block is used up.
        quint32 length = 0;
        in >> length;
        View3d::VertexText::Params params;
        if (in.status() == QDataStream::Ok && length != 0xFFFFFFFFu) {
            const qint64 rest = texts.size() - in.device()->pos();
            if (length % 2 != 0 || qint64(length) > rest) {
                in.skipRawData(int(rest));
                in.setStatus(QDataStream::ReadPastEnd);
            } else {
                QByteArray raw(int(length), Qt::Uninitialized);
                in.readRawData(raw.data(), int(length));
                QString text(int(length / 2), Qt::Uninitialized);
                for (int i = 0; i < text.size(); ++i)
                    text[i] = QChar(ushort((uchar(raw[2 * i]) << 8) | uchar(raw[2 * i + 1])));
                params.text = text;
            }
        }
        // Reads past the end give 0.
        in >> params.x >> params.y >> params.angle >> params.unusedFlagA >> params.unusedFlagB
                >> params.horizontalAlignment >> params.verticalAlignment >> params.unusedValue
                >> params.scale;
        const bool whole = in.status() == QDataStream::Ok;
        // A text at a position or scale that is no number could not be placed or drawn.
        if (std::isfinite(params.x) && std::isfinite(params.y) && std::isfinite(params.angle)
            && std::isfinite(params.scale))
            new View3d::VertexText(entity, params);
        if (!whole)
            break;
    }
    return entity;
}

QVector3D DXFWorker::parseOffset(const QByteArray &offset)
{
    QDataStream in(offset);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    in >> x >> y >> z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return QVector3D();
    return QVector3D(x, y, z);
}

} // namespace Tavrin::DXF
