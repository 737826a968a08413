/*
 * Turns the progress of single requests into the progress of one file, which may take several
 * requests.
 */
#include "libcloudclient/cabstractuploadfilerequesthandle.h"

#include <algorithm>

namespace Tavrin::Web {

CAbstractUploadFileRequestHandle::CAbstractUploadFileRequestHandle(
        const CUploadFileRequestParameter &parameter, QObject *parent)
    : CRequestHandle(parent), m_parameter(parameter)
{ }

void CAbstractUploadFileRequestHandle::initUploadState()
{
    emit uploadedBytes(0, 0, m_fileSize, m_parameter.uploadFileUrl());
}

void CAbstractUploadFileRequestHandle::countUploadedBytes(qint64 bytesSent, qint64 bytesTotal,
                                                          qint64 payloadSize)
{
    // With a payload of 1000 in a request of 1200, 150 bytes sent count as 0 and 700 as 500.
    const qint64 sent = std::max<qint64>(0, bytesSent + payloadSize - bytesTotal);
    // A figure below the last one, as when a new request starts, gives step 0 and becomes the new
    // baseline.
    const qint64 step = std::max<qint64>(0, sent - m_requestCountedBytes);
    m_requestCountedBytes = sent;
    m_fileUploadedBytes += step;
    emit uploadedBytes(m_fileUploadedBytes, step, m_fileSize, m_parameter.uploadFileUrl());
}

} // namespace Tavrin::Web
