#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QList>
#include <QPair>
#include <QString>

#include <gst/gst.h>

namespace Velk::Backend {

// Which GStreamer factories and properties fill the hardware-dependent roles of the video
// pipelines. The unit's own elements exist only on the unit; everywhere else the software
// profile stands in with the same element names. Chosen once at start-up, before any
// pipeline is built.
class LIBDEVICEBACKEND_EXPORT ElementProfile
{
public:
    enum Role {
        Decoder, // H.264 to raw video
        Converter, // colour conversion and scaling of the live picture
        Scaler, // scaling in front of the recording encoder
        Encoder, // raw video to H.264; bitrate in kbit/s
        NalModifier, // in front of the muxer of encoded recordings
        CaptureSource, // the analogue capture device
    };

    struct Element
    {
        QString factory;
        QList<QPair<QString, QString>> properties;
    };

    static ElementProfile software();
    static ElementProfile platform();
    // The platform profile when its decoder exists in the registry, else the software one,
    // unless set explicitly.
    static ElementProfile current();
    static void setCurrent(const ElementProfile &profile);

    QString name() const { return m_name; }
    Element element(Role role) const;
    void setElement(Role role, const Element &element);
    // The UDP port on which the camera's RTP stream arrives.
    int cameraPort() const { return m_cameraPort; }
    void setCameraPort(int port) { m_cameraPort = port; }
    // The local address the camera stream is received on; "0.0.0.0" for every interface.
    QString cameraAddress() const { return m_cameraAddress; }
    void setCameraAddress(const QString &address) { m_cameraAddress = address; }
    // True when the fallback frame comes from the platform's ion allocator.
    bool ionAllocator() const { return m_ionAllocator; }

    // "factory name=NAME key=value ..." for a pipeline description; an empty name leaves
    // the element unnamed.
    QString description(Role role, const QString &elementName = QString()) const;
    // A new floating element of the role, or null when the factory is missing.
    GstElement *create(Role role, const QString &elementName) const;

private:
    QString m_name;
    Element m_elements[CaptureSource + 1];
    int m_cameraPort = 5600;
    QString m_cameraAddress = QStringLiteral("0.0.0.0");
    bool m_ionAllocator = false;
};

} // namespace Velk::Backend
