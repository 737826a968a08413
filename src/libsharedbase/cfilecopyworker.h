#pragma once

#include "libsharedbase/cfilecopydata.h"
#include "libsharedbase/cpausegate.h"
#include "libsharedbase/libsharedbase_export.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>

namespace Tavrin::Shared {

// Copies directory trees or one file. Lives in the worker thread of its controller while
// a run is active; the queue operations and reset are called only between runs, pause,
// resume and cancelWork from any thread at any time. Symbolic links are copied as links
// and never followed, and nothing is written outside a job's destination.
class LIBSHAREDBASE_EXPORT CFileCopyWorker : public QObject
{
    Q_OBJECT
public:
    explicit CFileCopyWorker(QObject *parent = nullptr);

    void copyDirectory(const QString &sourceDirectory, const QString &destinationDirectory);
    void copyDirectories(const QStringList &sourceDirectories,
                         const QStringList &destinationDirectories);
    void copyLargeFile(const QString &sourceFile, const QString &targetFile);

    void pause();
    void resume();
    void reset();

    // Copies one file in the calling thread; returns a CFileCopyController::Error value.
    int copyFile(const QString &sourceFile, const QString &targetFile);

    static bool createFolderStructure(const QString &destinationDirectory,
                                      const QStringList &folders);

    int state() const { return m_state.load(); }
    int error() const { return m_error; }
    bool isCanceled() const { return m_gate.isCanceled(); }
    bool hadFailure() const { return m_failed; }
    // How the last run ended, for its controller: 0 completed, 1 failed, 2 cancelled.
    int outcome() const { return m_gate.isCanceled() ? 2 : m_failed ? 1 : 0; }

    void enumerateFiles();
    void prepareFile();
    void updateProcessedBytes(qint64 byteCount);
    void updateProcessingDirectory(const QString &name);
    void setState(int state);

public slots:
    void doWork();
    void cancelWork();

signals:
    void finished();
    void stateChanged(int newState);
    void errorOccurred(int errorCode);
    void processedBytesChanged(qlonglong value);
    void processingDirectoryChanged(QString processingDirectory);
    void totalBytesChanged(qlonglong value);

private:
    void copyPhase();
    int copyOneFile(const QString &sourceFile, const QString &targetFile, bool inTree);
    bool makeDirectory(const QString &path, bool linksAllowed);
    bool makeTreeFolders(const CFileCopyData &job);
    void removeCreated();
    void finishRun();

    QList<CFileCopyData> m_jobs;
    qint64 m_processedBytes = 0;
    qint64 m_totalBytes = 0;
    QString m_processingDirectory;
    CPauseGate m_gate;
    std::atomic<int> m_state{0};
    int m_error = 0;
    // What this run created, so that a cancel removes exactly that and nothing else.
    QStringList m_createdFiles;
    QStringList m_createdDirectories;
    bool m_failed = false;
};

} // namespace Tavrin::Shared
