/*
 * Accepts a text when its length lies between two inclusive bounds, and builds the hint from those
 * bounds that were set.
 */
#include "libsharedbase/validators/stringlengthvalidator.h"

namespace Tavrin::Shared {

StringLengthValidator::StringLengthValidator(QObject *parent) : Validator(parent) { }

QValidator::State StringLengthValidator::validate(QString &text, int &) const
{
    // A text that is still too short is Invalid, not Intermediate: with bottom 3, "ab" fails even
    // when the chain is not strict.
    if (text.size() >= m_bottom && text.size() <= m_top)
        return QValidator::Acceptable;
    logRejected("StringLengthValidator", text);
    return QValidator::Invalid;
}

void StringLengthValidator::updateHint()
{
    // An untouched bound adds no line; with neither set the hint is empty.
    QString hint;
    if (m_bottomSet)
        hint += QStringLiteral("Minimum length larger or equal %1\n").arg(m_bottom);
    if (m_topSet)
        hint += QStringLiteral("Maximum length smaller or equal %1\n").arg(m_top);
    setHint(hint);
}

void StringLengthValidator::setRange(int bottom, int top)
{
    setBottom(bottom);
    setTop(top);
}

void StringLengthValidator::setBottom(int bottom)
{
    m_bottom = bottom;
    m_bottomSet = true;
    markChanged();
    emit bottomChanged(bottom);
}

void StringLengthValidator::setTop(int top)
{
    m_top = top;
    m_topSet = true;
    markChanged();
    emit topChanged(top);
}

} // namespace Tavrin::Shared
