#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/crecordingjournal.h"
#include "libapplogic/cvideocreationhandler.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

namespace Tavrin::Database {
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::Multimedia {
class CVideoMerger;
} // namespace Tavrin::Multimedia

namespace Tavrin::QmlWrapper {

// Finds the clips of inspection recordings that a crash cut off when their project opens: each
// gets a whole index (written beside it and renamed over it), is linked to its inspection by the
// video creation handler as a finished recording is, and the operator is told. A clip that
// cannot be recovered stays where it is and the operator is told where. GUI thread; the copy
// runs on a thread of its own.
class LIBQMLBRIDGE_EXPORT CRecordingRecovery : public QObject
{
    Q_OBJECT

public:
    CRecordingRecovery(Tavrin::AppLogic::CVideoCreationHandler &handler,
                       Tavrin::Multimedia::CVideoMerger *merger, QObject *parent = nullptr);

    void recover(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    bool isBusy() const { return m_busy; }

signals:
    // Every clip of the project was handled.
    void finished();

private:
    void next();
    void onRepaired(bool repaired, const QString &error);
    void onLinked();
    void onLinkFailed(Tavrin::AppLogic::CVideoCreationHandler::Error error);
    void keep(const QString &reason);
    void disconnectHandler();

    Tavrin::AppLogic::CVideoCreationHandler &m_handler;
    QPointer<Tavrin::Multimedia::CVideoMerger> m_merger;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QVector<Tavrin::AppLogic::CRecordingJournal::Entry> m_entries;
    Tavrin::AppLogic::CRecordingJournal::Entry m_current;
    bool m_busy = false;
    bool m_documentVideo = false;
};

} // namespace Tavrin::QmlWrapper
