#pragma once

#include "libsharedbase/files/cfilecopydata.h"
#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/tasks/cpausegate.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>

namespace Tavrin::Shared {

// Copies directory trees or one file. Lives in the worker thread of its controller while
// a run is active; the queue operations and reset are called only between runs, pause,
// resume and cancelWork from any thread at any time. Symbolic links are copied as links
// and never followed, and nothing is written outside a job's destination. An existing
// file is replaced only by a complete copy, and its old version is kept until the run
// ends, so that a cancelled run or a failed job leaves every earlier file as it was. A new
// destination folder is filled under a hidden name and takes its own only when complete; a
// failed job removes what it added.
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
    // How the last run ended, for its controller: 0 completed, 1 failed, 2 cancelled. Fixed
    // when the run decided whether to keep its copies: a cancel that lands after that changes
    // nothing on the drive, so it must not turn a kept copy into a reported cancel.
    int outcome() const { return m_outcome; }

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
    struct Replacement
    {
        QByteArray target;
        QByteArray kept; // the old version, beside the target
    };

    void copyPhase();
    int copyTree(const CFileCopyData &job);
    int copySingleFile(const QString &sourceFile, const QString &targetFile);
    int copyOneFile(int sourceDir, const QByteArray &sourceName, int targetDir,
                    const QByteArray &targetName, const QByteArray &targetPath, bool inTree);
    int copyLink(int sourceDir, int targetDir, const QByteArray &name,
                 const QByteArray &targetPath);
    bool swapIn(int dirFd, const QByteArray &fresh, const QByteArray &name,
                const QByteArray &targetPath);
    void restoreReplaced(int from);
    void dropKeptOldVersions();
    void removeCreated();
    void removeCreatedFrom(int firstFile, int firstFolder);
    int publish(const QString &staging, const QString &destination);
    void finishRun();

    QList<CFileCopyData> m_jobs;
    qint64 m_processedBytes = 0;
    QElapsedTimer m_progressClock; // since processedBytesChanged was last emitted
    qint64 m_totalBytes = 0;
    QString m_processingDirectory;
    CPauseGate m_gate;
    std::atomic<int> m_state{0};
    int m_error = 0;
    // What this run created and replaced (as the file system's bytes), so that a cancel
    // removes exactly that and puts back the old versions.
    QList<QByteArray> m_createdFiles;
    QList<QByteArray> m_createdDirectories;
    QList<Replacement> m_replaced;
    bool m_failed = false;
    int m_outcome = 0;
};

} // namespace Tavrin::Shared
