#pragma once

#include "libuitools/libuitools_export.h"

#include <QEvent>
#include <QString>

namespace Tavrin::UiTools {
class CThumbnailImageProvider;
} // namespace Tavrin::UiTools

// One image request handed from QML's image thread to a thumbnail manager.
class LIBUITOOLS_EXPORT CImageRequestEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::User;

    CImageRequestEvent(Tavrin::UiTools::CThumbnailImageProvider &provider, const QString &imageId);

    Tavrin::UiTools::CThumbnailImageProvider &provider() const { return m_provider; }
    const QString &imageId() const { return m_imageId; }

private:
    Tavrin::UiTools::CThumbnailImageProvider &m_provider;
    QString m_imageId;
};
