#pragma once

#include "libgstpipeline/cabstractpipeline.h"

namespace Tavrin::GStreamer {

class CAbstractAppSink;

// A pipeline whose output goes to an application sink object (not owned).
class LIBGSTPIPELINE_EXPORT CAbstractOutputPipeline : public CAbstractPipeline
{
    Q_OBJECT

public:
    explicit CAbstractOutputPipeline(QObject *parent = nullptr);
    CAbstractOutputPipeline(Tavrin::GStreamer::CAbstractAppSink *appSink,
                            QObject *parent = nullptr);

    CAbstractAppSink *appSink() const { return m_appSink; }
    void setAppSink(Tavrin::GStreamer::CAbstractAppSink *appSink);

protected:
    CAbstractAppSink *m_appSink = nullptr;
};

} // namespace Tavrin::GStreamer
