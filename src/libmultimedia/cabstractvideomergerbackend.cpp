/*
 * Holds the merge state and emits the signals on behalf of derived backends, which report through
 * the protected methods.
 */
#include "libmultimedia/cabstractvideomergerbackend.h"

namespace Tavrin::Multimedia {

CAbstractVideoMergerBackend::CAbstractVideoMergerBackend(QObject *parent) : QObject(parent) { }

void CAbstractVideoMergerBackend::setState(CVideoMerger::State state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so that a slot calling state() sees the new value. Setting the
    // same state again emits nothing.
    m_state = state;
    emit stateChanged();
}

void CAbstractVideoMergerBackend::notifyErrorOccurred(CMediaObject::Error error)
{
    emit errorOccurred(error);
}

void CAbstractVideoMergerBackend::notifyMergeStarted()
{
    emit mergeStarted();
}

void CAbstractVideoMergerBackend::notifyMergeFinished()
{
    emit mergeFinished();
}

void CAbstractVideoMergerBackend::notifyMergeProgress(int percent)
{
    emit mergeProgress(percent);
}

} // namespace Tavrin::Multimedia
