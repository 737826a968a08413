#pragma once

#include <QMetaType>
#include <QString>

namespace Tavrin::Shared {

// The section and node key formats in force for one operation, taken on the GUI thread when the
// operation is requested, so that the executor thread never reads the settings store.
struct AutoNamingKeyFormats
{
    QString sectionFormat;
    QString nodeFormat;

    bool operator==(const AutoNamingKeyFormats &other) const
    {
        return sectionFormat == other.sectionFormat && nodeFormat == other.nodeFormat;
    }
};

} // namespace Tavrin::Shared

Q_DECLARE_METATYPE(Tavrin::Shared::AutoNamingKeyFormats)
