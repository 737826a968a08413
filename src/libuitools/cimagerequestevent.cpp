/*
 * Builds an event that refers to its provider, which must outlive it.
 */
#include "libuitools/cimagerequestevent.h"

CImageRequestEvent::CImageRequestEvent(Tavrin::UiTools::CThumbnailImageProvider &provider,
                                       const QString &imageId)
    : QEvent(EventType), m_provider(provider), m_imageId(imageId)
{ }
