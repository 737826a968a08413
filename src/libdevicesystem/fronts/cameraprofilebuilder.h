#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

namespace Velk::Library {

// The camera profile builder of the video backend, which stands above this library: the shell
// places the backend's builder here so that the camera front object can apply the selected
// profile whenever the camera module comes back.
class LIBDEVICESYSTEM_EXPORT ICameraProfileBuilder
{
public:
    virtual ~ICameraProfileBuilder();
    virtual QString getDefaultProfilePath() const = 0;
    // Empty when no profile is selected.
    virtual QString getSelectedProfilePath() const = 0;
    virtual void loadOpticConfig() = 0;
};

} // namespace Velk::Library
