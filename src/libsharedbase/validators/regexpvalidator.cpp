/*
 * Matches a text as a whole against one expression. setPattern keeps the pattern as given for the
 * hint, derives the working pattern from it, which for a numerical mask is a rewritten form, and
 * sets up the expression; validate then only applies it.
 */
#include "libsharedbase/validators/regexpvalidator.h"

#include "liblogging/clogger.h"

namespace Tavrin::Shared {

RegExpValidator::RegExpValidator(bool numericalMask, QObject *parent)
    : Validator(parent),
      // Until a pattern is set only the empty text matches as a whole, as for an empty pattern.
      m_regularExpression(QRegularExpression::anchoredPattern(QString())),
      m_numericalMask(numericalMask)
{ }

QValidator::State RegExpValidator::validate(QString &text, int &) const
{
    // Validity is tested first because matching with an invalid expression makes Qt print a
    // warning.
    if (m_regularExpression.isValid() && m_regularExpression.match(text).hasMatch())
        return QValidator::Acceptable;
    logRejected("RegExpValidator", text);
    return QValidator::Invalid;
}

void RegExpValidator::updateHint()
{
    setHint(QStringLiteral("Expression have to match pattern: %1\n").arg(m_pattern));
}

// Turns each run of zeros into a counted digit group: "000.00" becomes "^[0-9]{3}\.[0-9]{2}$". An
// empty mask gives "^$", which matches empty text only.
QString RegExpValidator::maskToPattern(const QString &mask)
{
    QString result = QStringLiteral("^");
    int zeros = 0;
    auto endRun = [&] {
        if (zeros > 0)
            result += QStringLiteral("[0-9]{%1}").arg(zeros);
        zeros = 0;
    };
    for (const char c : mask.toLatin1()) {
        if (c == '0') {
            ++zeros;
        } else if (c == '.') {
            endRun();
            result += QStringLiteral("\\.");
        } else {
            endRun();
            result += QLatin1Char(c);
        }
    }
    // A mask may end in zeros, whose run is still open here.
    endRun();
    return result + QLatin1Char('$');
}

void RegExpValidator::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    m_workingPattern = m_numericalMask ? maskToPattern(pattern) : pattern;
    // The limit counts the working pattern, so a mask of 600 zeros fits: it becomes the 12
    // characters "^[0-9]{600}$".
    if (m_workingPattern.size() > MaximumPatternLength) {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Warning, QStringLiteral("RegExpValidator"),
                QStringLiteral("Pattern too long, nothing will match: ") + pattern.left(80));
        // An invalid expression: every text is rejected.
        m_regularExpression = QRegularExpression(QStringLiteral("("));
    } else {
        m_regularExpression =
                QRegularExpression(QRegularExpression::anchoredPattern(m_workingPattern));
    }
    markChanged();
    emit patternChanged();
}

} // namespace Tavrin::Shared
