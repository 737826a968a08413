#pragma once

#include "libapplogic/cgenericvalidationcontext.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {
class CProjectObject;
}

namespace Tavrin::AppLogic {

// Editing a node of a project; the id is empty for a new object. Keeps the project alive.
class LIBAPPLOGIC_EXPORT CNodeValidationContext : public CGenericValidationContext
{
public:
    CNodeValidationContext(const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                           const QString &currentNodeId);

    QSharedPointer<Tavrin::Database::CProjectObject> project() const;
    QString currentNodeId() const;
};

} // namespace Tavrin::AppLogic
