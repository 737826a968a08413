/*
 * Chooses one set of checks for the current context and forwards each field to it. Before the
 * first setContext the generic checks apply; each setContext replaces the former set entirely, so
 * no rule of an earlier context lingers.
 */
#include "libapplogic/cvalidator.h"

#include "libapplogic/ccontextvalidators.h"

#include <memory>

namespace Tavrin::AppLogic {

class CValidatorPrivate
{
public:
    explicit CValidatorPrivate(CValidator *q) : q_ptr(q) { }

    CValidator *q_ptr;
    // Never null, neither at the start nor after setContext, so the two check functions use it
    // without a test.
    std::unique_ptr<CBaseContextValidator> m_contextValidator =
            std::make_unique<CGenericContextValidator>();
};

bool CValidator::fitsBytes(const QString &name, int maximumBytes)
{
    return Database::CNameBounds::fitsBytes(name, maximumBytes);
}

CValidator::CValidator(QObject *parent) : QObject(parent), d(new CValidatorPrivate(this)) { }

// Defined here because QScopedPointer needs the complete CValidatorPrivate to delete it.
CValidator::~CValidator() = default;

void CValidator::setContext(const CGenericValidationContext &context)
{
    // Chosen by the data the context holds, so that a context copied through its base class
    // still finds its checks and never those of another kind.
    const auto &data = context.d_ptr;
    // Stays null when the type is unknown or the data is not of the class that the type calls for.
    std::unique_ptr<CBaseContextValidator> validator;
    switch (context.contextType()) {
    case CGenericValidationContext::ContextTypeProject:
        if (auto project = data.dynamicCast<const CProjectValidationContextPrivate>())
            validator = std::make_unique<CProjectContextValidator>(project);
        break;
    case CGenericValidationContext::ContextTypeGlenmarProject:
        if (auto glenmar = data.dynamicCast<const CGlenmarProjectValidationContextPrivate>())
            validator = std::make_unique<CGlenmarProjectContextValidator>(glenmar);
        break;
    case CGenericValidationContext::ContextTypePipe:
        // Pipe and node contexts share one data class, so the cast succeeds for both and only the
        // context type tells them apart.
        if (auto pipe = data.dynamicCast<const CObjectValidationContextPrivate>())
            validator = std::make_unique<CPipeContextValidator>(pipe);
        break;
    case CGenericValidationContext::ContextTypeNode:
        if (auto node = data.dynamicCast<const CObjectValidationContextPrivate>())
            validator = std::make_unique<CNodeContextValidator>(node);
        break;
    default:
        break;
    }
    // A null choice falls back to the generic checks instead of keeping the previous context's.
    d->m_contextValidator =
            validator ? std::move(validator) : std::make_unique<CGenericContextValidator>();
}

CValidator::ValidationResult CValidator::validateField(const Tavrin::Shared::CInputType *inputType,
                                                       const QString &columnName,
                                                       const QVariant &value) const
{
    return d->m_contextValidator->validateField(inputType, columnName, value);
}

CValidator::FieldCheck CValidator::checkField(const Tavrin::Shared::CInputType *inputType,
                                              const QString &columnName,
                                              const QVariant &value) const
{
    return d->m_contextValidator->checkField(inputType, columnName, value);
}

} // namespace Tavrin::AppLogic
