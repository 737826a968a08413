#pragma once

#include "interfacefakes.h"
#include "osddevicesources.h"

#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/fakeoverlaybackends.h"

// The device front objects the overlay sources read, as the recording fakes of the device
// tests: a test sets the getters' answers in `values` and emits the signals itself.
struct OsdDeviceFakes
{
    FakeIVelkReel reel;
    FakeIVelkCamera camera;
    FakeIVelkCrawler crawler;
    FakeIVelkCapability capability;
    Velk::Library::IVelkKelm kelm;

    OsdDeviceSources sources()
    {
        OsdDeviceSources result;
        result.reel = &reel;
        result.camera = &camera;
        result.crawler = &crawler;
        result.kelm = &kelm;
        result.capability = &capability;
        return result;
    }
};

// A live-value text as the profile reader gives it, switched on, without caption or padding.
inline Tavrin::VideoOverlay::ElementParam apiTextRecord(const QString &columnBound,
                                                        const QString &unit)
{
    Tavrin::VideoOverlay::ElementParam param;
    param.insert(QStringLiteral("type"), Tavrin::VideoOverlay::CVideoOverlayElement::SystemText);
    param.insert(QStringLiteral("textDatasource"), QStringLiteral("API"));
    param.insert(QStringLiteral("columnBound"), columnBound);
    param.insert(QStringLiteral("unit"), unit);
    param.insert(QStringLiteral("enabled"), true);
    param.insert(QStringLiteral("captionEnabled"), false);
    param.insert(QStringLiteral("max_width"), 0);
    return param;
}
