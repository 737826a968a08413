/*
 * Provides a concrete boolean task whose run leaves the result untouched.
 */
#include "libprojectdb/sql/functiontask.h"

namespace Tavrin::Database {

FunctionTask::FunctionTask() = default;

FunctionTask::~FunctionTask() = default;

void FunctionTask::executeNow() { }

} // namespace Tavrin::Database
