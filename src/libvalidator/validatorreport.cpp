/*
 * Turns the results of one run into a fixed-width text log. generateReport joins the header, the
 * failures per inspection with their summary, and the check list by rule, or returns the error
 * text alone. The failure section groups the results by key first and then walks the inspections
 * and their observations. Small helpers pad the columns with blanks and never cut a text.
 * removeLineWithDate searches for wording that generateReportHeader writes, so the two must change
 * together.
 */
#include "libvalidator/rule.h"
#include "libvalidator/validationresults.h"
#include "libvalidator/validatorrunner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMap>

namespace Tavrin::Validator {

namespace {

constexpr int LINE_WIDTH = 90;

// Callers pass width differences that can be negative; those give an empty text, so an overlong
// entry widens its line instead of failing.
QString blanks(int count)
{
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

QString ruleLine()
{
    return QString(LINE_WIDTH, QChar(0x2500)) + QLatin1Char('\n');
}

QString line(const QString &text)
{
    return text + QLatin1Char('\n');
}

// Pushes the right text to the line's end: a 17 character date and a 27 character total get 46
// blanks between them. If both fill the width, they touch without a gap.
QString leftRight(const QString &left, const QString &right)
{
    return left + blanks(LINE_WIDTH - left.size() - right.size()) + right;
}

// Ids start at column 17 whatever the label: "ENABLED  Error" has 14 characters and gets 3 blanks,
// "ENABLED  Warning" has 16 and gets 1.
QString checkListLine(const QString &label, qint32 id, const QString &failText,
                      const QString &count)
{
    const QString left = label + blanks(17 - label.size()) + QString::number(id)
                         + QStringLiteral(" : ") + failText;
    return leftRight(left, count);
}

// The results grouped once, so that the log of a large project does not search every list for
// every inspection.
struct Grouped
{
    // Stores pointers into the results, not copies, so the results must outlive this object and
    // stay unchanged meanwhile.
    explicit Grouped(const ValidationResults &results)
    {
        for (const Rules &rule : results.m_rules) {
            // The first entry of a repeated id is kept.
            if (!rules.contains(rule.id))
                rules.insert(rule.id, &rule);
        }
        for (const Failures &failure : results.m_failures) {
            failuresByMain[failure.mainKey].append(&failure);
            // Failures of an inspection itself have a null subKey and gather under the null key
            // here.
            failuresBySub[failure.subKey].append(&failure);
        }
        for (const SubObjects &object : results.m_subObjects)
            subObjectsByMain[object.mainKey].append(&object);
    }

    QHash<qint32, const Rules *> rules;
    QHash<QUuid, QList<const Failures *>> failuresByMain;
    QHash<QUuid, QList<const Failures *>> failuresBySub;
    QHash<QUuid, QList<const SubObjects *>> subObjectsByMain;
};

} // namespace

// Pads on the left only. A text of 27 characters gets 45 - 13 = 32 blanks; one wider than the line
// is returned as it is.
QString ValidatorRunner::setTextInMiddle(const QString &text)
{
    if (text.size() > LINE_WIDTH)
        return text;
    return blanks(LINE_WIDTH / 2 - text.size() / 2) + text;
}

// The indent is taken off the padding, so the fail text starts at column 40 on both levels: with a
// 20 character left part, level 1 uses 3 + 20 + 17. A null rule gives an empty text.
QString ValidatorRunner::formatBrokenRule(const Rules *rule, int level)
{
    if (!rule)
        return QString();
    const QString left = rule->description + QLatin1Char(':');
    const QString right =
            rule->failText + QStringLiteral(" (") + QString::number(rule->id) + QLatin1Char(')');
    return blanks(3 * level) + left + blanks(40 - 3 * level - left.size()) + right;
}

QString ValidatorRunner::removeLineWithDate(const QString &text)
{
    const int phrase = text.indexOf(QLatin1String("Total No. of Inspections "));
    if (phrase < 0)
        return text;
    const int before = text.lastIndexOf(QLatin1Char('\n'), phrase);
    const int after = text.indexOf(QLatin1Char('\n'), phrase);
    // Drops the line break before the line and keeps the one after it, so the neighbouring lines
    // stay separate.
    return text.left(before < 0 ? 0 : before) + (after < 0 ? QString() : text.mid(after));
}

QString ValidatorRunner::generateReport(const ValidationResults &results,
                                        const QList<QSharedPointer<Rule>> &rules, bool error) const
{
    // After an error the partial results are left out entirely, so an incomplete run cannot be
    // read as a finished log.
    if (error)
        return QString::fromUtf8(ERROR_TEXT);
    return generateReportHeader(results) + generateReportErrorSection(results)
           + generateReportFailureCheckList(results, rules);
}

QString ValidatorRunner::generateReportHeader(const ValidationResults &results) const
{
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
    return ruleLine() + line(QString())
           + line(setTextInMiddle(QStringLiteral("Tavrin ZD - Data Validation")))
           + line(setTextInMiddle(QStringLiteral("Version ")
                                  + QCoreApplication::applicationVersion()))
           + line(QString())
           + line(setTextInMiddle(QStringLiteral("VALIDATION LOG FOR '") + results.m_projectKey
                                  + QLatin1Char('\'')))
           + line(setTextInMiddle(QStringLiteral("Settings: ") + m_validationFileName))
           + line(QString()) + ruleLine()
           + line(leftRight(date, QStringLiteral("Total No. of Inspections ")
                                          + QString::number(results.m_mainObjects.size())))
           + ruleLine() + line(QString());
}

QString ValidatorRunner::generateReportErrorSection(const ValidationResults &results) const
{
    const Grouped grouped(results);
    int inspectionErrors = 0;
    // Every failure counts as an error at first, and each one whose rule is a warning is moved
    // over below. With 5 failures, 2 of them warnings, the summary shows 3 errors and 2 warnings.
    for (const MainObjects &object : results.m_mainObjects)
        inspectionErrors += object.failureCount;
    int inspectionWarnings = 0;
    int observationErrors = 0;
    int observationWarnings = 0;
    QString text;
    for (const MainObjects &object : results.m_mainObjects) {
        text += line(object.infoText + QStringLiteral(" (") + QString::number(object.failureCount)
                     + QStringLiteral(" failures):"));
        for (const Failures *failure : grouped.failuresByMain.value(object.key)) {
            const Rules *rule = grouped.rules.value(failure->ruleId);
            // Failures with a subKey belong to an observation and are printed under it further
            // down; without a known rule there is no text to print.
            if (!failure->subKey.isNull() || !rule)
                continue;
            text += line(formatBrokenRule(rule, 1));
            if (!rule->isError) {
                --inspectionErrors;
                ++inspectionWarnings;
            }
        }
        text += line(QString());
        const QList<const SubObjects *> subObjects = grouped.subObjectsByMain.value(object.key);
        if (subObjects.isEmpty())
            text += line(blanks(3) + QStringLiteral("No failures in Observations found"));
        for (const SubObjects *sub : subObjects) {
            observationErrors += sub->failureCount;
            text += line(blanks(3) + sub->infoText);
            for (const Failures *failure : grouped.failuresBySub.value(sub->key)) {
                const Rules *rule = grouped.rules.value(failure->ruleId);
                // An unknown rule leaves a blank line here, and its failure stays in the error
                // count.
                text += line(formatBrokenRule(rule, 2));
                if (rule && !rule->isError) {
                    --observationErrors;
                    ++observationWarnings;
                }
            }
        }
        text += line(QString());
    }
    text += ruleLine() + line(setTextInMiddle(QStringLiteral("S U M M A R Y"))) + ruleLine();
    const auto summary = [](const char *label, int count) {
        return line(QLatin1String(label) + blanks(3) + QString::number(count));
    };
    text += summary("Total errors   in inspections  :", inspectionErrors);
    text += summary("Total warnings in inspections  :", inspectionWarnings);
    text += summary("Total errors   in observations :", observationErrors);
    text += summary("Total warnings in observations :", observationWarnings);
    return text;
}

QString ValidatorRunner::generateReportFailureCheckList(
        const ValidationResults &results, const QList<QSharedPointer<Rule>> &rules) const
{
    // The map sorts the lines by rule id, whichever of the two loops adds them.
    QMap<qint32, QString> lines;
    for (const Rules &entry : results.m_rules) {
        const QString label = entry.isError ? QStringLiteral("ENABLED  Error")
                                            : QStringLiteral("ENABLED  Warning");
        lines.insert(entry.id, checkListLine(label, entry.id, entry.failText,
                                             QString::number(entry.failureCount)
                                                     + QStringLiteral(" failed")));
    }
    for (const QSharedPointer<Rule> &rule : rules) {
        // Rules already listed from the results keep their failure count; only the remaining ones
        // are added with "0 failed".
        if (lines.contains(rule->m_id))
            continue;
        const QString label =
                (rule->m_disabled ? QStringLiteral("DISABLED ") : QStringLiteral("ENABLED  "))
                + (rule->m_isError ? QStringLiteral("Error") : QStringLiteral("Warning"));
        lines.insert(rule->m_id, checkListLine(label, rule->m_id, rule->m_failText,
                                               QStringLiteral("0 failed")));
    }
    QString text =
            ruleLine() + line(setTextInMiddle(QStringLiteral("Failure check list"))) + ruleLine();
    for (const QString &entry : qAsConst(lines))
        text += line(entry);
    return text;
}

} // namespace Tavrin::Validator
