/*
 * Returns Acceptable without looking at the text, so even an empty one passes, and sets an empty
 * hint.
 */
#include "libsharedbase/validators/defaultvalidator.h"

namespace Tavrin::Shared {

DefaultValidator::DefaultValidator(QObject *parent) : Validator(parent) { }

QValidator::State DefaultValidator::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void DefaultValidator::updateHint()
{
    setHint(QString());
}

} // namespace Tavrin::Shared
