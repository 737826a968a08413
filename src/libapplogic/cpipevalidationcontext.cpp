#include "libapplogic/cpipevalidationcontext.h"

#include "libapplogic/cvalidationcontextprivate.h"

namespace Tavrin::AppLogic {

CPipeValidationContext::CPipeValidationContext(
        const QSharedPointer<Tavrin::Database::CProjectObject> &project,
        const QString &currentPipeId)
    : CGenericValidationContext(QSharedPointer<const CObjectValidationContextPrivate>::create(
            ContextTypePipe, project, currentPipeId))
{ }

QSharedPointer<Tavrin::Database::CProjectObject> CPipeValidationContext::project() const
{
    return static_cast<const CObjectValidationContextPrivate *>(d_ptr.data())->m_project;
}

QString CPipeValidationContext::currentPipeId() const
{
    return static_cast<const CObjectValidationContextPrivate *>(d_ptr.data())->m_currentId;
}

} // namespace Tavrin::AppLogic
