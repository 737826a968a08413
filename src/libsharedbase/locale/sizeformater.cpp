#include "libsharedbase/locale/sizeformater.h"

#include <QStringList>

namespace Tavrin::Shared {

QString SizeFormater::toString(qint64 bytes)
{
    static const QStringList unitNames = {
            QStringLiteral("B"),  QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"),
            QStringLiteral("TB"), QStringLiteral("PB"), QStringLiteral("EB")};
    int unit = 0;
    qint64 count = bytes;
    double value = double(bytes);
    // The scale follows the integer count, the number is written from the unrounded double.
    while (count >= 1024 && unit < unitNames.size() - 1) {
        count >>= 10;
        value *= 1.0 / 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1), unitNames.at(unit));
}

} // namespace Tavrin::Shared
