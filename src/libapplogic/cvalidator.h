#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/io/cnamebounds.h"

#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Shared {
class CInputType;
}

namespace Tavrin::AppLogic {

class CGenericValidationContext;
class CValidatorPrivate;

// Whether a value is acceptable for a column in the situation its context names. Synchronous,
// on the GUI thread; project contexts answer from the folder list taken when they were made,
// section and node contexts ask the project database.
class LIBAPPLOGIC_EXPORT CValidator : public QObject
{
    Q_OBJECT

public:
    enum ValidationResult {
        ValidationSuccess = 0,
        ValidationFailedIncorrectInput = 1,
        ValidationFailedPipeNameDuplicate = 2,
        ValidationFailedProjectNameDuplicate = 3,
        ValidationFailedEmptyInput = 4,
        ValidationFailedProjectNameisEmpty = 5,
        ValidationFailedNodeNameDuplicate = 6,
        ValidationFailedInvalidCharacter = 7,
        ValidationFailedInspectionDirEmpty = 8,
        ValidationFailedNameTooLong = 9,
        // The project's other names could not be read: nothing is known about a duplicate.
        ValidationFailedNameNotChecked = 10
    };
    Q_ENUM(ValidationResult)

    // The longest section, lateral and node names; project names are bounded by their projects
    // folder (Database::CNameBounds).
    static constexpr int MaximumObjectNameBytes = Database::CNameBounds::MaximumObjectNameBytes;
    static bool fitsBytes(const QString &name, int maximumBytes);

    explicit CValidator(QObject *parent = nullptr);
    ~CValidator() override;

    void setContext(const CGenericValidationContext &context);
    ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                   const QString &columnName, const QVariant &value) const;

private:
    QScopedPointer<CValidatorPrivate> d;
};

} // namespace Tavrin::AppLogic
