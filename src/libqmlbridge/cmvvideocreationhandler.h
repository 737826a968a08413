/*
 * Declares the QML face of the video creation handler. Inspections can be prepared, turned into a
 * video with or without a merger, and reset; projects get videos under a file name that the caller
 * supplies and that the two name generators can propose. Most calls return nothing, so a failure
 * is learned from the errorOccurred signal.
 */
#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cvideocreationhandler.h"
#include "libsharedbase/types/cerrorcode.h"

namespace Tavrin::Multimedia {
// Only pointers to the recorder and the merger appear below, so declaring the classes is enough
// for these signatures.
class CVideoMerger;
class CVideoRecorder;
} // namespace Tavrin::Multimedia

namespace Tavrin::QmlWrapper {

// The video creation handler as QML calls it: handles in place of typed objects (a handle of
// another type reaches the base as a null object, which the base refuses), failures as error
// codes. GUI thread.
class LIBQMLBRIDGE_EXPORT CMVVideoCreationHandler : public Tavrin::AppLogic::CVideoCreationHandler
{
    Q_OBJECT

public:
    // Takes no database argument; the access manager is fetched from the database library during
    // construction and must exist by then.
    explicit CMVVideoCreationHandler(QObject *parent = nullptr);
    ~CMVVideoCreationHandler() override;

    Q_INVOKABLE void prepareVideoForPipeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &pipeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    Q_INVOKABLE void prepareVideoForNodeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &nodeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    // The two overloads differ in their number of arguments, which is how a QML call selects
    // between them.
    Q_INVOKABLE void createVideoForPipeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &pipeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    Q_INVOKABLE void createVideoForPipeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &pipeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder,
            Tavrin::Multimedia::CVideoMerger *pVideoMerger);
    Q_INVOKABLE void createVideoForNodeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &nodeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    Q_INVOKABLE void createVideoForNodeInspection(
            const Tavrin::QmlWrapper::CQmlDomainObject &nodeInspectionObject,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder,
            Tavrin::Multimedia::CVideoMerger *pVideoMerger);
    // Takes no inspection, unlike prepare and create: only the recorder is needed.
    Q_INVOKABLE void resetVideoForPipeInspection(
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    Q_INVOKABLE void resetVideoForNodeInspection(
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    // The file name is handed to the base as it is given, with no check here.
    Q_INVOKABLE void createVideoForProject(
            const Tavrin::QmlWrapper::CQmlDomainObject &projectObject, const QString &fileName,
            Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    Q_INVOKABLE void createVideoForTorvik(const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
                                          const QString &fileName,
                                          Tavrin::Multimedia::CVideoRecorder *pVideoRecorder);
    // Returns an empty string if the handle holds no project, so callers should test the name
    // before using it.
    Q_INVOKABLE QString
    generateSimpleVideoFileName(const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
                                Tavrin::Multimedia::CVideoRecorder *pVideoRecorder) const;
    Q_INVOKABLE QString
    generateTorvikVideoFileName(const Tavrin::QmlWrapper::CQmlDomainObject &projectObject,
                                Tavrin::Multimedia::CVideoRecorder *pVideoRecorder) const;

signals:
    // Hides the base signal of the same name, which carries the bare Error value. C++ code that
    // connects must name the class whose signal it wants.
    void errorOccurred(Tavrin::Base::CErrorCode errorCode);

private slots:
    // Connected to the base signal in the constructor; converts the value and emits the signal
    // above.
    void onErrorOccurred(Tavrin::AppLogic::CVideoCreationHandler::Error error);
};

} // namespace Tavrin::QmlWrapper
