/*
 * Makes row keys by cutting the braces off Qt's 38-character UUID text.
 */
#include "libprojectdb/io/cguidhelper.h"

#include <QUuid>

namespace Tavrin::Database {

QString CGuidHelper::createGuid()
{
    const QString braced = QUuid::createUuid().toString();
    return braced.mid(1, braced.size() - 2);
}

} // namespace Tavrin::Database
