#pragma once

#include "libgstpipeline/libgstpipeline_export.h"

#include <QAbstractVideoBuffer>

#include <gst/gst.h>

namespace Tavrin::GStreamer {

// A decoded frame for Qt's video surfaces. Owns one reference of the sample; maps its buffer
// for reading only, once at a time.
class LIBGSTPIPELINE_EXPORT CGstSampleBuffer : public QAbstractVideoBuffer
{
public:
    CGstSampleBuffer(GstSample *sample, int bytesPerLine);
    ~CGstSampleBuffer() override;

    MapMode mapMode() const override;
    uchar *map(MapMode mode, int *numBytes, int *bytesPerLine) override;
    void unmap() override;

private:
    GstMapInfo m_mapInfo = GST_MAP_INFO_INIT;
    GstSample *m_sample = nullptr;
    GstBuffer *m_buffer = nullptr;
    int m_bytesPerLine = 0;
    MapMode m_mapMode = NotMapped;
};

} // namespace Tavrin::GStreamer
