/*
 * Keeps the application sink pointer for derived pipelines; setting it only replaces the pointer
 * and connects nothing to the pipeline's elements.
 */
#include "libgstpipeline/cabstractoutputpipeline.h"

namespace Tavrin::GStreamer {

CAbstractOutputPipeline::CAbstractOutputPipeline(QObject *parent) : CAbstractPipeline(parent) { }

CAbstractOutputPipeline::CAbstractOutputPipeline(CAbstractAppSink *appSink, QObject *parent)
    : CAbstractPipeline(parent), m_appSink(appSink)
{ }

void CAbstractOutputPipeline::setAppSink(CAbstractAppSink *appSink)
{
    m_appSink = appSink;
}

} // namespace Tavrin::GStreamer
