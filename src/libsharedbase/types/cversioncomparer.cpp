#include "libsharedbase/types/cversioncomparer.h"

#include <QVector>

namespace Tavrin::Shared {

int CVersionComparer::compare(const QString &first, const QString &second, bool &ok)
{
    const QVector<QStringRef> firstParts = first.splitRef(QLatin1Char('.'));
    const QVector<QStringRef> secondParts = second.splitRef(QLatin1Char('.'));
    ok = false;
    if (firstParts.size() != 4 || secondParts.size() != 4)
        return 0;

    // A part is parsed only when the comparison gets to it.
    for (int i = 0; i < 4; ++i) {
        bool firstOk = false;
        bool secondOk = false;
        const int a = firstParts.at(i).toInt(&firstOk, 10);
        const int b = secondParts.at(i).toInt(&secondOk, 10);
        if (!firstOk || !secondOk)
            return 0;
        if (a != b) {
            ok = true;
            return a > b ? 1 : -1;
        }
    }
    ok = true;
    return 0;
}

} // namespace Tavrin::Shared
