#pragma once

#include <QString>
#include <QStringList>

namespace Tavrin::Shared {

// A parsed key format: the text with every field reference replaced by "%1", "%2" ... in order
// of first appearance, and the field names in the same order.
struct FormatData
{
    QString pattern;
    QStringList fieldNames;
};

} // namespace Tavrin::Shared
