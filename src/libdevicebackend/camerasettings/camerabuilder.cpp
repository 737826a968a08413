/*
 * Applies a camera profile in a fixed order: the manager's elements are cleared, rebuilt from the
 * profile's records, and then the profile loads its camera settings. load() does this for a given
 * profile and loadOpticConfig() for the one currently selected in the manager's model; both go
 * through apply(). initialize() has to supply a manager first, as without one both return with
 * nothing changed. The selected profile path is read from and stored through CameraSettings.
 */
#include "libdevicebackend/camerasettings/camerabuilder.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameraelement.h"
#include "libdevicebackend/camerasettings/cameramanager.h"
#include "libdevicebackend/camerasettings/cameraprofile.h"
#include "libdevicebackend/camerasettings/cameraprofilesmodel.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "libdevicesystem/fronts/cvelkcamera.h"
#include "liblogging/clogger.h"

using Tavrin::Logging::CLogger;

namespace Velk::CameraSettings {

CameraBuilder::CameraBuilder() : QObject(nullptr)
{
    // The name is fully qualified to match the signature of the load() slot, so the pointer can
    // travel through queued connections.
    qRegisterMetaType<CameraProfile *>("Velk::CameraSettings::CameraProfile*");
}

CameraBuilder *CameraBuilder::instance()
{
    // Built on the first call and destroyed at program exit.
    static CameraBuilder builder;
    return &builder;
}

CameraBuilder::~CameraBuilder()
{
    // Clears the registration only if it still points here, so another builder registered since
    // then is left alone and no pointer to a destroyed object stays behind.
    if (Library::CVelkCamera::cameraProfileBuilder() == this)
        Library::CVelkCamera::setCameraProfileBuilder(nullptr);
}

void CameraBuilder::initialize(CameraManager *manager)
{
    m_manager = manager;
    // Passing null withdraws the builder from the camera front object again.
    Library::CVelkCamera::setCameraProfileBuilder(manager ? this : nullptr);
}

void CameraBuilder::registerFactory(CAbstractOsdDatasourceFactory *factory)
{
    m_factories.append(factory);
}

QString CameraBuilder::getSelectedProfilePath() const
{
    const QString path = CameraSettings::getDefaultProfile();
    // Tests for null, not empty: an empty but non-null path is logged and returned like any other.
    if (path.isNull()) {
        logCameraSettings(
                CLogger::Error,
                QStringLiteral("Cannot read Camera default profile path form CameraSettings.xml"));
        return QString();
    }
    logCameraSettings(CLogger::Info, QStringLiteral("Camera profile selected to load: ") + path);
    return path;
}

bool CameraBuilder::setSelectedProfilePath(const QString &path)
{
    const bool stored = CameraSettings::setDefaultProfile(path);
    if (!stored)
        logCameraSettings(
                CLogger::Error,
                QStringLiteral("Cannot set default profile file path to CameraSettings.xml"));
    return stored;
}

QString CameraBuilder::getDefaultProfilePath() const
{
    return CameraSettings::xmlDefaultCameraProfilePath();
}

void CameraBuilder::createElements(CameraManager *manager, const QList<CameraElementParam> &params)
{
    if (!manager)
        return;
    // Runs ahead of the records, so general settings are set up even when the list is empty or has
    // no general record.
    manager->setGeneralSettings();
    for (const CameraElementParam &param : params) {
        const CameraElement::CameraType type = CameraElement::readType(param);
        if (type == CameraElement::CameraText) {
            CameraElement *element = manager->createCameraText();
            // The constructor does all the filling, so the object may go out of scope at once; the
            // element stays with its values.
            CameraElementDatasource fill(element, param);
        } else if (param.readBool(Keys::General)) {
            manager->setGeneralSettings();
        }
    }
}

void CameraBuilder::removeElements(CameraManager *) { }

// Returns false before touching anything when the manager or profile is missing. profileLoaded()
// comes last, so its receivers find the new elements in place.
bool CameraBuilder::apply(CameraProfile *profile)
{
    if (!m_manager || !profile)
        return false;
    m_manager->clearElements();
    createElements(m_manager, profile->m_elements);
    profile->loadCameraSettings(profile->m_elements);
    emit profileLoaded();
    return true;
}

void CameraBuilder::load(CameraProfile *profile)
{
    // This return also covers a null profile, which the log line below would otherwise
    // dereference.
    if (!apply(profile))
        return;
    logCameraSettings(CLogger::Info, QStringLiteral("Camera Profile loaded: '") + profile->getName()
                                             + QLatin1Char('\''));
}

void CameraBuilder::loadOpticConfig()
{
    if (!m_manager || !m_manager->getCameraProfilesModel())
        return;
    CameraProfile *profile = m_manager->getCameraProfilesModel()->getCurrentCameraProfile();
    if (!apply(profile))
        return;
    logCameraSettings(CLogger::Info, QStringLiteral("Camera Profile Reloaded: '")
                                             + profile->getName() + QLatin1Char('\''));
}

} // namespace Velk::CameraSettings
