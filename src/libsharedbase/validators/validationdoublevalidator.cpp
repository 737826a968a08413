/*
 * Rewrites both "." and "," to the current locale's decimal mark before Qt's own double check
 * runs.
 */
#include "libsharedbase/validators/validationdoublevalidator.h"

#include "libsharedbase/locale/clocalesupport.h"

namespace Tavrin::Shared::Validation {

DoubleValidator::DoubleValidator(QObject *parent) : QDoubleValidator(parent) { }

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{ }

void DoubleValidator::fixup(QString &input) const
{
    QDoubleValidator::fixup(input);
    const QChar decimalPoint = CLocaleSupport::getCurrentLocale().decimalPoint();
    input.replace(QLatin1Char('.'), decimalPoint);
    input.replace(QLatin1Char(','), decimalPoint);
}

QValidator::State DoubleValidator::validate(QString &input, int &position) const
{
    // Edits the caller's text in place, whatever the verdict: where the mark is a comma, "1.5"
    // becomes "1,5" before the check.
    fixup(input);
    return QDoubleValidator::validate(input, position);
}

} // namespace Tavrin::Shared::Validation
