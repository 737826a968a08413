#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QStringList>

class QThread;

namespace Tavrin::Shared {

class CFileDeleteWorker;

// Deletes directory trees in a background thread; the run has ended when state returns
// to StateIdle. Lives in the thread that creates it (the user interface thread); all
// operations are called there. A start while a run is active is refused.
class LIBSHAREDBASE_EXPORT CFileDeleteController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong processedBytes READ processedBytes NOTIFY processedBytesChanged)
    Q_PROPERTY(qlonglong totalBytes READ totalBytes NOTIFY totalBytesChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State { StateIdle = 0, StateEnumeratingFiles = 1, StateDeleting = 2 };
    Q_ENUM(State)

    enum Error {
        ErrorNone = 0,
        ErrorInternal = 1,
        ErrorFileDeletionFailed = 2,
        ErrorDirectoryDeletionFailed = 3
    };
    Q_ENUM(Error)

    static const int ModuleId = 0x0B;
    static const int ComponentId = 0x02;

    explicit CFileDeleteController(QObject *parent = nullptr);
    ~CFileDeleteController() override;

    Q_INVOKABLE void deleteDirectory(const QString &directory);
    Q_INVOKABLE void deleteDirectories(const QStringList &directories);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void abort();

    qlonglong processedBytes() const { return m_processedBytes; }
    qlonglong totalBytes() const { return m_totalBytes; }
    State state() const { return static_cast<State>(m_state); }

    static Tavrin::Base::CErrorCode createErrorCode(Error error);

signals:
    void stateChanged();
    void processedBytesChanged();
    void totalBytesChanged();
    void errorOccurred(Tavrin::Shared::CFileDeleteController::Error errorCode);

private slots:
    void setProcessedBytes(qlonglong processedBytes);
    void setTotalBytes(qlonglong totalBytes);
    void setState(int newState);
    void onErrorOccurred(int errorCode);

private:
    bool prepareStart();

    QThread *m_thread;
    CFileDeleteWorker *m_worker;
    qlonglong m_totalBytes = 0;
    qlonglong m_processedBytes = 0;
    int m_state = StateIdle;
};

} // namespace Tavrin::Shared
