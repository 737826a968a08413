#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include "libsharedbase/tasks/task.h"

namespace Tavrin::Database {

// A boolean task that does nothing when run.
class LIBPROJECTDB_EXPORT FunctionTask : public Tavrin::Shared::Task<bool>
{
public:
    FunctionTask();
    ~FunctionTask() override;

    void executeNow() override;
};

} // namespace Tavrin::Database
