/*
 * Lends the memory of a GstSample to Qt without copying it. map and unmap must alternate, and the
 * pointer from map is valid until unmap or destruction.
 */
#include "libgstpipeline/cgstsamplebuffer.h"

namespace Tavrin::GStreamer {

CGstSampleBuffer::CGstSampleBuffer(GstSample *sample, int bytesPerLine)
    : QAbstractVideoBuffer(NoHandle), m_sample(sample), m_bytesPerLine(bytesPerLine)
{ }

CGstSampleBuffer::~CGstSampleBuffer()
{
    // The mapping goes first: the buffer belongs to the sample and may vanish with it.
    unmap();
    if (m_sample)
        gst_sample_unref(m_sample);
}

QAbstractVideoBuffer::MapMode CGstSampleBuffer::mapMode() const
{
    return m_mapMode;
}

uchar *CGstSampleBuffer::map(MapMode mode, int *numBytes, int *bytesPerLine)
{
    if (mode != ReadOnly || m_mapMode != NotMapped)
        return nullptr;
    // Borrowed from the sample, so it is never unreferenced here.
    if (!m_buffer && m_sample)
        m_buffer = gst_sample_get_buffer(m_sample);
    if (!m_buffer || !gst_buffer_map(m_buffer, &m_mapInfo, GST_MAP_READ))
        return nullptr;
    m_mapMode = ReadOnly;
    if (numBytes)
        *numBytes = int(m_mapInfo.size);
    if (bytesPerLine)
        *bytesPerLine = m_bytesPerLine;
    return m_mapInfo.data;
}

void CGstSampleBuffer::unmap()
{
    if (m_mapMode == NotMapped)
        return;
    gst_buffer_unmap(m_buffer, &m_mapInfo);
    m_mapMode = NotMapped;
}

} // namespace Tavrin::GStreamer
