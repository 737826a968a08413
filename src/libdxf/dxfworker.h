#pragma once

#include "libdxf/libdxf_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector3D>

#include <atomic>

class QProcess;
class QThread;

namespace Qt3DCore {
class QEntity;
}

namespace Tavrin::DXF {

// Reads one drawing through the outside reader program on the thread it is moved to and hands
// the finished entity tree to the result thread.
class LIBDXF_EXPORT DXFWorker : public QObject
{
    Q_OBJECT
public:
    DXFWorker(QObject *parent, QThread *resultThread);
    ~DXFWorker() override;

    QString loadedFilePath() const { return m_loadedFilePath; }
    void setLoadedFilePath(const QString &path) { m_loadedFilePath = path; }

    // The folder of the reader program; the installed one by default. Tests and the build tree
    // point it elsewhere before any load starts.
    static QString readerDirectory();
    static void setReaderDirectory(const QString &directory);
    static const char *defaultReaderDirectory();
    // How long the reader may stay silent within an answer (2 s); shorter for tests, set before
    // any load starts.
    static void setAnswerWaitMs(int ms);

public slots:
    // Blocks its thread until the load ends; emits loadingFinished exactly once. A slot, so that
    // a thread's start can run it however it is connected.
    void loadFile();
    // Callable from any thread while loadFile blocks.
    void cancelLoading();

signals:
    void currentProgressChanged(int progress);
    void loadingFinished(Qt3DCore::QEntity *resultEntity = nullptr);
    void loadingCancelled();
    void readyChanged();

protected:
    bool initiateLoading(const QString &program, const QStringList &arguments);
    bool beginLoading();
    bool readData(const QString &request, QByteArray &reply, qint64 expectedSize = -1);
    bool endLoading();
    void logWarning(const QString &text);
    void logError(const QString &text);

    Qt3DCore::QEntity *createDXFEntity(const QByteArray &vertices, const QByteArray &indices,
                                       const QByteArray &texts, const QByteArray &offset);
    Qt3DCore::QEntity *createTextEntity(const QByteArray &texts);
    static QVector3D parseOffset(const QByteArray &offset);
    // The index block less the segments that name a vertex the vertex block does not hold.
    static QByteArray drawableIndices(const QByteArray &vertices, const QByteArray &indices);

private:
    bool readSize(const QString &request, qint64 &size);
    bool readBlock(const QString &request, qint64 size, QByteArray &block);
    void endReader();
    static QString answerText(const QByteArray &answer);

    QThread *m_resultThread = nullptr;
    QProcess *m_process = nullptr;
    QString m_loadedFilePath;
    std::atomic<qint64> m_readerPid{0};
    std::atomic<bool> m_cancelled{false};
};

} // namespace Tavrin::DXF
