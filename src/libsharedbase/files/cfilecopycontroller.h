/*
 * Gives a copy run a Qt face of properties, invokable calls and signals, while CFileCopyWorker
 * does the file work. The private slots take byte counts, folder and state into members, and the
 * inline getters read just those members, never the worker. A directory run first lists its
 * sources to learn the total, then copies job by job; a single-file run takes its total from the
 * file's size.
 */
#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QStringList>

class QThread;

namespace Tavrin::Shared {

class CFileCopyWorker;

// Copies directory trees or one large file in a background thread and mirrors the
// progress as properties. Lives in the thread that creates it (the user interface
// thread); all operations are called there. A start while a run is active is refused.
class LIBSHAREDBASE_EXPORT CFileCopyController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong processedBytes READ processedBytes NOTIFY processedBytesChanged)
    Q_PROPERTY(
            QString processingDirectory READ processingDirectory NOTIFY processingDirectoryChanged)
    Q_PROPERTY(qlonglong totalBytes READ totalBytes NOTIFY totalBytesChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    // The worker sends these as plain ints, so the numbers must stay in step: a directory run goes
    // 1, 2, 3, 0 and a single-file run 4, 0.
    enum State {
        StateIdle = 0,
        StateEnumeratingFiles = 1,
        StateCheckingSize = 2,
        StateCopying = 3,
        StateCopyingLargeFile = 4
    };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        // Also covers a source tree with an unreadable folder; nothing of that job is copied.
        ErrorSourceFileOpenFailed = 1,
        ErrorSourceFileReadFailed = 2,
        ErrorDestinationFileOpenFailed = 3,
        ErrorDestinationFileWriteFailed = 4,
        // Also covers an earlier version that could not be renamed back into place.
        ErrorDestinationFileDeletionFailed = 5
    };
    Q_ENUM(Error)

    static const int ModuleId = 0x0B;
    static const int ComponentId = 0x01;

    explicit CFileCopyController(QObject *parent = nullptr);
    ~CFileCopyController() override;

    Q_INVOKABLE void copyDirectory(const QString &sourceDirectory,
                                   const QString &destinationDirectory);
    // The worker pairs the lists by index and drops the surplus: three sources with two
    // destinations make two jobs.
    Q_INVOKABLE void copyDirectories(const QStringList &sourceDirectories,
                                     const QStringList &destinationDirectories);
    Q_INVOKABLE void copyDatabaseFile(const QString &sourceFile, const QString &targetFile);
    Q_INVOKABLE void copyFile(const QString &sourceFile, const QString &targetFile);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void abort();
    Q_INVOKABLE void reset();

    qlonglong processedBytes() const { return m_processedBytes; }
    QString processingDirectory() const { return m_processingDirectory; }
    qlonglong totalBytes() const { return m_totalBytes; }
    State state() const { return static_cast<State>(m_state); }
    QStringList rememberedDestinations() const { return m_destinations; }

    static Tavrin::Base::CErrorCode createErrorCode(Error error);

signals:
    void stateChanged();
    void processedBytesChanged();
    void processingDirectoryChanged();
    void totalBytesChanged();
    // May come more than once in a run, since a failed directory job does not stop the jobs after
    // it.
    void errorOccurred(Tavrin::Shared::CFileCopyController::Error errorCode);
    void operationCompleted();
    void operationCanceled();
    // The run ended after at least one failure reported by errorOccurred.
    void operationFailed();

private slots:
    void setProcessedBytes(qlonglong processedBytes);
    void setProcessingDirectory(QString processingDirectory);
    void setTotalBytes(qlonglong totalBytes);
    void setState(int newState);
    // The worker's outcome is 0 for success, 1 for failure and 2 for cancelled; cancelling
    // outranks failure, so a run with both gives 2.
    void onWorkerFinished(int outcome);

private:
    bool prepareStart(const char *operation);
    void startRun();

    QThread *m_thread;
    CFileCopyWorker *m_worker;
    qlonglong m_totalBytes = 0;
    // May end below the total, as a failed job's remaining bytes are never counted.
    qlonglong m_processedBytes = 0;
    QString m_processingDirectory;
    int m_state = StateIdle;
    QStringList m_destinations;
};

} // namespace Tavrin::Shared
