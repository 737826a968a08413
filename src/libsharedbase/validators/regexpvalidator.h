#pragma once

#include "libsharedbase/validators/validator.h"

#include <QRegularExpression>

namespace Tavrin::Shared {

// A text matched as a whole by a regular expression, or by a numerical mask such as
// "000.00" (each "0" a digit, "." a literal point).
class LIBSHAREDBASE_EXPORT RegExpValidator : public Validator
{
    Q_OBJECT
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)

public:
    // Patterns come from catalog files; longer ones match nothing rather than being
    // compiled on the GUI thread.
    static constexpr int MaximumPatternLength = 512;

    explicit RegExpValidator(bool numericalMask = false, QObject *parent = nullptr);

    QValidator::State validate(QString &text, int &position) const override;
    void updateHint() override;

    // The working pattern: for a numerical mask the rewritten, anchored one.
    QString pattern() const { return m_workingPattern; }
    void setPattern(const QString &pattern);

    static QString maskToPattern(const QString &mask);

signals:
    void patternChanged();

private:
    QString m_pattern;
    QString m_workingPattern;
    // Not the obsolete QRegExp, which keeps each match's state in the expression itself; the
    // anchored pattern matches the whole text as its exact match did.
    QRegularExpression m_regularExpression;
    bool m_numericalMask;
};

} // namespace Tavrin::Shared
