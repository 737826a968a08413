/*
 * Hands merge requests to an exchangeable backend and passes its state, progress, result and error
 * signals on, keeping no merge state of its own.
 */
#include "libmultimedia/cvideomerger.h"

#include "libmultimedia/cabstractvideomergerbackend.h"

namespace Tavrin::Multimedia {

CVideoMerger::CVideoMerger(QObject *parent) : CMediaObject(parent)
{
    qRegisterMetaType<CVideoMerger::State>();
}

CVideoMerger::State CVideoMerger::state() const
{
    return m_backend ? m_backend->state() : StateStopped;
}

void CVideoMerger::setBackend(CAbstractVideoMergerBackend *backend)
{
    // Setting the same backend again would otherwise connect it twice and deliver every signal
    // double; its connections to other receivers stay.
    if (m_backend)
        disconnect(m_backend, nullptr, this, nullptr);
    m_backend = backend;
    if (!m_backend)
        return;
    connect(m_backend, &CAbstractVideoMergerBackend::errorOccurred, this,
            &CMediaObject::errorOccurred);
    connect(m_backend, &CAbstractVideoMergerBackend::stateChanged, this,
            &CVideoMerger::stateChanged);
    connect(m_backend, &CAbstractVideoMergerBackend::mergeStarted, this,
            &CVideoMerger::mergeStarted);
    connect(m_backend, &CAbstractVideoMergerBackend::mergeFinished, this,
            &CVideoMerger::mergeFinished);
    connect(m_backend, &CAbstractVideoMergerBackend::mergeProgress, this,
            &CVideoMerger::mergeProgress);
}

Base::CErrorCode CVideoMerger::createErrorCode(Error error)
{
    // Component 4: ErrorFileAccess, value 2, gives 0x90000 | 0x400 | 2 = 0x90402.
    return Base::CErrorCode(mediaErrorCode(4, error));
}

void CVideoMerger::merge(const QUrl &inputFile1Url, const QUrl &inputFile2Url,
                         const QUrl &outputFileUrl)
{
    // Without a backend the request is dropped and no signal follows.
    if (m_backend)
        m_backend->merge(inputFile1Url, inputFile2Url, outputFileUrl);
}

} // namespace Tavrin::Multimedia
