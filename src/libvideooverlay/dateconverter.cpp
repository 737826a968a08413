#include "libvideooverlay/dateconverter.h"

#include "libsharedbase/locale/clocalesupport.h"

#include <QDateTime>

namespace Tavrin::VideoOverlay {

DateConverter::DateConverter(const QString &format) : m_format(format) { }

QString DateConverter::convert(QVariant value, QString, QString to)
{
    if (to.isEmpty())
        to = m_format;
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
