/*
 * Accepts a text only if QDateTime parses it with the stored format, and logs each rejection.
 */
#include "libsharedbase/validators/datetimevalidator.h"

#include <QDateTime>

namespace Tavrin::Shared {

DateTimeValidator::DateTimeValidator(QObject *parent) : Validator(parent) { }

QValidator::State DateTimeValidator::validate(QString &text, int &) const
{
    // The length test comes first, so an overlong format never reaches the parser. A half-typed
    // date is Invalid, not Intermediate.
    if (m_format.size() <= MaximumFormatLength && QDateTime::fromString(text, m_format).isValid())
        return QValidator::Acceptable;
    logRejected("DateTimeValidator", text);
    return QValidator::Invalid;
}

void DateTimeValidator::updateHint()
{
    setHint(QStringLiteral("Date have to match format: %1\n").arg(m_format));
}

void DateTimeValidator::setFormat(const QString &format)
{
    // Stored before the notifications, so whatever they trigger reads the new format.
    m_format = format;
    markChanged();
    emit formatChanged();
}

} // namespace Tavrin::Shared
