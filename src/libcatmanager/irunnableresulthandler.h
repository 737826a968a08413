#pragma once

namespace Tavrin::CATManagement {

// Told by a reader task, on its pool thread, that its read is done.
class IRunnableResultHandler
{
public:
    virtual ~IRunnableResultHandler() = default;
    virtual void onRunnableFinished() = 0;
};

} // namespace Tavrin::CATManagement
