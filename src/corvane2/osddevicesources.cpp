/*
 * Takes a snapshot of the pointers that the device library and the core application hand out at
 * the moment of the call.
 */
#include "osddevicesources.h"

#include "libapplogic/coreapplication.h"
#include "libdevicesystem/cvelklibrary.h"

OsdDeviceSources OsdDeviceSources::current()
{
    using Velk::Library::CVelkLibrary;
    OsdDeviceSources sources;
    sources.reel = CVelkLibrary::getReel();
    sources.camera = CVelkLibrary::getCamera();
    sources.crawler = CVelkLibrary::getCrawler();
    sources.kelm = CVelkLibrary::getKelm();
    sources.capability = CVelkLibrary::getCapability();
    // Without an application object the recorder keeps its null default; the other five are
    // fetched regardless.
    if (Tavrin::AppLogic::CoreApplication *application =
                Tavrin::AppLogic::CoreApplication::instance())
        sources.recorder = &application->videoRecorder();
    return sources;
}
