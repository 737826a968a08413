#pragma once

#include "libapplogic/cgenericvalidationcontext.h"

#include <QString>

namespace Tavrin::AppLogic {

class CGlenmarProjectValidationContextPrivate;

// Editing the customer-variant project name, prefix_middle_suffix: the projects root (listed
// once, here), the name of the project being edited and the three parts as they stand.
class LIBAPPLOGIC_EXPORT CGlenmarProjectValidationContext : public CGenericValidationContext
{
public:
    CGlenmarProjectValidationContext(const QString &rootProjectPath,
                                     const QString &currentProjectName, const QString &prefix,
                                     const QString &middle, const QString &suffix);

    QString rootProjectPath() const;
    QString currentProjectName() const;
    QString glenmarPrefix() const;
    QString glenmarMiddle() const;
    QString glenmarSuffix() const;
    // A folder of this name, in any letter case, exists in the root.
    bool projectExists(const QString &folderName) const;

private:
    const CGlenmarProjectValidationContextPrivate *d() const;
};

} // namespace Tavrin::AppLogic
