#pragma once

#include "libsettings/libsettings_export.h"

#include <QObject>

namespace Tavrin::Shared {

// The predefined key formats of new sections and nodes, for the libraries and for QML.
class LIBSETTINGS_EXPORT AutoNamingFormat : public QObject
{
    Q_OBJECT

public:
    // The numbers are stored in project files; never renumber.
    enum Format {
        None = 0,
        UpstreamNodeDashDownstreamNode = 1,
        UpstreamNodeDownstreamNode = 2,
        UpstreamNode = 3,
        PlrSuffix = 4,
        Strang = 5,
        Custom = 99
    };
    Q_ENUM(Format)
};

} // namespace Tavrin::Shared
