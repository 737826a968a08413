/*
 * Hands out operation ids from one atomic counter, so concurrent callers get different ids.
 */
#include "libprojectdb/operations/cabstractexecutor.h"

namespace Tavrin::Database {

CAbstractExecutor::CAbstractExecutor(QObject *parent) : QObject(parent) { }

CAbstractExecutor::~CAbstractExecutor() = default;

OperationId CAbstractExecutor::newOperationId()
{
    return ++m_operationId;
}

} // namespace Tavrin::Database
