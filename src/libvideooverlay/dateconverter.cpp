#include "libvideooverlay/dateconverter.h"

#include "libsharedbase/locale/clocalesupport.h"

#include <QDateTime>

namespace Tavrin::VideoOverlay {

DateConverter::DateConverter(const QString &format) : m_format(format) { }

QString DateConverter::convert(QVariant value, QString, QString to)
{
    // Without a target format the locale's short date serves, not the kept format: the overlay
    // settings show that entry as chosen for a date element without a unit, so the picture
    // writes what they show.
    if (to.isEmpty())
        to = Shared::CLocaleSupport::getCurrentLocale().dateFormat(QLocale::ShortFormat);
    const QDate date = QDateTime::fromMSecsSinceEpoch(value.toLongLong()).date();
    return Shared::CLocaleSupport::variantToLocalizedString(date, to);
}

QString DateConverter::getSuffix(QString)
{
    return QString();
}

} // namespace Tavrin::VideoOverlay
