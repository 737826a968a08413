/*
 * Maps roles in a video pipeline, such as decoder or encoder, to GStreamer element factories and
 * their property values, so that pipeline code need not name the elements itself. There is one set
 * for software and one for the i.MX platform, and current picks between them once for the process
 * unless setCurrent has chosen before. A profile's entries are then used either as text through
 * description or as live elements through create.
 */
#include "libdevicebackend/backend/elementprofile.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace Velk::Backend {

namespace {

// Guards chosenProfile, which stays empty until the first current or setCurrent.
QMutex profileMutex;
std::optional<ElementProfile> chosenProfile;

} // namespace

ElementProfile ElementProfile::software()
{
    ElementProfile profile;
    profile.m_name = QStringLiteral("software");
    profile.m_elements[Decoder] = {QStringLiteral("avdec_h264"), {}};
    profile.m_elements[Converter] = {QStringLiteral("videoconvertscale"), {}};
    // The same element serves as converter and scaler, since it does both jobs.
    profile.m_elements[Scaler] = {QStringLiteral("videoconvertscale"), {}};
    profile.m_elements[Encoder] = {QStringLiteral("x264enc"),
                                   {{QStringLiteral("tune"), QStringLiteral("zerolatency")},
                                    {QStringLiteral("speed-preset"), QStringLiteral("superfast")}}};
    profile.m_elements[NalModifier] = {QStringLiteral("nalpassthrough"), {}};
    // A live test picture at the capture device's 25 frames a second stands in for it.
    profile.m_elements[CaptureSource] = {QStringLiteral("videotestsrc"),
                                         {{QStringLiteral("is-live"), QStringLiteral("true")}}};
    return profile;
}

ElementProfile ElementProfile::platform()
{
    ElementProfile profile;
    profile.m_name = QStringLiteral("platform");
    profile.m_elements[Decoder] = {QStringLiteral("imxv4l2amphiondec_h264"), {}};
    profile.m_elements[Converter] = {QStringLiteral("imxg2dvideotransform"), {}};
    profile.m_elements[Scaler] = {QStringLiteral("imxg2dvideotransform"), {}};
    profile.m_elements[Encoder] = {QStringLiteral("imxv4l2h264enc"), {}};
    profile.m_elements[NalModifier] = {QStringLiteral("h264nalmodifier"), {}};
    profile.m_elements[CaptureSource] = {QStringLiteral("imxv4l2videosrc"),
                                         {{QStringLiteral("device"), QStringLiteral("/dev/video0")},
                                          {QStringLiteral("fps-n"), QStringLiteral("25")}}};
    // Set only in this profile; software leaves the member at its default.
    profile.m_ionAllocator = true;
    return profile;
}

// Probes on the first call and keeps the answer, so later calls skip the registry lookup. The
// result is a copy, which the caller may change without touching the shared choice.
ElementProfile ElementProfile::current()
{
    QMutexLocker locker(&profileMutex);
    if (!chosenProfile) {
        // The factory lookup needs an initialised GStreamer, and this may run before any other use
        // of it.
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        // The presence of the platform's decoder alone decides for the whole profile. The lookup
        // returns a reference, which is released below.
        GstElementFactory *factory = gst_element_factory_find("imxv4l2amphiondec_h264");
        chosenProfile = factory ? platform() : software();
        if (factory)
            gst_object_unref(factory);
    }
    return *chosenProfile;
}

// Replaces the choice for later current calls; copies handed out before keep their old elements.
// Called first, it also prevents the probe.
void ElementProfile::setCurrent(const ElementProfile &profile)
{
    QMutexLocker locker(&profileMutex);
    chosenProfile = profile;
}

// The role indexes the table directly, so it must be one of the enumerators that have a slot
// there.
ElementProfile::Element ElementProfile::element(Role role) const
{
    return m_elements[role];
}

void ElementProfile::setElement(Role role, const Element &element)
{
    m_elements[role] = element;
}

// Builds the form used in GStreamer launch lines. The software encoder named enc gives "x264enc
// name=enc tune=zerolatency speed-preset=superfast". Values are added without quotes.
QString ElementProfile::description(Role role, const QString &elementName) const
{
    const Element &element = m_elements[role];
    QString text = element.factory;
    if (!elementName.isEmpty())
        text += QStringLiteral(" name=") + elementName;
    for (const auto &property : element.properties)
        text += QLatin1Char(' ') + property.first + QLatin1Char('=') + property.second;
    return text;
}

// Returns null if the factory is not available. A new element has a floating reference, which a
// bin takes over when the element is added to it.
GstElement *ElementProfile::create(Role role, const QString &elementName) const
{
    const Element &element = m_elements[role];
    GstElement *created = gst_element_factory_make(element.factory.toLatin1().constData(),
                                                   elementName.toLatin1().constData());
    if (!created)
        return nullptr;
    // Parses each text into the property's own type, so numbers, booleans and enum names can all
    // be stored as strings.
    for (const auto &property : element.properties)
        gst_util_set_object_arg(G_OBJECT(created), property.first.toLatin1().constData(),
                                property.second.toLatin1().constData());
    return created;
}

} // namespace Velk::Backend
