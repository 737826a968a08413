#include "libdevicesystem/systemcontrolqmltypes.h"

#include "libdevicesystem/monitors/systemmonitor.h"

#include "libdevicesystem/atex/atexmonitor.h"
#include "libdevicesystem/interfaces/ivelkcamera.h"
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"
#include "libdevicesystem/interfaces/ivelkcapability.h"
#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "libdevicesystem/interfaces/ivelkcrawler.h"
#include "libdevicesystem/interfaces/ivelkcutter.h"
#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/interfaces/ivelkmqtt.h"
#include "libdevicesystem/interfaces/ivelkpower.h"
#include "libdevicesystem/interfaces/ivelkreel.h"
#include "libdevicesystem/interfaces/ivelksetting.h"
#include "libdevicesystem/interfaces/ivelksystem.h"

#include <QQmlEngine>

namespace Velk::Library {

void registerSystemControlQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char *uri = "velk.systemcontrol";
    const QString reason;
    qmlRegisterUncreatableType<IVelkCamera>(uri, 1, 0, "VelkCamera", reason);
    qmlRegisterUncreatableType<IVelkCapability>(uri, 1, 0, "VelkCapability", reason);
    qmlRegisterUncreatableType<IVelkControlPanel>(uri, 1, 0, "VelkControlPanel", reason);
    qmlRegisterUncreatableType<IVelkCrawler>(uri, 1, 0, "VelkCrawler", reason);
    qmlRegisterUncreatableType<IVelkReel>(uri, 1, 0, "VelkReel", reason);
    qmlRegisterUncreatableType<IVelkCutter>(uri, 1, 0, "VelkCutter", reason);
    qmlRegisterUncreatableType<IVelkMessage>(uri, 1, 0, "VelkMessage", reason);
    qmlRegisterUncreatableType<IVelkSystem>(uri, 1, 0, "VelkSystem", reason);
    qmlRegisterUncreatableType<IVelkPower>(uri, 1, 0, "VelkPower", reason);
    qmlRegisterUncreatableType<IVelkSetting>(uri, 1, 0, "VelkSetting", reason);
    qmlRegisterUncreatableType<IVelkCameraPositionSensor>(uri, 1, 0, "VelkCameraPositionSensor",
                                                          reason);
    qmlRegisterUncreatableType<SystemMonitor>(uri, 1, 0, "VelkSystemMonitor", reason);
    qmlRegisterUncreatableType<Velk::Atex::ATEXMonitor>(uri, 1, 0, "VelkAtexMonitor", reason);

    qRegisterMetaType<IVelkMessage *>();
    qRegisterMetaType<IVelkCamera::ActiveCamera>("Velk::Library::IVelkCamera::ActiveCamera");
    qRegisterMetaType<MqttDeviceList>("MqttDeviceList");
    qRegisterMetaType<MqttDeviceList>("Velk::Library::MqttDeviceList");
    qRegisterMetaType<GpsData>("Velk::Library::GpsData");
    qRegisterMetaType<Tavrin::View3d::Vector3D<double>>("Tavrin::View3d::Vector3D<double>");
}

} // namespace Velk::Library
