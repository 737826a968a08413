#include "libcloudclient/cxmlreplyreader.h"

#include "libmisc/boundedxmlreader.h"

#include <QBuffer>

namespace Tavrin::Web {

bool CXmlReplyReader::read(const QString &text, const QSet<QString> &names,
                           const ElementHandler &onElement, const EndHandler &onEnd)
{
    if (text.size() > MaximumTextLength)
        return false;
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Misc::XmlLimits limits;
    limits.maximumBytes = MaximumTextLength;
    limits.maximumDepth = MaximumDepth;
    Misc::BoundedXmlReader reader(limits);
    reader.setDevice(&buffer);
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (reader.hasError())
            return false;
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            if (names.contains(name)) {
                const QString value = reader.readElementText();
                if (reader.hasError())
                    return false;
                onElement(name, value);
            }
        } else if (token == QXmlStreamReader::EndElement && onEnd) {
            onEnd(reader.name().toString());
        }
    }
    return !reader.hasError();
}

void CXmlReplyReader::readElement(const QString &text, const QString &name,
                                  const std::function<void(const QString &)> &store)
{
    read(text, {name}, [&store](const QString &, const QString &value) { store(value); });
}

qint64 CXmlReplyReader::toInt64(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

int CXmlReplyReader::toInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace Tavrin::Web
