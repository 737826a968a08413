/*
 * Checks typed text as a whole number within inclusive bounds and, if a step is set, on a grid of
 * steps. Each setter marks the hint stale, so the next hint() call rebuilds it from the limits
 * that were set.
 */
#include "libsharedbase/validators/intvalidator.h"

namespace Tavrin::Shared {

IntValidator::IntValidator(QObject *parent) : Validator(parent) { }

QValidator::State IntValidator::validate(QString &text, int &) const
{
    // Empty text counts as unfinished, so TextValidator::validate refuses it only when strict.
    if (text.isEmpty())
        return QValidator::Intermediate;
    QString number = text;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const qint64 value = number.toInt(&ok, 10);
    if (!ok) {
        logRejected("IntValidator", text);
        return QValidator::Invalid;
    }
    if (value > m_top || value < m_bottom)
        return QValidator::Invalid;
    if (m_step == 0)
        return QValidator::Acceptable;
    // Without a bottom the grid starts at zero, not at the lowest integer.
    const qint64 origin = m_bottomSet ? m_bottom : 0;
    // With bottom 5 and step 10, 25 passes (20 % 10 is 0) and 20 fails (15 % 10 is 5). The 64-bit
    // difference cannot overflow, even from the lowest int to the highest.
    return (value - origin) % m_step == 0 ? QValidator::Acceptable : QValidator::Invalid;
}

void IntValidator::updateHint()
{
    // Each line ends in a line feed because TextValidator::addValidator joins the hints and chops
    // the final one.
    QString hint;
    if (m_bottomSet)
        hint += QStringLiteral("Minimum value larger or equal %1\n").arg(m_bottom);
    if (m_topSet)
        hint += QStringLiteral("Maximum value smaller or equal %1\n").arg(m_top);
    if (m_step != 0)
        hint += QStringLiteral("Value quantized with step size %1\n").arg(m_step);
    setHint(hint);
}

void IntValidator::setRange(int bottom, int top)
{
    setBottom(bottom);
    setTop(top);
}

void IntValidator::setBottom(int bottom)
{
    m_bottom = bottom;
    m_bottomSet = true;
    markChanged();
    emit bottomChanged(bottom);
}

void IntValidator::setTop(int top)
{
    m_top = top;
    m_topSet = true;
    markChanged();
    emit topChanged(top);
}

void IntValidator::setStep(int step)
{
    m_step = step;
    markChanged();
    emit stepChanged(step);
}

} // namespace Tavrin::Shared
