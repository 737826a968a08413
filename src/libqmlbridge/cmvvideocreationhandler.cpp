/*
 * Unwraps the handles that QML passes and forwards each call to the typed methods of the base
 * handler. Three local helpers cast a handle to a pipe inspection, a node inspection or a project,
 * and the static type of the result selects the base overload. Failures travel the other way: the
 * base signal reaches onErrorOccurred, which emits this class's own signal with an error code.
 */
#include "libqmlbridge/cmvvideocreationhandler.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

// The type passed to CastObject must match the template argument; the same holds for the two
// helpers below.
QSharedPointer<CPipeInspectionObject> pipeInspectionOfHandle(const CQmlDomainObject &handle)
{
    return CastObject<CPipeInspectionObject>(handle.object(), ObjectTypePipeInspection);
}

QSharedPointer<CNodeInspectionObject> nodeInspectionOfHandle(const CQmlDomainObject &handle)
{
    return CastObject<CNodeInspectionObject>(handle.object(), ObjectTypeNodeInspection);
}

QSharedPointer<CProjectObject> videoProjectOfHandle(const CQmlDomainObject &handle)
{
    return CastObject<CProjectObject>(handle.object(), ObjectTypeProject);
}

} // namespace

// The access manager is dereferenced here, so the database library must already provide one when
// QML creates the handler.
CMVVideoCreationHandler::CMVVideoCreationHandler(QObject *parent)
    : CVideoCreationHandler(*CDatabaseLibrary::dbAccessManager(), parent)
{
    // Names the base class's signal explicitly, because this class declares a signal of the same
    // name with another argument type.
    connect(this, &CVideoCreationHandler::errorOccurred, this,
            &CMVVideoCreationHandler::onErrorOccurred);
}

CMVVideoCreationHandler::~CMVVideoCreationHandler() = default;

void CMVVideoCreationHandler::onErrorOccurred(CVideoCreationHandler::Error error)
{
    // Unqualified, the name means this class's signal, which carries the code; the base signal is
    // not emitted again.
    emit errorOccurred(createErrorCode(error));
}

void CMVVideoCreationHandler::prepareVideoForPipeInspection(
        const CQmlDomainObject &pipeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder)
{
    // The recorder pointer is passed on unchecked, here and in the other calls.
    prepareVideo(pipeInspectionOfHandle(pipeInspectionObject), pVideoRecorder);
}

void CMVVideoCreationHandler::prepareVideoForNodeInspection(
        const CQmlDomainObject &nodeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder)
{
    prepareVideo(nodeInspectionOfHandle(nodeInspectionObject), pVideoRecorder);
}

void CMVVideoCreationHandler::createVideoForPipeInspection(
        const CQmlDomainObject &pipeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder)
{
    // Without a merger this takes the two-argument overload of the base; the variant below hands
    // the merger on as a third argument.
    createVideo(pipeInspectionOfHandle(pipeInspectionObject), pVideoRecorder);
}

void CMVVideoCreationHandler::createVideoForPipeInspection(
        const CQmlDomainObject &pipeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder,
        Multimedia::CVideoMerger *pVideoMerger)
{
    createVideo(pipeInspectionOfHandle(pipeInspectionObject), pVideoRecorder, pVideoMerger);
}

void CMVVideoCreationHandler::createVideoForNodeInspection(
        const CQmlDomainObject &nodeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder)
{
    createVideo(nodeInspectionOfHandle(nodeInspectionObject), pVideoRecorder);
}

void CMVVideoCreationHandler::createVideoForNodeInspection(
        const CQmlDomainObject &nodeInspectionObject, Multimedia::CVideoRecorder *pVideoRecorder,
        Multimedia::CVideoMerger *pVideoMerger)
{
    createVideo(nodeInspectionOfHandle(nodeInspectionObject), pVideoRecorder, pVideoMerger);
}

void CMVVideoCreationHandler::resetVideoForPipeInspection(
        Multimedia::CVideoRecorder *pVideoRecorder)
{
    // Resetting concerns the recorder alone, so the pipe and node variants do the same.
    resetVideo(pVideoRecorder);
}

void CMVVideoCreationHandler::resetVideoForNodeInspection(
        Multimedia::CVideoRecorder *pVideoRecorder)
{
    resetVideo(pVideoRecorder);
}

void CMVVideoCreationHandler::createVideoForProject(const CQmlDomainObject &projectObject,
                                                    const QString &fileName,
                                                    Multimedia::CVideoRecorder *pVideoRecorder)
{
    // The project overload takes its file name from the caller, whereas the inspection overloads
    // are given none.
    createVideo(videoProjectOfHandle(projectObject), fileName, pVideoRecorder);
}

void CMVVideoCreationHandler::createVideoForTorvik(const CQmlDomainObject &projectObject,
                                                   const QString &fileName,
                                                   Multimedia::CVideoRecorder *pVideoRecorder)
{
    // Differs from createVideoForProject only in the base method it reaches; handle, file name and
    // recorder are passed in the same way.
    createTorvikVideo(videoProjectOfHandle(projectObject), fileName, pVideoRecorder);
}

QString CMVVideoCreationHandler::generateSimpleVideoFileName(
        const CQmlDomainObject &projectObject, Multimedia::CVideoRecorder *pVideoRecorder) const
{
    const QSharedPointer<CProjectObject> project = videoProjectOfHandle(projectObject);
    // The base is asked only when the handle holds a project. The call is qualified because the
    // method here hides the base method of the same name.
    return project ? CVideoCreationHandler::generateSimpleVideoFileName(project, pVideoRecorder)
                   : QString();
}

QString CMVVideoCreationHandler::generateTorvikVideoFileName(
        const CQmlDomainObject &projectObject, Multimedia::CVideoRecorder *pVideoRecorder) const
{
    const QSharedPointer<CProjectObject> project = videoProjectOfHandle(projectObject);
    // Follows the same rule as the simple name: no project, no call to the base, and an empty
    // string as the result.
    return project ? CVideoCreationHandler::generateTorvikVideoFileName(project, pVideoRecorder)
                   : QString();
}

} // namespace Tavrin::QmlWrapper
