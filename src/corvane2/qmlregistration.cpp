/*
 * Makes the program's C++ types and build facts known to QML. The two register functions act on
 * Qt's process-wide type registry and guard themselves with a flag, while the two set functions
 * write into the context they are given and can be repeated for another one. All of this belongs
 * before the loading of QML that uses it: an import of an unregistered module fails, and a name
 * missing from the context gives a ReferenceError.
 */
#include "qmlregistration.h"

#include "brrdiagnosis.h"
#include "favoriteobshelper.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/measurement/crackscalibration.h"
#include "libdevicebackend/measurement/measurement1pointlaser.h"
#include "libdevicebackend/measurement/measurement3pointslaser.h"
#include "libdevicebackend/measurement/measurementpushstick.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libdevicebackend/multimedia/videoinputcontroller.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libdevicebackend/update/updatetypes.h"
#include "libdevicesystem/systemcontrolqmltypes.h"
#include "libscene3d/epsgareadataset.h"
#include "libscene3d/scene/sceneroot.h"
#include "libsettings/autonamingformat.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"
#include "loggingcontroller.h"
#include "quickitemhelper.h"
#include "serviceaccesscheck.h"
#include "temporaryfilecopy.h"
#include "uihelper.h"
#include "velkqmlnamespace.h"

#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

// QML can use the enums and receive objects of such a type, but an attempt to create one is an
// error. The version is fixed at 1.0, and the error's reason text is left empty.
template<typename T>
void registerUncreatable(const char *uri, const char *name)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QString());
}

} // namespace

namespace QmlRegistration {

void registerProgramTypes()
{
    // The flag belongs to the process, not to an engine, because the type registry is shared: a
    // second engine finds the types already there.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    Velk::Library::registerSystemControlQmlTypes();
    using namespace Velk::Measurement;
    registerUncreatable<Measurement3PointsLaser>("velk.measurement", "Velk3PointsLaser");
    registerUncreatable<Measurement1PointLaser>("velk.measurement", "Velk1PointLaser");
    registerUncreatable<CracksCalibration>("velk.measurement", "VelkCracksCalibration");
    registerUncreatable<MeasurementPushStick>("velk.measurement", "VelkPushStick");
    registerUncreatable<MeasurementTorvik>("velk.measurement", "VelkTorvik");
    registerUncreatable<QuickItemHelper>("velk.ui", "QuickItemHelper");
    registerUncreatable<FavoriteObsHelper>("velk.ui", "FavoriteObsHelper");
    registerUncreatable<UiHelper>("velk.ui", "UiHelper");
    registerUncreatable<VelkQmlNamespace>("velk.ui", "VelkQml");
    registerUncreatable<Velk::LoggingController>("velk.ui", "LoggingController");
    // This type and the next are creatable: QML declares them as elements, and each instance then
    // keeps its own state, here its own temporary file.
    qmlRegisterType<TemporaryFileCopy>("velk.ui", 1, 0, "TemporaryFileCopy");
    qmlRegisterType<ServiceAccessCheck>("velk.ui", 1, 0, "ServiceAccessCheck");
    registerUncreatable<Tavrin::Shared::AutoNamingFormat>("velk.autonaming", "AutoNamingFormat");
    // Passed as a meta object instead of a template argument, the route Qt offers for enums that
    // are not held by a QObject class.
    qmlRegisterUncreatableMetaObject(Velk::Backend::UpdateTypes::staticMetaObject, "velk.update", 1,
                                     0, "UpdateTypes", QString());
    registerUncreatable<Velk::Backend::ZoomController>("velk.ui", "ZoomController");
    // The text is the name under which Qt looks the type up. It has to match the spelling in the
    // signal and slot signatures, here without the outer namespaces, or a queued connection cannot
    // find the type by that name.
    qRegisterMetaType<Tavrin::Shared::AutoNamingFormat::Format>("AutoNamingFormat::Format");
    qRegisterMetaType<Velk::Backend::UpdateTypes::UpdateErrors>("UpdateTypes::UpdateErrors");
    qRegisterMetaType<Velk::Backend::UpdateTypes::DownloadErrors>("UpdateTypes::DownloadErrors");
    qRegisterMetaType<Velk::CameraSettings::CameraProfile *>("CameraProfile*");
    registerUncreatable<Tavrin::VideoOverlay::VideoOverlayProfilesModel>(
            "velk.profilesmodel", "VideoOverlayProfilesModel");
    // These two classes do their own registration, so their module names and versions are not set
    // here.
    Velk::Multimedia::VideoInputController::registerQmlType();
    Tavrin::View3d::SceneRoot::registerMetaTypes();
}

void registerGeospatialTypes()
{
    // A flag of its own, so this module can be registered with or without the program types, in
    // either order.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<EpsgAreaDataset>("com.tavrin.geospatial", 1, 0, "EpsgAreaDataset");
}

void setDevelopmentProperties(QQmlContext *context)
{
    // Both values are constants, and the version text is set even though the enabled flag is
    // false.
    context->setContextProperty(QStringLiteral("AppRootDevVersionEnabled"), false);
    context->setContextProperty(QStringLiteral("AppRootDevVersion"),
                                QStringLiteral("2.15.0_SD-12-g2c59a13a"));
}

void setBuildProperties(QQmlContext *context)
{
    // These four are fixed at compile time; the network module below is the one value looked up at
    // run time.
    context->setContextProperty(QStringLiteral("isEmbeddedBuild"), true);
    context->setContextProperty(QStringLiteral("isHdVersion"), true);
    context->setContextProperty(QStringLiteral("is3dEnabled"), true);
    context->setContextProperty(QStringLiteral("isBSP5Version"), false);
    // The unit's network settings module comes with its system image; elsewhere the network
    // pages say so instead of failing to load it.
    bool networkModule = false;
    // A context whose engine is gone returns null here, and the module then counts as absent.
    if (QQmlEngine *engine = context->engine()) {
        // The search covers the import paths known at this moment; a path added to the engine
        // later does not change the property.
        for (const QString &path : engine->importPathList()) {
            // QML recognises a module folder by its qmldir file. For an import path "/usr/lib/qml"
            // the file looked for is "/usr/lib/qml/QtDeviceUtilities/NetworkSettings/qmldir". One
            // hit is enough, and a later path without the file does not clear the flag.
            if (QFileInfo::exists(path
                                  + QStringLiteral("/QtDeviceUtilities/NetworkSettings/qmldir")))
                networkModule = true;
        }
    }
    context->setContextProperty(QStringLiteral("hasNetworkSettingsModule"), networkModule);
}

} // namespace QmlRegistration
