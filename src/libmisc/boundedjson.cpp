/*
 * Parses JSON only after checking its size and nesting against the caller's limits, and converts
 * JSON values to int without loss. parse() runs the cheap checks first, so the Qt parser sees only
 * text within both limits.
 */
#include "libmisc/boundedjson.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace Tavrin::Misc {

namespace {

// The deepest nesting of arrays and objects, brackets inside strings left out.
int jsonNestingDepth(const QByteArray &text, int stopAbove)
{
    // A bracket count, not a validation: mismatched or stray closing brackets are left for the
    // parser to refuse.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and a bracket behind it is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level too many settles the answer, so the rest need not be scanned.
            if (deepest > stopAbove)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

// On failure returns a null document and puts the reason in errorString, which may be null. Limits
// are inclusive: with a maximumDepth of 2, "[[1]]" passes and "[[[1]]]" is refused.
QJsonDocument BoundedJson::parse(const QByteArray &text, QString *errorString,
                                 const JsonLimits &limits)
{
    auto refuse = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return QJsonDocument();
    };
    if (text.size() > limits.maximumBytes)
        return refuse(QStringLiteral("JSON text larger than %1 bytes").arg(limits.maximumBytes));
    if (jsonNestingDepth(text, limits.maximumDepth) > limits.maximumDepth)
        return refuse(QStringLiteral("JSON nested deeper than %1 levels").arg(limits.maximumDepth));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    // Clears any message left from an earlier call, so an empty text means success.
    if (errorString)
        errorString->clear();
    return document;
}

// Accepts whole numbers and strings holding one: 3.0 and "3" give 3, while 3.5 and "3.5" give
// nothing, as do booleans, null, arrays and objects.
std::optional<int> BoundedJson::toInt(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().toInt(&ok);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range must be checked before the cast, because converting a double outside int's range
    // is undefined. Both limits are exact as doubles, so 2147483647 passes and 2147483648 does
    // not.
    if (!std::isfinite(number) || std::trunc(number) != number
        || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(number);
}

} // namespace Tavrin::Misc
