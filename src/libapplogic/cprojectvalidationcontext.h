#pragma once

#include "libapplogic/cgenericvalidationcontext.h"

#include <QString>

namespace Tavrin::AppLogic {

class CProjectValidationContextPrivate;

// Editing a project: the projects root (its folder names are listed once, here) and the name of
// the project being edited.
class LIBAPPLOGIC_EXPORT CProjectValidationContext : public CGenericValidationContext
{
public:
    CProjectValidationContext(const QString &rootProjectPath, const QString &currentProjectName);

    QString rootProjectPath() const;
    QString currentProjectName() const;
    // A folder of this name, in any letter case, exists in the root.
    bool projectExists(const QString &folderName) const;

private:
    const CProjectValidationContextPrivate *d() const;
};

} // namespace Tavrin::AppLogic
