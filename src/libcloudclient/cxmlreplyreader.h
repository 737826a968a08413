#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QSet>
#include <QString>

#include <functional>

namespace Tavrin::Web {

// The one place where reply bodies of the cloud service are read as XML, through the system's
// bounded reader (size and depth bounds, no entity declarations). A malformed or refused
// document ends the walk; what was read until then stays, and read() tells the caller, which
// decides whether a partial reading may be used.
class LIBCLOUDCLIENT_EXPORT CXmlReplyReader
{
public:
    static constexpr int MaximumTextLength = 64 * 1024 * 1024;
    static constexpr int MaximumDepth = 64;

    using ElementHandler = std::function<void(const QString &name, const QString &text)>;
    using EndHandler = std::function<void(const QString &name)>;

    CXmlReplyReader() = delete;

    // Calls onElement with the text of every element whose local name is in names (such an
    // element must not hold child elements), and onEnd at every other end element. False when
    // the document is not whole and well-formed.
    static bool read(const QString &text, const QSet<QString> &names,
                     const ElementHandler &onElement, const EndHandler &onEnd = {});

    // Hands the text of each element of that name to store, the last one winning.
    static void readElement(const QString &text, const QString &name,
                            const std::function<void(const QString &)> &store);

    // Decimal text as a number; 0 when it is not one or does not fit.
    static qint64 toInt64(const QString &text);
    static int toInt(const QString &text);
};

} // namespace Tavrin::Web
