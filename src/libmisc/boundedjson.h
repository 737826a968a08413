#pragma once

#include "libmisc/libmisc_export.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

class QJsonValue;

namespace Tavrin::Misc {

// What a bounded JSON read accepts: far more than any reply or file of the system holds.
struct JsonLimits
{
    static constexpr qint64 DefaultMaximumBytes = 16 * 1024 * 1024;
    static constexpr int DefaultMaximumDepth = 64;

    qint64 maximumBytes = DefaultMaximumBytes;
    int maximumDepth = DefaultMaximumDepth;
};

// The one way this system reads JSON that comes from outside (service replies, files on USB
// drives). A text over the byte bound or nested deeper than the depth bound is refused before
// Qt's parser sees it; numbers are narrowed only through the checked helpers.
class LIBMISC_EXPORT BoundedJson
{
public:
    BoundedJson() = delete;

    // The parsed document, or a null document and the reason in errorString.
    static QJsonDocument parse(const QByteArray &text, QString *errorString = nullptr,
                               const JsonLimits &limits = {});
    // A whole number that fits an int, given as a JSON number or as its decimal text.
    static std::optional<int> toInt(const QJsonValue &value);
};

} // namespace Tavrin::Misc
