#include "cosdapidatasourcefactory.h"

#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libmultimedia/cvideorecorder.h"
#include "libvideooverlay/angleunitsconverter.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/dateconverter.h"
#include "libvideooverlay/distanceunitsconverter.h"
#include "libvideooverlay/elapsedtimeconverter.h"
#include "libvideooverlay/pressureunitsconverter.h"
#include "libvideooverlay/speedunitsconverter.h"
#include "libvideooverlay/tempunitsconverter.h"
#include "libvideooverlay/timeconverter.h"

#include <QDateTime>
#include <QPointer>

using namespace Tavrin::VideoOverlay;
using Velk::Library::IVelkCamera;
using Velk::Library::IVelkCapability;
using Velk::Library::IVelkCrawler;
using Velk::Library::IVelkKelm;
using Velk::Library::IVelkReel;

namespace {

// The handler runs with the data source as context, so it ends with the element.
template<typename Sender, typename Signal, typename Handler>
void follow(COsdValueDatasource *source, const Sender *sender, Signal signal, Handler handler,
            const QVariant &first)
{
    QObject::connect(sender, signal, source, handler);
    source->update(first);
}

} // namespace

COsdApiDatasourceFactory::COsdApiDatasourceFactory(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver, SourcesProvider sources)
    : CAbstractOsdDatasourceFactory(captionResolver), m_sources(std::move(sources))
{
    m_timer.setInterval(1000);
}

COsdApiDatasourceFactory::~COsdApiDatasourceFactory() = default;

bool COsdApiDatasourceFactory::accept(ElementParam &param)
{
    return param.value(QStringLiteral("textDatasource")).toString() == QLatin1String("API");
}

COsdElementDatasource *COsdApiDatasourceFactory::buildDatasource(
        CVideoOverlayElement *element, ElementParam &param,
        const QSharedPointer<TemplateCaptionResolver> &captionResolver)
{
    // Every build begins the one-second rhythm of all timer-bound texts anew.
    m_timer.start();
    auto *text = qobject_cast<CVideoOverlayText *>(element);
    if (!text)
        return nullptr;
    auto *source = new COsdValueDatasource(captionResolver, text, param);
    const QString name = param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
    if (!bind(source, name, m_sources ? m_sources() : OsdDeviceSources())) {
        delete source;
        return nullptr;
    }
    return source;
}

bool COsdApiDatasourceFactory::bind(COsdValueDatasource *source, const QString &name,
                                    const OsdDeviceSources &devices)
{
    const auto is = [&name](const char *constant) {
        return name == QLatin1String(constant);
    };
    IVelkReel *reel = devices.reel;
    IVelkCamera *camera = devices.camera;
    IVelkCrawler *crawler = devices.crawler;

    if (is(ElementParam::NAME_SECTION_DISTANCE_COUNTER)) {
        source->setUnitProvider(new DistanceUnitsConverter());
        if (reel)
            follow(
                    source, reel, &IVelkReel::distanceCounterSectionChanged,
                    [source, reel] { source->update(reel->getDistanceCounterSection()); },
                    reel->getDistanceCounterSection());
    } else if (is(ElementParam::NAME_TOTAL_DISTANCE_COUNTER)) {
        source->setUnitProvider(new DistanceUnitsConverter());
        if (reel)
            follow(
                    source, reel, &IVelkReel::distanceCounterTotalChanged,
                    [source, reel] { source->update(reel->getDistanceCounterTotal()); },
                    reel->getDistanceCounterTotal());
    } else if (is(ElementParam::NAME_SAT_DISTANCE_COUNTER)) {
        source->setUnitProvider(new DistanceUnitsConverter());
        if (reel)
            follow(
                    source, reel, &IVelkReel::distanceCounterSatChanged,
                    [source, reel] { source->update(reel->getDistanceCounterSat()); },
                    reel->getDistanceCounterSat());
    } else if (is(ElementParam::NAME_SPEED)) {
        source->setUnitProvider(new SpeedUnitsConverter());
        if (reel)
            follow(
                    source, reel, &IVelkReel::calculatedReelSpeedChanged,
                    [source](float speed) { source->update(speed); }, int(reel->getReelSpeed()));
    } else if (is(ElementParam::NAME_DATE)) {
        source->setUnitProvider(new DateConverter(QStringLiteral("yyyy-MM-dd")));
        follow(
                source, &m_timer, &QTimer::timeout,
                [source] { source->update(QDateTime::currentMSecsSinceEpoch()); },
                QDateTime::currentMSecsSinceEpoch());
    } else if (is(ElementParam::NAME_TIME)) {
        source->setUnitProvider(new TimeConverter());
        follow(
                source, &m_timer, &QTimer::timeout,
                [source] { source->update(QDateTime::currentMSecsSinceEpoch()); },
                QDateTime::currentMSecsSinceEpoch());
    } else if (is(ElementParam::NAME_VIDEO_TIME_COUNTER)) {
        source->setUnitProvider(new ElapsedTimeConverter());
        if (Tavrin::Multimedia::CVideoRecorder *recorder = devices.recorder)
            follow(
                    source, &m_timer, &QTimer::timeout,
                    [source, recorder] { source->update(qint64(recorder->duration())); },
                    qint64(recorder->duration()));
    } else if (is(ElementParam::NAME_CAMERA_TILT)) {
        source->setUnitProvider(new AngleUnitsConverter(0));
        if (camera)
            follow(
                    source, camera, &IVelkCamera::tiltPositionChanged,
                    [source](short tilt) { source->update(int(tilt)); },
                    int(camera->getTiltPosition()));
    } else if (is(ElementParam::NAME_CAMERA_TEMPERATURE)) {
        source->setUnitProvider(new TempUnitsConverter(0));
        if (camera)
            follow(
                    source, camera, &IVelkCamera::cameraTemperatureChanged,
                    [source](int value) { source->update(value); }, 0);
    } else if (is(ElementParam::NAME_CAMERA_PAN)) {
        source->setUnitProvider(new AngleUnitsConverter(0));
        if (camera)
            follow(
                    source, camera, &IVelkCamera::panPositionChanged,
                    [source, camera] { source->update(int(camera->getOsdCurrentPanRotation())); },
                    int(camera->getOsdCurrentPanRotation()));
    } else if (is(ElementParam::NAME_CAMERA_PRESSURE)) {
        source->setUnitProvider(new PressureUnitsConverter(0));
        if (camera)
            follow(
                    source, camera, &IVelkCamera::cameraPressureChanged,
                    [source](int value) { source->update(value); }, 0);
    } else if (is(ElementParam::NAME_CRAWLER_PITCH)) {
        source->setUnitProvider(new AngleUnitsConverter(2));
        if (crawler)
            follow(
                    source, crawler, &IVelkCrawler::crawlerPitchChanged,
                    [source, crawler] { source->update(crawler->getCrawlerPitch()); },
                    crawler->getCrawlerPitch());
    } else if (is(ElementParam::NAME_CRAWLER_ROLL)) {
        source->setUnitProvider(new AngleUnitsConverter(2));
        if (crawler)
            follow(
                    source, crawler, &IVelkCrawler::crawlerRollChanged,
                    [source, crawler] { source->update(crawler->getCrawlerRoll()); },
                    crawler->getCrawlerRoll());
    } else if (is(ElementParam::NAME_CRAWLER_TEMPERATURE)) {
        source->setUnitProvider(new TempUnitsConverter(0));
        if (crawler)
            follow(
                    source, crawler, &IVelkCrawler::crawlerTemperatureChanged,
                    [source](int value) { source->update(value); }, 0);
    } else if (is(ElementParam::NAME_CRAWLER_PRESSURE)) {
        source->setUnitProvider(new PressureUnitsConverter(0));
        if (crawler)
            follow(
                    source, crawler, &IVelkCrawler::crawlerPressureChanged,
                    [source](int value) { source->update(value); }, 0);
    } else if (is(ElementParam::NAME_OBJECT_TEMPERATURE)) {
        if (IVelkKelm *kelm = devices.kelm) {
            QPointer<IVelkCapability> capability = devices.capability;
            // Empty, not null: a null value would be ignored and leave the old text.
            follow(
                    source, kelm, &IVelkKelm::kelmTemperatureChanged,
                    [source, capability](float temperature) {
                        if (!capability || !capability->isTemperatureSensorAvailable())
                            return;
                        source->setUnitProvider(new TempUnitsConverter(2));
                        source->update(temperature);
                    },
                    QString(QLatin1String("")));
        }
    } else {
        return false;
    }
    return true;
}
