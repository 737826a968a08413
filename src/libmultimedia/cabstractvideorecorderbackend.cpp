/*
 * Keeps the recorder state for derived backends and passes on their state changes and errors as
 * signals.
 */
#include "libmultimedia/cabstractvideorecorderbackend.h"

namespace Tavrin::Multimedia {

CAbstractVideoRecorderBackend::CAbstractVideoRecorderBackend(QObject *parent) : QObject(parent)
{
    // Queued connections can only carry argument types known to the meta-type system.
    qRegisterMetaType<CVideoRecorder::State>();
    qRegisterMetaType<CMediaObject::Error>();
    qRegisterMetaType<AppLogic::CVideoCreationHandler::Error>();
}

void CAbstractVideoRecorderBackend::setState(CVideoRecorder::State state)
{
    // A pause reported while still starting is dropped: the state stays StateStarting and no
    // signal goes out.
    if (state == m_state
        || (m_state == CVideoRecorder::StateStarting && state == CVideoRecorder::StatePaused))
        return;
    m_state = state;
    emit stateChanged(m_state);
}

void CAbstractVideoRecorderBackend::notifyErrorOccurred(CMediaObject::Error error)
{
    emit errorOccurred(error);
}

} // namespace Tavrin::Multimedia
