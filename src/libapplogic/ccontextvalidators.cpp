#include "libapplogic/ccontextvalidators.h"

#include "libprojectdb/io/cnamebounds.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsharedbase/validators/cinputtype.h"

#include <QRegularExpression>

namespace Tavrin::AppLogic {

using Tavrin::Shared::CInputType;

namespace {

QString withoutTrailingBlanks(const QString &text)
{
    static const QRegularExpression trailing(QStringLiteral("[ \t]+$"));
    QString result = text;
    return result.remove(trailing);
}

// Section and node keys: the generic checks, then the key against the project's other objects.
// That last check reads the project database: it is handed back to be run where the caller can
// wait for it, holding the project and the name it needs.
CValidator::FieldCheck checkObjectKey(
        const CBaseContextValidator &validator, const CInputType *inputType,
        const QString &columnName, const QVariant &value,
        const CObjectValidationContextPrivate &data, QLatin1String keyColumn,
        bool (*exists)(const QString &, const QString &,
                       const QSharedPointer<Tavrin::Database::CProjectObject> &, bool *),
        CValidator::ValidationResult duplicate)
{
    CValidator::FieldCheck check;
    check.result = validator.CBaseContextValidator::validateField(inputType, columnName, value);
    if (check.result != CValidator::ValidationSuccess || columnName != keyColumn)
        return check;
    if (!CValidator::fitsBytes(value.toString(), CValidator::MaximumObjectNameBytes)) {
        check.result = CValidator::ValidationFailedNameTooLong;
        return check;
    }
    check.nameCheck = [exists, duplicate, name = value.toString(), id = data.m_currentId,
                       project = data.m_project] {
        bool checked = false;
        const bool found = exists(name, id, project, &checked);
        if (!checked)
            return CValidator::ValidationFailedNameNotChecked;
        return found ? duplicate : CValidator::ValidationSuccess;
    };
    return check;
}

CValidator::ValidationResult answered(const CValidator::FieldCheck &check)
{
    return check.nameCheck ? check.nameCheck() : check.result;
}

} // namespace

CBaseContextValidator::~CBaseContextValidator() = default;

CValidator::FieldCheck CBaseContextValidator::checkField(const CInputType *inputType,
                                                         const QString &columnName,
                                                         const QVariant &value) const
{
    CValidator::FieldCheck check;
    check.result = validateField(inputType, columnName, value);
    return check;
}

CValidator::ValidationResult CBaseContextValidator::validateField(const CInputType *inputType,
                                                                  const QString &columnName,
                                                                  const QVariant &value) const
{
    if (!inputType)
        return CValidator::ValidationSuccess;
    const CInputType::InputType type = inputType->inputType();
    if (inputType->isMandatory()) {
        bool empty = false;
        switch (type) {
        case CInputType::InputTypeText:
        case CInputType::InputTypeAutocomplete:
            empty = value.toString().isEmpty();
            break;
        case CInputType::InputTypeInteger:
        case CInputType::InputTypeDecimal:
            empty = value.toString().trimmed().isEmpty();
            break;
        case CInputType::InputTypeDate:
        case CInputType::InputTypeTime:
            empty = !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
            break;
        default:
            break;
        }
        if (empty) {
            return columnName == QLatin1String("INS_InspectionDir")
                           ? CValidator::ValidationFailedInspectionDirEmpty
                           : CValidator::ValidationFailedEmptyInput;
        }
    }
    // Checked whether or not the field is mandatory: a decimal would be stored as null.
    if ((columnName == QLatin1String("OBJ_Size1") || columnName == QLatin1String("OBJ_Size2"))
        && type == CInputType::InputTypeInteger) {
        const QString text = value.toString().trimmed();
        bool isInteger = false;
        text.toInt(&isInteger);
        if (!text.isEmpty() && !isInteger)
            return CValidator::ValidationFailedIncorrectInput;
    }
    return CValidator::ValidationSuccess;
}

CProjectContextValidator::CProjectContextValidator(
        QSharedPointer<const CProjectValidationContextPrivate> data)
    : m_data(std::move(data))
{ }

CValidator::ValidationResult CProjectContextValidator::validateField(const CInputType *inputType,
                                                                     const QString &columnName,
                                                                     const QVariant &value) const
{
    const CValidator::ValidationResult generic =
            CBaseContextValidator::validateField(inputType, columnName, value);
    if (columnName != Tavrin::Database::PROJECT_KEY_COLUMN)
        return generic;
    const QString name = withoutTrailingBlanks(value.toString());
    const QString current = withoutTrailingBlanks(m_data->m_currentProjectName);
    if (generic != CValidator::ValidationSuccess)
        return name.isEmpty() ? CValidator::ValidationFailedProjectNameisEmpty : generic;
    if (name == current)
        return CValidator::ValidationSuccess;
    // A new name becomes the folder and file names of the project.
    if (!Tavrin::Database::CNameBounds::projectNameFits(m_data->m_rootProjectPath,
                                                        value.toString()))
        return CValidator::ValidationFailedNameTooLong;
    // The project's own folder does not count, also when only the letter case changes.
    return m_data->m_cache.takenByOther(name, current)
                   ? CValidator::ValidationFailedProjectNameDuplicate
                   : CValidator::ValidationSuccess;
}

CGlenmarProjectContextValidator::CGlenmarProjectContextValidator(
        QSharedPointer<const CGlenmarProjectValidationContextPrivate> data)
    : m_data(std::move(data))
{ }

CValidator::ValidationResult CGlenmarProjectContextValidator::validateField(
        const CInputType *inputType, const QString &columnName, const QVariant &value) const
{
    const CValidator::ValidationResult generic =
            CBaseContextValidator::validateField(inputType, columnName, value);
    const QString part = withoutTrailingBlanks(value.toString());
    if (columnName == QLatin1String("GlenmarPrefix"))
        return validateGlenmarField(part, m_data->m_middle, m_data->m_suffix, generic, columnName);
    if (columnName == QLatin1String("GlenmarMiddle"))
        return validateGlenmarField(m_data->m_prefix, part, m_data->m_suffix, generic, columnName);
    if (columnName == QLatin1String("GlenmarSuffix"))
        return validateGlenmarField(m_data->m_prefix, m_data->m_middle, part, generic, columnName);
    return generic;
}

CValidator::ValidationResult CGlenmarProjectContextValidator::validateGlenmarField(
        const QString &prefix, const QString &middle, const QString &suffix,
        CValidator::ValidationResult generic, const QString &columnName) const
{
    const QString &edited =
            columnName == QLatin1String("GlenmarPrefix")
                    ? prefix
                    : (columnName == QLatin1String("GlenmarMiddle") ? middle : suffix);
    if (edited.contains(QLatin1Char('_')))
        return CValidator::ValidationFailedInvalidCharacter;
    const bool anyEmpty = prefix.isEmpty() || middle.isEmpty() || suffix.isEmpty();
    if (generic != CValidator::ValidationSuccess)
        return anyEmpty ? CValidator::ValidationFailedProjectNameisEmpty : generic;
    if (anyEmpty)
        return CValidator::ValidationSuccess;
    const QString joined = QStringLiteral("%1_%2_%3").arg(prefix, middle, suffix);
    if (!Tavrin::Database::CNameBounds::projectNameFits(m_data->m_rootProjectPath, joined))
        return CValidator::ValidationFailedNameTooLong;
    const QString current = withoutTrailingBlanks(m_data->m_currentProjectName);
    if (!current.isEmpty() && suffix == current)
        return CValidator::ValidationSuccess;
    return m_data->m_cache.contains(joined) ? CValidator::ValidationFailedProjectNameDuplicate
                                            : CValidator::ValidationSuccess;
}

CPipeContextValidator::CPipeContextValidator(
        QSharedPointer<const CObjectValidationContextPrivate> data)
    : m_data(std::move(data))
{ }

CValidator::ValidationResult CPipeContextValidator::validateField(const CInputType *inputType,
                                                                  const QString &columnName,
                                                                  const QVariant &value) const
{
    return answered(checkField(inputType, columnName, value));
}

CValidator::FieldCheck CPipeContextValidator::checkField(const CInputType *inputType,
                                                         const QString &columnName,
                                                         const QVariant &value) const
{
    return checkObjectKey(*this, inputType, columnName, value, *m_data,
                          Tavrin::Database::SECTION_KEY_COLUMN,
                          &Tavrin::Database::CDomainObjectHelper::existsPipeNameDuplicate,
                          CValidator::ValidationFailedPipeNameDuplicate);
}

CNodeContextValidator::CNodeContextValidator(
        QSharedPointer<const CObjectValidationContextPrivate> data)
    : m_data(std::move(data))
{ }

CValidator::ValidationResult CNodeContextValidator::validateField(const CInputType *inputType,
                                                                  const QString &columnName,
                                                                  const QVariant &value) const
{
    return answered(checkField(inputType, columnName, value));
}

CValidator::FieldCheck CNodeContextValidator::checkField(const CInputType *inputType,
                                                         const QString &columnName,
                                                         const QVariant &value) const
{
    return checkObjectKey(*this, inputType, columnName, value, *m_data,
                          Tavrin::Database::NODE_KEY_COLUMN,
                          &Tavrin::Database::CDomainObjectHelper::existsNodeNameDuplicate,
                          CValidator::ValidationFailedNodeNameDuplicate);
}

} // namespace Tavrin::AppLogic
