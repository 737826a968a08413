/*
 * Reads XML step by step under bounds on size, nesting, entity declarations and tree nodes.
 * setDevice resets the reader and checks the size; each later step goes through readNext, which
 * counts open elements and turns a broken bound into an ordinary read error. The base class
 * methods are not virtual and would bypass these checks, so the element helpers are written anew
 * on top of readNext. readDocument builds its DOM tree with the same step.
 */
#include "libmisc/boundedxmlreader.h"
#include "libmisc/boundedread.h"

#include <QDomDocument>

namespace Tavrin::Misc {

BoundedXmlReader::BoundedXmlReader() : BoundedXmlReader(XmlLimits()) { }

BoundedXmlReader::BoundedXmlReader(const XmlLimits &limits) : m_limits(limits) { }

BoundedXmlReader::~BoundedXmlReader() = default;

void BoundedXmlReader::setDevice(QIODevice *device)
{
    clear();
    if (!device) {
        QXmlStreamReader::setDevice(nullptr);
        return;
    }
    qint64 size = -1;
    if (device->isSequential()) {
        // A sequential device cannot tell its full length, so its data is fetched first. With a
        // bound of 100 and 500 bytes waiting, readBounded returns 101, which trips the size check
        // below.
        m_buffer.setData(readBounded(*device, m_limits.maximumBytes));
        m_buffer.open(QIODevice::ReadOnly);
        size = m_buffer.size();
        device = &m_buffer;
    } else {
        // What is left to read counts: a 300-byte file at position 100 gives 200.
        size = device->size() - device->pos();
    }
    QXmlStreamReader::setDevice(device);
    // Raised after the base setDevice, which resets the reader and would wipe an earlier error.
    if (size > m_limits.maximumBytes)
        raiseError(
                QStringLiteral("The document is larger than %1 bytes.").arg(m_limits.maximumBytes));
}

void BoundedXmlReader::clear()
{
    QXmlStreamReader::clear();
    // setData() has no effect on an open QBuffer, so it is closed first.
    m_buffer.close();
    m_buffer.setData(QByteArray());
    m_depth = 0;
}

QXmlStreamReader::TokenType BoundedXmlReader::readNext()
{
    switch (QXmlStreamReader::readNext()) {
    case StartElement:
        // Counted before the comparison: with a bound of 2, the third nested start tag is refused.
        if (++m_depth > m_limits.maximumDepth)
            raiseError(QStringLiteral("Elements are nested deeper than %1 levels.")
                               .arg(m_limits.maximumDepth));
        break;
    case EndElement:
        // At an end tag depth() already leaves out the closed element; walkXmlRow relies on this
        // to find the end of its row.
        --m_depth;
        break;
    case DTD:
        // Entity references stand after the document type, so refusing it here means no entity
        // is ever expanded. No file of this system's formats declares one.
        if (!entityDeclarations().isEmpty())
            raiseError(QStringLiteral("The document type declares entities, which are not "
                                      "accepted."));
        break;
    default:
        break;
    }
    // Asked again because raiseError() turns the token into Invalid, which is how the loops below
    // notice a refusal.
    return tokenType();
}

bool BoundedXmlReader::readNextStartElement()
{
    while (readNext() != Invalid) {
        if (isEndElement())
            return false;
        if (isStartElement())
            return true;
    }
    return false;
}

void BoundedXmlReader::skipCurrentElement()
{
    // Counts the element the reader stands on. For an element a with one empty child b it runs 1,
    // 2, 1, 0, and the reader stops on the end tag of a.
    int open = 1;
    while (open > 0 && readNext() != Invalid) {
        if (isEndElement())
            --open;
        else if (isStartElement())
            ++open;
    }
}

QString BoundedXmlReader::readElementText()
{
    if (!isStartElement())
        return QString();
    QString result;
    for (;;) {
        switch (readNext()) {
        case Characters:
        case EntityReference:
            result.append(text());
            break;
        case EndElement:
            return result;
        case ProcessingInstruction:
        case Comment:
            break;
        default:
            // Keeps an error readNext has already raised, whose message raiseError() would
            // replace. The text gathered so far is returned, so callers tell a failure by
            // hasError().
            if (!hasError())
                raiseError(QStringLiteral("Expected character data."));
            return result;
        }
    }
}

bool BoundedXmlReader::readDocument(QDomDocument &document, WhitespaceText whitespace)
{
    // A default-constructed document is null and cannot create nodes; this one can.
    document = QDomDocument(QDomDocumentType());
    setNamespaceProcessing(false);
    QDomNode parent = document;
    // Blanks of the open element, held until it turns out to have no child.
    QString blanks;
    int nodes = 0;
    const auto counted = [this, &nodes](int added) {
        nodes += added;
        if (nodes <= m_limits.maximumNodes)
            return true;
        raiseError(QStringLiteral("The document holds more than %1 elements, attributes, texts "
                                  "and comments.")
                           .arg(m_limits.maximumNodes));
        return false;
    };
    while (!atEnd() && !hasError()) {
        const TokenType token = readNext();
        // Held blanks are settled before the switch, while parent is still the element they stand
        // in. Blanks alone between a start and an end tag become a text node; blanks before a
        // child element are dropped.
        if (token != Characters || isCDATA() || !isWhitespace()) {
            // Blanks before more text of the same element belong to it.
            const bool moreText = token == Characters && !isCDATA();
            if (!blanks.isEmpty() && (moreText || (token == EndElement && !parent.hasChildNodes()))
                && counted(1))
                parent.appendChild(document.createTextNode(blanks));
            blanks.clear();
        }
        switch (token) {
        case StartElement: {
            const QXmlStreamAttributes attributes = this->attributes();
            // An element with three attributes counts as four nodes. Going over the bound raises
            // an error, which ends the loop.
            if (!counted(1 + attributes.size()))
                break;
            QDomElement element = document.createElement(qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            parent = parent.appendChild(element);
            break;
        }
        case EndElement:
            parent = parent.parentNode();
            break;
        case Characters:
            if (isCDATA() && counted(1))
                parent.appendChild(document.createCDATASection(text().toString()));
            else if (!isCDATA() && !isWhitespace() && counted(1))
                parent.appendChild(document.createTextNode(text().toString()));
            else if (!isCDATA() && isWhitespace() && whitespace == KeepWhitespaceValues
                     && parent.isElement())
                blanks += text();
            break;
        case Comment:
            if (counted(1))
                parent.appendChild(document.createComment(text().toString()));
            break;
        default:
            break;
        }
    }
    if (hasError()) {
        document = QDomDocument();
        return false;
    }
    return true;
}

} // namespace Tavrin::Misc
