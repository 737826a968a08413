#pragma once

#include "libsharedbase/files/cfiledeletedata.h"
#include "libsharedbase/files/cfiledescriptor.h"
#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/tasks/cpausegate.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>

namespace Tavrin::Shared {

// Deletes directory trees file by file. Lives in the worker thread of its controller
// while a run is active; the queue operations are called only between runs, pause,
// resume and cancelWork from any thread. Symbolic links are removed as links and never
// followed, so nothing outside a tree is removed.
class LIBSHAREDBASE_EXPORT CFileDeleteWorker : public QObject
{
    Q_OBJECT
public:
    explicit CFileDeleteWorker(QObject *parent = nullptr);

    void deleteDirectory(const QString &directory);
    void deleteDirectories(const QStringList &directories);

    void pause();
    void resume();
    void reset();

    void enumerateFiles();
    void updateProcessedBytes(qint64 byteCount);
    void setState(int state);

    int state() const { return m_state.load(); }

public slots:
    void doWork();
    void cancelWork();

signals:
    void finished();
    void stateChanged(int newState);
    void errorOccurred(int errorCode);
    void processedBytesChanged(qlonglong value);
    void totalBytesChanged(qlonglong value);

private:
    static bool isGone(const QByteArray &path);
    static bool openJob(const CFileDeleteData &job, CFileDescriptor *folder, QByteArray *name,
                        QByteArray *path);
    void deletionPhase();
    void endRun();

    QList<CFileDeleteData> m_jobs;
    qint64 m_processedBytes = 0;
    qint64 m_totalBytes = 0;
    CPauseGate m_gate;
    std::atomic<int> m_state{0};
};

} // namespace Tavrin::Shared
