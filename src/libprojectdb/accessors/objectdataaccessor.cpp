/*
 * Hands the parent to QObject, which deletes the accessor along with it.
 */
#include "libprojectdb/accessors/objectdataaccessor.h"

namespace Tavrin::Database {

ObjectDataAccessor::ObjectDataAccessor(QObject *parent) : QObject(parent) { }

ObjectDataAccessor::~ObjectDataAccessor() = default;

} // namespace Tavrin::Database
