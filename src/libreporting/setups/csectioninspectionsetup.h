/*
 * Declares a part set-up that differs from its inspection base only in the type its constructor
 * fixes, so it has no getters or data class of its own.
 */
#pragma once

#include "libreporting/setups/creportpartsetup.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Reporting {

// The set-up of the protocol of one section inspection.
class LIBREPORTING_EXPORT CSectionInspectionSetup : public CInspectionPartSetup
{
public:
    // Takes no type: callers cannot pair this class with another report part.
    CSectionInspectionSetup(const QString &layoutFileName, const QString &companyHeaderText,
                            const QString &companyLogoFilePath,
                            const QSharedPointer<Database::CPipeInspectionObject> &inspection,
                            const QSharedPointer<Database::CProjectObject> &project);
    ~CSectionInspectionSetup() override;
};

} // namespace Tavrin::Reporting
