// The bounded XML reader itself, against Qt's own stream reader: what it accepts Qt accepts
// too, with the same elements, and its DOM tree holds what the stream holds.
#include "libmisc/boundedxmlreader.h"

#include "../fuzzsupport.h"

#include <QBuffer>
#include <QDomDocument>
#include <QXmlStreamReader>

CORVANE_FUZZ_INITIALIZE

namespace {

int elementsIn(const QDomNode &node)
{
    int count = node.isElement() ? 1 : 0;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        count += elementsIn(child);
    return count;
}

} // namespace

using Tavrin::Misc::BoundedXmlReader;
using Tavrin::Misc::XmlLimits;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    XmlLimits limits;
    limits.maximumDepth = 64;
    limits.maximumNodes = 20000;

    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader bounded(limits);
    bounded.setDevice(&buffer);
    // As the tree reads: no namespace processing.
    bounded.setNamespaceProcessing(false);
    int boundedElements = 0;
    while (!bounded.atEnd())
        if (bounded.readNext() == QXmlStreamReader::StartElement)
            ++boundedElements;

    QXmlStreamReader qt(input);
    qt.setNamespaceProcessing(false);
    int qtElements = 0;
    while (!qt.atEnd())
        if (qt.readNext() == QXmlStreamReader::StartElement)
            ++qtElements;
    if (!bounded.hasError() && (qt.hasError() || qtElements != boundedElements))
        std::abort();

    buffer.seek(0);
    BoundedXmlReader tree(limits);
    tree.setDevice(&buffer);
    QDomDocument document;
    const bool read = tree.readDocument(document, size % 2 ? BoundedXmlReader::KeepWhitespaceValues
                                                           : BoundedXmlReader::DropWhitespaceText);
    // A tree when read, none after a refusal.
    if (read == document.documentElement().isNull())
        std::abort();
    if (read && bounded.hasError())
        std::abort();
    if (read && elementsIn(document) != boundedElements)
        std::abort();
    return 0;
}
