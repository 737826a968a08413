#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/io/cnamebounds.h"

#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace Tavrin::Shared {
class CInputType;
}

namespace Tavrin::AppLogic {

class CGenericValidationContext;
class CValidatorPrivate;

// Whether a value is acceptable for a column in the situation its context names. Project
// contexts answer from the folder list taken when they were made; section and node contexts ask
// the project database whether a key is taken, which validateField does on the calling thread and
// checkField leaves to its caller.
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

    // The read of a name against the project's other objects; runs on any thread, holding the
    // project and the name it checks.
    using NameCheck = std::function<ValidationResult()>;
    // Every check of a value but that read: nameCheck is set where the result hangs on it alone,
    // and result then means nothing.
    struct FieldCheck
    {
        ValidationResult result = ValidationSuccess;
        NameCheck nameCheck;
    };

    void setContext(const CGenericValidationContext &context);
    ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                   const QString &columnName, const QVariant &value) const;
    FieldCheck checkField(const Tavrin::Shared::CInputType *inputType, const QString &columnName,
                          const QVariant &value) const;

private:
    QScopedPointer<CValidatorPrivate> d;
};

} // namespace Tavrin::AppLogic
