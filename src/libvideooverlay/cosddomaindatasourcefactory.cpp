/*
 * Builds the data source for a text whose record names the database as its origin, and ties it to
 * the AppState signal that recalculates it. accept looks only at the record; buildDatasource then
 * checks the element's class and chooses the signal from the prefix of the bound column.
 */
#include "libvideooverlay/cosddomaindatasourcefactory.h"

#include "libsettings/appstate.h"
#include "libvideooverlay/cosddomaindatasource.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/overlaylog.h"

namespace Tavrin::VideoOverlay {

COsdDomainDatasourceFactory::COsdDomainDatasourceFactory(
        const QSharedPointer<TemplateCaptionResolver> &captionResolver)
    : CAbstractOsdDatasourceFactory(captionResolver)
{ }

bool COsdDomainDatasourceFactory::accept(ElementParam &param)
{
    return param.value(QStringLiteral("textDatasource")).toString() == QLatin1String("DB");
}

COsdElementDatasource *COsdDomainDatasourceFactory::buildDatasource(
        CVideoOverlayElement *element, ElementParam &param,
        const QSharedPointer<TemplateCaptionResolver> &captionResolver)
{
    auto *text = qobject_cast<CVideoOverlayText *>(element);
    // A null element or one of another class ends here, before a source is allocated.
    if (!text)
        return nullptr;
    auto *source = new COsdDomainDatasource(captionResolver, text, param);
    // Only the last part of the dotted path decides: "A.B.OBS_X" gives "OBS_X", and a path without
    // dots is taken whole. Splitting an empty path still yields one empty part, so last() has
    // something to return.
    const QString column = param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND))
                                   .toString()
                                   .split(QLatin1Char('.'))
                                   .last();
    // Compared with the start of the name only, so "V_INS_" needs its own entry beside "INS_".
    static const QStringList inspectionPrefixes{QStringLiteral("PRJ_"), QStringLiteral("INS_"),
                                                QStringLiteral("V_INS_"), QStringLiteral("JOB_"),
                                                QStringLiteral("OBJ_")};
    const auto startsWithAny = [&column](const QStringList &prefixes) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(),
                           [&column](const QString &prefix) { return column.startsWith(prefix); });
    };
    // At most one signal is connected here. The source is the receiver, so Qt drops the connection
    // when the source is destroyed.
    if (startsWithAny(inspectionPrefixes))
        QObject::connect(AppState::instance(), &AppState::activeInspectionChanged, source,
                         &COsdDomainDatasource::calculateValue);
    else if (column.startsWith(QLatin1String("OBS_")))
        QObject::connect(AppState::instance(), &AppState::observationCreated, source,
                         &COsdDomainDatasource::calculateValue);
    else
        overlayLog(Logging::CLogger::Debug,
                   QStringLiteral("COsdDbSettingsBuilder::buildDatasource not found connection "
                                  "for column ")
                           + column);
    // A column with none of these prefixes still gets its source, but no signal is connected to it
    // here.
    return source;
}

} // namespace Tavrin::VideoOverlay
