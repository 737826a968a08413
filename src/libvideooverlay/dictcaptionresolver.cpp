#include "libvideooverlay/dictcaptionresolver.h"

#include "libapplogic/coreapplication.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libsettings/appstate.h"
#include "libtranslation/ctranslator.h"
#include "libvideooverlay/overlaylog.h"

namespace Tavrin::VideoOverlay {

namespace {

const QString captionContext = QStringLiteral("Tavrin.Merivane.App.OsdSystemTextCaption");

} // namespace

DictCaptionResolver::DictCaptionResolver(CATManagement::CTemplateManager &templateManager)
    : TemplateCaptionResolver(templateManager)
{
    m_defaultCaptions = {
            {QLatin1String(ElementParam::NAME_SECTION_DISTANCE_COUNTER),
             QStringLiteral("Section distance counter")},
            {QLatin1String(ElementParam::NAME_TOTAL_DISTANCE_COUNTER),
             QStringLiteral("Total distance counter")},
            {QLatin1String(ElementParam::NAME_SAT_DISTANCE_COUNTER),
             QStringLiteral("SAT distance counter")},
            {QLatin1String(ElementParam::NAME_SPEED), QStringLiteral("Speed")},
            {QLatin1String(ElementParam::NAME_DATE), QStringLiteral("Date")},
            {QLatin1String(ElementParam::NAME_TIME), QStringLiteral("Time")},
            {QLatin1String(ElementParam::NAME_VIDEO_TIME_COUNTER),
             QStringLiteral("Video Time Counter")},
            {QLatin1String(ElementParam::NAME_CAMERA_TILT), QStringLiteral("Camera Tilt")},
            {QLatin1String(ElementParam::NAME_CAMERA_TEMPERATURE),
             QStringLiteral("Camera Temperature")},
            {QLatin1String(ElementParam::NAME_CAMERA_PAN), QStringLiteral("Camera Pan")},
            {QLatin1String(ElementParam::NAME_CAMERA_PRESSURE), QStringLiteral("Camera Pressure")},
            {QLatin1String(ElementParam::NAME_CRAWLER_PITCH), QStringLiteral("Crawler Pitch")},
            {QLatin1String(ElementParam::NAME_CRAWLER_ROLL), QStringLiteral("Crawler Roll")},
            {QLatin1String(ElementParam::NAME_CRAWLER_TEMPERATURE),
             QStringLiteral("Crawler Temperature")},
            {QLatin1String(ElementParam::NAME_CRAWLER_PRESSURE),
             QStringLiteral("Crawler Pressure")},
            {QLatin1String(ElementParam::NAME_OBJECT_TEMPERATURE),
             QStringLiteral("Object Temperature")},
    };
    setupTranslation();
    connect(this, &TemplateCaptionResolver::templateReady, this,
            &DictCaptionResolver::setupTranslation);
    connect(Translation::CTranslator::instance(), &Translation::CTranslator::currentLocaleChanged,
            this, &DictCaptionResolver::setupTranslation);
    connect(AppState::instance(), &AppState::activeProjectChanged, this, [this] {
        if (AppState::instance()->getActiveProject())
            return;
        setupTranslation();
        emit TemplateCaptionResolver::resolverReady();
    });
}

CATManagement::CCatalogTemplateRegistry *DictCaptionResolver::catalogRegistry() const
{
    AppLogic::CoreApplication *application = AppLogic::CoreApplication::instance();
    return application ? application->catalogTemplateRegistry() : nullptr;
}

QString DictCaptionResolver::catalogIdOfProject(
        const QSharedPointer<Database::CDomainObject> &project) const
{
    return Database::CDomainObjectHelper::catalogIdFromObject(project);
}

CATManagement::CCatalogDescriptor *DictCaptionResolver::getCatalogDescriptor(
        QString catalogId) const
{
    const CATManagement::CCatalogTemplateRegistry *registry = catalogRegistry();
    return registry ? registry->catalogByUniqueId(catalogId) : nullptr;
}

bool DictCaptionResolver::getLanguageCode(QString &language, QString &country) const
{
    const Database::CDomainObjectPointer project = AppState::instance()->getActiveProject();
    if (!project) {
        overlayLog(Logging::CLogger::Warning, QStringLiteral("Invalid project."));
        return false;
    }
    const QString catalogId = catalogIdOfProject(project);
    const CATManagement::CCatalogDescriptor *descriptor = getCatalogDescriptor(catalogId);
    if (!descriptor) {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("Cannot find catalog descriptor for id: <") + catalogId
                           + QStringLiteral("> "));
        return false;
    }
    language = descriptor->languageCode();
    if (language == QLatin1String("FRE"))
        language = QStringLiteral("FRA");
    country = descriptor->countryCode();
    return true;
}

void DictCaptionResolver::setupTranslation()
{
    m_captions.clear();
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    QString language;
    QString country;
    if (getLanguageCode(language, country)) {
        const QString localeName = language + QLatin1Char('_') + country;
        QStringList keys;
        for (const auto &entry : qAsConst(m_defaultCaptions))
            keys.append(entry.first);
        Translation::CTranslator::instance()->updateTranslationForGivenKeys(localeName, keys);
        for (const auto &entry : qAsConst(m_defaultCaptions)) {
            m_captions.insert(
                    entry.first,
                    translator->translate(captionContext + QStringLiteral(".Txt.") + entry.first,
                                          entry.second, localeName));
        }
        return;
    }
    for (const auto &entry : qAsConst(m_defaultCaptions))
        m_captions.insert(entry.first,
                          translator->txt(captionContext, entry.first, entry.second, {}));
}

QString DictCaptionResolver::getCaption(ElementParam &param) const
{
    const QString source = param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString();
    const auto it = m_captions.constFind(source);
    if (source.isEmpty() || it == m_captions.constEnd()) {
        overlayLog(Logging::CLogger::Warning,
                   QStringLiteral("DictCaptionResolver cannot find caption!"));
        return QString();
    }
    return it.value();
}

} // namespace Tavrin::VideoOverlay
