#include "libvideooverlay/elapsedtimeconverter.h"

#include <QTime>

namespace Tavrin::VideoOverlay {

QString ElapsedTimeConverter::convert(QVariant value, QString, QString to)
{
    if (to.isEmpty())
        to = QStringLiteral("hh:mm:ss");
    const auto milliseconds = qint32(quint32(quint64(value.toLongLong()) & 0xffffffffu));
    return QTime::fromMSecsSinceStartOfDay(milliseconds).toString(to);
}

QString ElapsedTimeConverter::getSuffix(QString)
{
    return QString();
}

} // namespace Tavrin::VideoOverlay
