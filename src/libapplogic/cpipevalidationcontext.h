#pragma once

#include "libapplogic/cgenericvalidationcontext.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
}

namespace Tavrin::AppLogic {

// Editing a section or lateral of a project; the id is empty for a new object. Keeps the project
// alive.
class LIBAPPLOGIC_EXPORT CPipeValidationContext : public CGenericValidationContext
{
public:
    CPipeValidationContext(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                           const QString &currentPipeId);

    QSharedPointer<Tavrin::Database::CProjectObject> project() const;
    QString currentPipeId() const;
};

} // namespace Tavrin::AppLogic
