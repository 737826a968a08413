#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QSharedPointer>

namespace Tavrin::AppLogic {

class CGenericValidationContextPrivate;

// The situation in which a field is checked. A value: copies share their (immutable) data, so
// copying a project context does not list the projects folder again.
class LIBAPPLOGIC_EXPORT CGenericValidationContext
{
public:
    enum ContextType {
        ContextTypeGeneric = 0,
        ContextTypeProject = 1,
        ContextTypePipe = 2,
        ContextTypeNode = 3,
        ContextTypeGlenmarProject = 4
    };

    CGenericValidationContext();
    CGenericValidationContext(const CGenericValidationContext &other);
    CGenericValidationContext &operator=(const CGenericValidationContext &other);
    virtual ~CGenericValidationContext();

    int contextType() const;

protected:
    explicit CGenericValidationContext(QSharedPointer<const CGenericValidationContextPrivate> d);

    QSharedPointer<const CGenericValidationContextPrivate> d_ptr;

private:
    friend class CValidator;
};

} // namespace Tavrin::AppLogic
