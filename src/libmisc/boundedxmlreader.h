#pragma once

#include "libmisc/libmisc_export.h"

#include <QBuffer>
#include <QXmlStreamReader>

class QDomDocument;

namespace Tavrin::Misc {

// What a bounded read accepts. The defaults hold every valid file of the system's XML formats
// with a wide margin.
struct XmlLimits
{
    static constexpr qint64 DefaultMaximumBytes = 64 * 1024 * 1024;
    static constexpr int DefaultMaximumDepth = 256;
    // A DOM node costs some 200 bytes, many times its text: the byte bound alone lets a file of
    // empty elements cost gigabytes. Half a million nodes stay near 100 MB; the largest files
    // of the system's formats hold a few thousand.
    static constexpr int DefaultMaximumNodes = 500000;

    qint64 maximumBytes = DefaultMaximumBytes;
    int maximumDepth = DefaultMaximumDepth;
    // Nodes a DOM tree of readDocument may hold: elements, attributes, texts and comments.
    int maximumNodes = DefaultMaximumNodes;
};

// The one way this system reads XML that comes from outside (USB sticks, the cloud, files that
// operators edit). It is a QXmlStreamReader whose every step is checked: a document larger than
// the byte bound, a document type that declares entities (nothing else could expand a small file
// into a huge one) and elements nested deeper than the depth bound are refused; readDocument
// also refuses a tree of more nodes than its bound. A refusal is an
// ordinary read error: hasError, errorString, lineNumber and columnNumber report it like a
// malformed document, so each reader logs it with its usual message. Bytes that do not match the
// declared encoding are refused by the stream reader itself. Only the checked operations are
// reachable; the underlying reader is never handed out. One reader serves one thread at a time.
class LIBMISC_EXPORT BoundedXmlReader : private QXmlStreamReader
{
public:
    BoundedXmlReader();
    explicit BoundedXmlReader(const XmlLimits &limits);
    ~BoundedXmlReader();
    BoundedXmlReader(const BoundedXmlReader &) = delete;
    BoundedXmlReader &operator=(const BoundedXmlReader &) = delete;

    // Starts a new read of the device. A device over the byte bound fails at once; a sequential
    // device is read up to the bound first.
    void setDevice(QIODevice *device);
    void clear();

    TokenType readNext();
    bool readNextStartElement();
    void skipCurrentElement();
    // The text of the current element; a child element is an error, as for the stream reader.
    QString readElementText();
    // What becomes of text that is only blanks, tabs and line ends.
    enum WhitespaceText {
        // Left out everywhere, as QDomDocument::setContent does.
        DropWhitespaceText,
        // Kept as the whole text of an element without child elements ("<a> </a>"), so that a
        // value written as blanks reads back as written; dropped between elements.
        KeepWhitespaceValues
    };

    // Reads the whole document into a DOM tree without namespace processing. False on any read
    // error; the document is then empty.
    bool readDocument(QDomDocument &document, WhitespaceText whitespace = DropWhitespaceText);

    // Elements open around the current token.
    int depth() const { return m_depth; }
    const XmlLimits &limits() const { return m_limits; }

    using QXmlStreamReader::atEnd;
    using QXmlStreamReader::attributes;
    using QXmlStreamReader::characterOffset;
    using QXmlStreamReader::columnNumber;
    using QXmlStreamReader::device;
    using QXmlStreamReader::error;
    using QXmlStreamReader::errorString;
    using QXmlStreamReader::hasError;
    using QXmlStreamReader::isCDATA;
    using QXmlStreamReader::isCharacters;
    using QXmlStreamReader::isComment;
    using QXmlStreamReader::isEndDocument;
    using QXmlStreamReader::isEndElement;
    using QXmlStreamReader::isStartDocument;
    using QXmlStreamReader::isStartElement;
    using QXmlStreamReader::isWhitespace;
    using QXmlStreamReader::lineNumber;
    using QXmlStreamReader::name;
    using QXmlStreamReader::namespaceProcessing;
    using QXmlStreamReader::qualifiedName;
    using QXmlStreamReader::raiseError;
    using QXmlStreamReader::setNamespaceProcessing;
    using QXmlStreamReader::text;
    using QXmlStreamReader::tokenString;
    using QXmlStreamReader::tokenType;
    using QXmlStreamReader::TokenType;

private:
    XmlLimits m_limits;
    int m_depth = 0;
    QBuffer m_buffer; // holds what a sequential device delivered
};

} // namespace Tavrin::Misc
