/*
 * Rejects empty text outright instead of calling it unfinished, so it fails in a TextValidator
 * chain even without strict.
 */
#include "libsharedbase/validators/notemptyvalidator.h"

namespace Tavrin::Shared {

NotEmptyValidator::NotEmptyValidator(QObject *parent) : Validator(parent) { }

QValidator::State NotEmptyValidator::validate(QString &text, int &) const
{
    return text.isEmpty() ? QValidator::Invalid : QValidator::Acceptable;
}

void NotEmptyValidator::updateHint()
{
    setHint(QStringLiteral("Expression can not be empty\n"));
}

} // namespace Tavrin::Shared
