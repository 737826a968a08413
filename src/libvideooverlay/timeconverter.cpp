/*
 * Formats a millisecond timestamp as local time of day, using the application's time format when
 * none is given; the source unit is ignored.
 */
#include "libvideooverlay/timeconverter.h"

#include "libsharedbase/locale/clocalesupport.h"
#include "libtranslation/ctranslator.h"

#include <QDateTime>

namespace Tavrin::VideoOverlay {

QString TimeConverter::convert(QVariant value, QString, QString to)
{
    if (to.isEmpty())
        to = Shared::CLocaleSupport::getTimeFormat();
    // "hh:mm t" becomes "hh:mm"; a t elsewhere in the format stays.
    if (to.endsWith(QLatin1String(" t")))
        to.chop(2);
    const QTime time = QDateTime::fromMSecsSinceEpoch(value.toLongLong()).time();
    return Translation::CTranslator::instance()->locale().toString(time, to);
}

QString TimeConverter::getSuffix(QString)
{
    return QString();
}

} // namespace Tavrin::VideoOverlay
