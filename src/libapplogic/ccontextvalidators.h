/*
 * Declares the checks behind the validation contexts as a family of classes under one base with
 * two virtual entry points, validateField and checkField. The base supplies the generic checks;
 * the generic class adds nothing to them, the two project classes replace validateField, and the
 * pipe and node classes replace both. Context data arrives through the constructors as a shared
 * pointer to const, so a validator and its context read the same data without a copy.
 */
#pragma once

#include "libapplogic/cvalidationcontextprivate.h"
#include "libapplogic/cvalidator.h"

namespace Tavrin::AppLogic {

// The checks of one kind of situation; each holds its context's data. Internal to CValidator.
class CBaseContextValidator
{
public:
    // Virtual, so that a validator held through a base pointer is destroyed as its real type.
    virtual ~CBaseContextValidator();
    // The generic checks: emptiness of mandatory fields, integers in the section sizes.
    virtual CValidator::ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                                       const QString &columnName,
                                                       const QVariant &value) const;
    // What validateField checks, with the name check left to the caller (CValidator::checkField).
    virtual CValidator::FieldCheck checkField(const Tavrin::Shared::CInputType *inputType,
                                              const QString &columnName,
                                              const QVariant &value) const;
};

class CGenericContextValidator : public CBaseContextValidator
{ };

// Replaces validateField alone; checkField called on this class runs the base version.
class CProjectContextValidator : public CBaseContextValidator
{
public:
    explicit CProjectContextValidator(QSharedPointer<const CProjectValidationContextPrivate> data);
    CValidator::ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                               const QString &columnName,
                                               const QVariant &value) const override;

private:
    // The folder names in this data were listed when the context was built. A folder created
    // afterwards is not seen until a new context is made.
    QSharedPointer<const CProjectValidationContextPrivate> m_data;
};

class CGlenmarProjectContextValidator : public CBaseContextValidator
{
public:
    explicit CGlenmarProjectContextValidator(
            QSharedPointer<const CGlenmarProjectValidationContextPrivate> data);
    CValidator::ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                               const QString &columnName,
                                               const QVariant &value) const override;

private:
    // The three parts come in as arguments rather than from m_data, so a caller can put a part
    // being edited in place of the stored one. The generic result is passed in as well and need
    // not be worked out again here.
    CValidator::ValidationResult validateGlenmarField(const QString &prefix, const QString &middle,
                                                      const QString &suffix,
                                                      CValidator::ValidationResult generic,
                                                      const QString &columnName) const;

    // Immutable: the stored parts stay as they were when the context was built.
    QSharedPointer<const CGlenmarProjectValidationContextPrivate> m_data;
};

// Sections and laterals share one name space; nodes have their own.
class CPipeContextValidator : public CBaseContextValidator
{
public:
    // Takes the same data type as CNodeContextValidator. The data itself does not tell pipes from
    // nodes except by its context type, so the validator has to be chosen by that type.
    explicit CPipeContextValidator(QSharedPointer<const CObjectValidationContextPrivate> data);
    CValidator::ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                               const QString &columnName,
                                               const QVariant &value) const override;
    CValidator::FieldCheck checkField(const Tavrin::Shared::CInputType *inputType,
                                      const QString &columnName,
                                      const QVariant &value) const override;

private:
    QSharedPointer<const CObjectValidationContextPrivate> m_data;
};

class CNodeContextValidator : public CBaseContextValidator
{
public:
    explicit CNodeContextValidator(QSharedPointer<const CObjectValidationContextPrivate> data);
    CValidator::ValidationResult validateField(const Tavrin::Shared::CInputType *inputType,
                                               const QString &columnName,
                                               const QVariant &value) const override;
    CValidator::FieldCheck checkField(const Tavrin::Shared::CInputType *inputType,
                                      const QString &columnName,
                                      const QVariant &value) const override;

private:
    // Shared ownership keeps the data, and with it the project it refers to, alive as long as the
    // validator.
    QSharedPointer<const CObjectValidationContextPrivate> m_data;
};

} // namespace Tavrin::AppLogic
