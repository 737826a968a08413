#include "libcloudclient/cxmlreplyreader.h"

#include <QXmlStreamReader>

namespace Tavrin::Web {

void CXmlReplyReader::read(const QString &text, const QSet<QString> &names,
                           const ElementHandler &onElement, const EndHandler &onEnd)
{
    if (text.size() > MaximumTextLength)
        return;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            if (names.contains(name)) {
                const QString value =
                        reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (reader.hasError())
                    return;
                onElement(name, value);
            } else if (++depth > MaximumDepth) {
                return;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (onEnd)
                onEnd(reader.name().toString());
            break;
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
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
