/*
 * Checks a typed number in stages: decimal mark, parsing, bounds and step grid. The setters store
 * a limit before calling markChanged and emitting their signal, and the flags they set decide
 * which bounds the hint mentions.
 */
#include "libsharedbase/validators/doublevalidator.h"

#include "libsharedbase/locale/clocalesupport.h"

#include <cmath>

namespace Tavrin::Shared {

DoubleValidator::DoubleValidator(QObject *parent) : Validator(parent) { }

QValidator::State DoubleValidator::validate(QString &text, int &) const
{
    // Empty input is unfinished rather than wrong, and is not logged.
    if (text.isEmpty())
        return QValidator::Intermediate;
    const QChar decimalPoint = CLocaleSupport::getCurrentLocale().decimalPoint();
    // Rewrites the caller's text in place. Grouping marks become decimal marks too, so "1,234.5"
    // ends up with two of them and fails to parse.
    text.replace(QLatin1Char('.'), decimalPoint);
    text.replace(QLatin1Char(','), decimalPoint);
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    // "nan" parses, and compares false with both bounds.
    if (!ok || !std::isfinite(value)) {
        logRejected("DoubleValidator", text);
        return QValidator::Invalid;
    }
    // Both bounds are inclusive. With a bottom of 10, typing "1" is already Invalid.
    if (value > m_top || value < m_bottom)
        return QValidator::Invalid;
    // A step of practically zero means no grid, and leaving here also avoids dividing by it.
    if (std::abs(m_step) <= 1e-12)
        return QValidator::Acceptable;
    // Without a bottom the grid starts at zero.
    const double origin = m_bottomSet ? m_bottom : 0.0;
    // With bottom 0.5 and step 0.25, 1.25 gives 3 and is accepted, while 1.3 gives 3.2 and is
    // rejected.
    const double quotient = (value - origin) / m_step;
    const double nearest = std::round(quotient);
    // Absorbs rounding: 0.3 / 0.1 falls just below 3 in binary, well within the tolerance of 3e-9.
    // The 1e-9 floor covers a nearest value of 0.
    const double tolerance = std::max(std::abs(nearest) * 1e-9, 1e-9);
    return std::abs(quotient - nearest) <= tolerance ? QValidator::Acceptable : QValidator::Invalid;
}

void DoubleValidator::updateHint()
{
    QString hint;
    if (m_bottomSet)
        hint += QStringLiteral("Minimum value larger or equal %1\n").arg(m_bottom);
    if (m_topSet)
        hint += QStringLiteral("Maximum value smaller or equal %1\n").arg(m_top);
    if (m_step != 0.0)
        hint += QStringLiteral("Value quantized with step size %1\n").arg(m_step);
    setHint(hint);
}

void DoubleValidator::setRange(double bottom, double top)
{
    // Both signals are emitted, and listeners to bottomChanged still see the old top.
    setBottom(bottom);
    setTop(top);
}

void DoubleValidator::setBottom(double bottom)
{
    m_bottom = bottom;
    // Also moves the origin of the step grid from zero to this bottom.
    m_bottomSet = true;
    markChanged();
    emit bottomChanged(bottom);
}

void DoubleValidator::setTop(double top)
{
    m_top = top;
    m_topSet = true;
    markChanged();
    emit topChanged(top);
}

void DoubleValidator::setStep(double step)
{
    m_step = step;
    markChanged();
    emit stepChanged(step);
}

} // namespace Tavrin::Shared
