#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

#include <atomic>

class QThread;

namespace Tavrin::Database {
class CInspectionObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Multimedia {
class CVideoMerger;
} // namespace Tavrin::Multimedia

namespace Tavrin::QmlWrapper {

// Finds the clips of inspection recordings that a crash cut off when their project opens: each
// gets a whole index (written beside it, read back and only then renamed over it), is linked to
// its inspection by the video creation handler as a finished recording is, and the operator is
// told. Only regular files inside the project folder are read or changed, and a note counts only
// for an inspection of its folder's kind. A clip that cannot be recovered stays as it is and the
// operator is told where; one that meets a running recording waits, whole, for the next
// opening. GUI thread; the copy runs on a thread of its own, cancelled and waited for by the
// destructor.
class LIBQMLBRIDGE_EXPORT CRecordingRecovery : public QObject
{
    Q_OBJECT

public:
    CRecordingRecovery(Tavrin::AppLogic::CVideoCreationHandler &handler,
                       Tavrin::Multimedia::CVideoMerger *merger, QObject *parent = nullptr);
    ~CRecordingRecovery() override;

    void recover(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    bool isBusy() const { return m_busy; }

signals:
    // Every clip of the project was handled.
    void finished();

private:
    void next();
    void recoverDocument();
    // True when a recording runs: the clip is left, with its note, for the next opening.
    bool deferWhileBusy(const QString &path);
    void connectHandler();
    void startCopy();
    void stopCopy();
    void onRepaired(bool repaired, const QString &error);
    void onLinked();
    void onLinkFailed(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    void keep(const QString &reason);
    void disconnectHandler();
    QSharedPointer<Tavrin::Database::CInspectionObject> noteInspection() const;
    bool takeNoteInspection(const QString &work);

    Tavrin::AppLogic::CVideoCreationHandler &m_handler;
    QPointer<Tavrin::Multimedia::CVideoMerger> m_merger;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QVector<Tavrin::AppLogic::CRecordingJournal::Entry> m_entries;
    Tavrin::AppLogic::CRecordingJournal::Entry m_current;
    QSharedPointer<Tavrin::Database::CInspectionObject> m_inspection;
    // Where the handler put the clip when it could not be joined: a document video.
    QString m_documentVideoPath;
    QThread *m_copy = nullptr;
    std::atomic_bool m_cancel{false};
    bool m_busy = false;
    bool m_documentVideo = false;
};

} // namespace Tavrin::QmlWrapper
