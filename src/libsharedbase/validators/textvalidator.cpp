/*
 * Builds a chain of validators and asks them in the order they were added. addValidator creates
 * one by type, applies its options, then joins its hint to the earlier ones. validate stops at the
 * first refusal, and an empty chain accepts every text.
 */
#include "libsharedbase/validators/textvalidator.h"

#include "libsharedbase/validators/datetimevalidator.h"
#include "libsharedbase/validators/defaultvalidator.h"
#include "libsharedbase/validators/doublevalidator.h"
#include "libsharedbase/validators/intvalidator.h"
#include "libsharedbase/validators/notemptyvalidator.h"
#include "libsharedbase/validators/regexpvalidator.h"
#include "libsharedbase/validators/stringlengthvalidator.h"

namespace Tavrin::Shared {

TextValidator::TextValidator(QObject *parent) : QObject(parent) { }

TextValidator::~TextValidator() = default;

// The new object has no parent, so the caller owns it; addValidator hands it to a shared pointer
// at once.
Validator *TextValidator::createNewValidator(ValidatorType type)
{
    switch (type) {
    case ValidatorDouble:
        return new DoubleValidator;
    case ValidatorInt:
        return new IntValidator;
    case ValidatorRegExp:
        return new RegExpValidator(false);
    case ValidatorNumericalMask:
        return new RegExpValidator(true);
    case ValidatorDateTimeMask:
        return new DateTimeValidator;
    case ValidatorLength:
        return new StringLengthValidator;
    case ValidatorNotEmpty:
        return new NotEmptyValidator;
    }
    // A value outside the enumeration ends up here.
    return new DefaultValidator;
}

void TextValidator::setOptionsForValidator(Validator *validator,
                                           const QMap<QString, QVariant> &options)
{
    // The keys must be property names such as "bottom": setProperty stores an unknown name as a
    // dynamic property, which leaves the limits as they were.
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        validator->setProperty(it.key().toLocal8Bit().constData(), it.value());
}

void TextValidator::addValidator(ValidatorType type, QVariantMap options)
{
    QSharedPointer<Validator> validator(createNewValidator(type));
    m_validators.append(validator);
    m_validatorTypes.append(type);
    // Options come before hint(), because the text stored below is not refreshed when the
    // validator changes later.
    setOptionsForValidator(validator.data(), options);
    m_hints.append(validator->hint());
    QString hint;
    for (const QString &part : qAsConst(m_hints))
        hint += part;
    hint.chop(1); // the line feed that ends the last hint
    m_hint = hint;
    emit hintChanged();
    emit hasHintChanged();
}

void TextValidator::addValidator(ValidatorType type)
{
    addValidator(type, QVariantMap());
}

bool TextValidator::validate(QString &text, bool strict) const
{
    for (const QSharedPointer<Validator> &validator : m_validators) {
        // A validator may rewrite its text; the copy keeps that from the next validator and from
        // the caller.
        QString copy = text;
        int position = -1;
        const QValidator::State state = validator->validate(copy, position);
        if (state == QValidator::Invalid || (state == QValidator::Intermediate && strict))
            return false;
    }
    return true;
}

} // namespace Tavrin::Shared
