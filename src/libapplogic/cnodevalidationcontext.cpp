/*
 * Stores the project and the id of the edited node in the data type that the pipe checks use too,
 * and reads them back by casting d_ptr.
 */
#include "libapplogic/cnodevalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

namespace Tavrin::AppLogic {

// ContextTypeNode is what marks this data as a node's.
CNodeValidationContext::CNodeValidationContext(
        const QSharedPointer<Tavrin::Database::CProjectObject> &project,
        const QString &currentNodeId)
    : CGenericValidationContext(QSharedPointer<const CObjectValidationContextPrivate>::create(
            ContextTypeNode, project, currentNodeId))
{ }

QSharedPointer<Tavrin::Database::CProjectObject> CNodeValidationContext::project() const
{
    return static_cast<const CObjectValidationContextPrivate *>(d_ptr.data())->m_project;
}

QString CNodeValidationContext::currentNodeId() const
{
    return static_cast<const CObjectValidationContextPrivate *>(d_ptr.data())->m_currentId;
}

} // namespace Tavrin::AppLogic
