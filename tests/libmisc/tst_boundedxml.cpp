/*
 * Feeds hand-made XML from memory, files and pipes to BoundedXmlReader and checks what it accepts,
 * what it refuses and where it reports the refusal. Tests that need their own bounds set them in
 * XmlLimits and hand them to the reader's constructor, then call setDevice and pull tokens, text
 * or a whole QDomDocument. The last tests cover TokenTable, which maps element names to numbers,
 * and XmlRowTable, which uses that lookup to store a row's child elements in a Shape. Data-driven
 * tests take their rows from the slot of the same name ending in _data.
 */
#include "libmisc/boundedxmlreader.h"
#include "libmisc/tokentable.h"
#include "libmisc/xmlrowtable.h"

#include "testsupport/addressspace.h"
#include "testsupport/sanitized.h"

#include <QBuffer>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Misc::BoundedXmlReader;
using Tavrin::Misc::TokenTable;
using Tavrin::Misc::XmlLimits;
using Tavrin::Misc::XmlRowTable;

namespace {

// Puts depth nested elements on a single line: one T and depth - 1 times u inside it, with an x in
// the innermost. nested(3) is a T holding a u holding a u holding x. T counts as the first level,
// so depth must be at least 1.
QByteArray nested(int depth)
{
    return QByteArray("<T>") + QByteArray("<u>").repeated(depth - 1) + "x"
           + QByteArray("</u>").repeated(depth - 1) + "</T>";
}

// Reads the document to its end; the error text, or empty when it read cleanly.
QString readAll(const QByteArray &data, const XmlLimits &limits = XmlLimits(),
                qint64 *line = nullptr, qint64 *column = nullptr)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader reader(limits);
    reader.setDevice(&buffer);
    // atEnd() also turns true after an error, so a refused document leaves the loop too and the
    // position read below is that of the refusal.
    while (!reader.atEnd())
        reader.readNext();
    if (line)
        *line = reader.lineNumber();
    if (column)
        *column = reader.columnNumber();
    return reader.hasError() ? reader.errorString() : QString();
}

// Numbering starts at 1 because the lookup answers 0 for a name that is not in the table.
enum ShapeToken { ShapeName = 1, ShapeSize, ShapeHidden, ShapeTag };

// Target record of the row walk. name and size are bound as data members and tag through setTag,
// so both ways of storing a field are covered. No member belongs to ShapeHidden: its token is
// known but has nowhere to go.
struct Shape
{
    QString name;
    int size = 0;
    QString tag;
    void setTag(const QString &value) { tag = value; }
};

// Turns an element name into its ShapeToken, or 0 when the table lacks it. The match is exact:
// SIZE gives 2, size gives 0. The static table is built on the first call and reused after that.
int shapeToken(const QStringRef &name)
{
    static const TokenTable table{
            {"NAME", ShapeName}, {"SIZE", ShapeSize}, {"HIDDEN", ShapeHidden}, {"TAG", ShapeTag}};
    return table.value(name);
}

QString asText(const QStringRef &text)
{
    return text.toString();
}

// toInt() gives 0 for text that is no number or does not fit an int, so such a field cannot be
// told from a real 0.
int asInteger(const QStringRef &text)
{
    return text.toInt();
}

} // namespace

class TestBoundedXml : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void oversizedFile();
    void sequentialDevice();
    void sequentialDeviceTakesWhatItHolds();
    void skipAndText();
    void documentLikeSetContent();
    void documentRefused();
    void documentNodeBound_data();
    void documentNodeBound();
    void documentKeepsBlankValues();
    void tokenTable();
    void rowWalk_data();
    void rowWalk();
};

void TestBoundedXml::refusals_data()
{
    // A plain string literal streamed into a row is stored as a QString, other values under their
    // own type. The byte and line columns therefore need the explicit QByteArray and qint64 to
    // match the types declared here.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("maximumDepth");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("line");

    const QByteArray lots = QByteArray("&a;").repeated(1000);
    QTest::newRow("entity declared and used")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE K [<!ENTITY a \"")
                       + QByteArray(4000, 'x') + "\">]>\n<K>" + lots + "</K>"
            << 256 << "The document type declares entities, which are not accepted." << qint64(2);
    QTest::newRow("entity declared, never used")
            << QByteArray("<!DOCTYPE K [\n<!ENTITY a \"x\">\n]><K/>") << 256
            << "The document type declares entities, which are not accepted." << qint64(3);
    QTest::newRow("nested entities") << QByteArray("<!DOCTYPE K [<!ENTITY a \"xx\"><!ENTITY b "
                                                   "\"&a;&a;\">]><K>&b;</K>")
                                     << 256
                                     << "The document type declares entities, which are not "
                                        "accepted."
                                     << qint64(1);
    QTest::newRow("parameter entity")
            << QByteArray("<!DOCTYPE K [<!ENTITY % p \"<!ENTITY a 'x'>\"> %p; ]><K>&a;</K>") << 256
            << "The document type declares entities, which are not accepted." << qint64(1);
    QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE K [<!ENTITY e SYSTEM \"/etc/passwd\">]><K>&e;</K>") << 256
            << "The document type declares entities, which are not accepted." << qint64(1);
    QTest::newRow("document type without entities")
            << QByteArray("<!DOCTYPE K><K>a</K>") << 256 << QString() << qint64(1);
    QTest::newRow("predefined entities and references")
            << QByteArray("<K>&amp;&lt;&#65;&#x42;</K>") << 256 << QString() << qint64(1);
    // The bound is inclusive: 8 levels pass under a bound of 8, and the ninth is refused.
    QTest::newRow("depth at the bound") << nested(8) << 8 << QString() << qint64(1);
    QTest::newRow("depth over the bound")
            << nested(9) << 8 << "Elements are nested deeper than 8 levels." << qint64(1);
    QTest::newRow("50000 levels") << nested(50000) << 256
                                  << "Elements are nested deeper than 256 levels." << qint64(1);
    QTest::newRow("default bound holds") << nested(256) << 256 << QString() << qint64(1);
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows, so the e would become part of the number. In UTF-8 the byte 0xdf opens a two-byte
    // sequence that e cannot continue; in the ISO-8859-1 row below, the same byte is a complete
    // character.
    QTest::newRow("Latin-1 byte in UTF-8")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<K>Stra\xdf"
                          "e</K>")
            << 256 << "Encountered incorrectly encoded content."
            << qint64(-1); // found while decoding ahead, before the line is counted
    QTest::newRow("Latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><K>Stra\xdf"
                          "e</K>")
            << 256 << QString() << qint64(1);
}

void TestBoundedXml::refusals()
{
    QFETCH(QByteArray, data);
    QFETCH(int, maximumDepth);
    QFETCH(QString, error);
    QFETCH(qint64, line);

    XmlLimits limits;
    limits.maximumDepth = maximumDepth;
    qint64 errorLine = 0;
    QCOMPARE(readAll(data, limits, &errorLine), error);
    // A line of -1 means the position is not checked. For documents that read cleanly the line
    // column is not compared at all.
    if (!error.isEmpty() && line >= 0)
        QCOMPARE(errorLine, line);
}

// Checks the byte bound on a file. The content is 3 + 2000 + 4 = 2007 bytes, one more than the
// first bound allows. The refusal is already there after setDevice, before a token is read, and a
// later readNext() returns Invalid.
void TestBoundedXml::oversizedFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<K>" + QByteArray(2000, 'x') + "</K>");
    // Closing flushes the buffered bytes, so the file has its full size when it is opened again
    // for reading.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));

    XmlLimits limits;
    limits.maximumBytes = 2006;
    BoundedXmlReader reader(limits);
    reader.setDevice(&file);
    QVERIFY(reader.hasError());
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.errorString(), QStringLiteral("The document is larger than 2006 bytes."));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);

    // One byte more is allowed: the same file reads.
    limits.maximumBytes = 2007;
    BoundedXmlReader wider(limits);
    // Back to the first byte, so the second reader gets the whole document wherever the first one
    // left the position.
    file.seek(0);
    wider.setDevice(&file);
    while (!wider.atEnd())
        wider.readNext();
    QVERIFY2(!wider.hasError(), qPrintable(wider.errorString()));
}

void TestBoundedXml::sequentialDevice()
{
    XmlLimits limits;
    limits.maximumBytes = 100;
    QProcess process;
    // The format pads 0 to 200 digits, which makes 3 + 200 + 4 = 207 bytes of output against a
    // bound of 100.
    process.start(QStringLiteral("printf"), {QStringLiteral("<K>%0200d</K>"), QStringLiteral("0")});
    // Once the process has ended, its whole output waits in the read buffer; a reader started
    // earlier might find only part of it.
    QVERIFY(process.waitForFinished());
    QVERIFY(process.isSequential());
    BoundedXmlReader reader(limits);
    reader.setDevice(&process);
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), QStringLiteral("The document is larger than 100 bytes."));

    QProcess small;
    small.start(QStringLiteral("printf"), {QStringLiteral("<K>ok</K>")});
    QVERIFY(small.waitForFinished());
    // The refused reader is used again: setDevice has to clear the old error, and the 9 new bytes
    // are judged on their own.
    reader.setDevice(&small);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.readElementText(), QStringLiteral("ok"));
    QVERIFY(!reader.hasError());
}

// A small document from a pipe, under the default bound of 64 MiB, in a process that may not
// grow by 8 MiB: the reader takes what the pipe holds, not its bound.
void TestBoundedXml::sequentialDeviceTakesWhatItHolds()
{
    if (TestSupport::kSanitized)
        QSKIP("The sanitizers' shadow memory needs more address space than the bound.");
    const auto work = [] {
        int ends[2];
        if (::pipe(ends) != 0 || ::write(ends[1], "<K>ok</K>", 9) != 9)
            return false;
        ::close(ends[1]);
        // With the write end closed, the input ends after 9 bytes instead of leaving the reader
        // waiting for more. AutoCloseHandle makes the QFile responsible for closing the read end.
        QFile pipe;
        if (!pipe.open(ends[0], QIODevice::ReadOnly, QFile::AutoCloseHandle)
            || !pipe.isSequential())
            return false;
        BoundedXmlReader reader;
        reader.setDevice(&pipe);
        return reader.readNextStartElement() && reader.readElementText() == QLatin1String("ok")
               && !reader.hasError();
    };
    // 8 << 20 is 8 MiB, an eighth of the default bound, so a reader that set aside the full bound
    // up front would fail here.
    QCOMPARE(TestSupport::runWithinAddressSpace(8 << 20, work), TestSupport::BoundedRun::Passed);
}

void TestBoundedXml::skipAndText()
{
    QBuffer buffer;
    buffer.setData("<K><a><b><c/></b>t</a><d>x<!--c-->y&amp;</d><e>1<f/></e></K>");
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader reader;
    reader.setDevice(&buffer);
    QVERIFY(reader.readNextStartElement()); // K
    QVERIFY(reader.readNextStartElement()); // a
    QCOMPARE(reader.depth(), 2);
    // Passes over b, c and the text t and stops on the end tag of a. The depth is then back to 1,
    // and the next start element is the sibling d.
    reader.skipCurrentElement();
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("a"));
    QCOMPARE(reader.depth(), 1);
    QVERIFY(reader.readNextStartElement()); // d
    QCOMPARE(reader.readElementText(), QStringLiteral("xy&"));
    QVERIFY(reader.readNextStartElement()); // e
    // The text read before the child element is still returned. Only hasError() tells that the
    // value is incomplete, so a caller has to check it.
    QCOMPARE(reader.readElementText(), QStringLiteral("1"));
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), QStringLiteral("Expected character data."));
}

void TestBoundedXml::documentLikeSetContent()
{
    // The same tree QDomDocument builds itself, compared through its serialisation.
    const QByteArray data =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" a=\"1\">\n"
            "  <View Id=\"v\" xsi:type=\"x\">\n"
            "    <Caption><TextItem>Stra\xc3\x9f"
            "e &amp; Weg</TextItem></Caption>\n"
            "    <Empty/>   <p:Prefixed>t</p:Prefixed>\n"
            "    <Data><![CDATA[<raw>]]></Data>\n"
            "  </View>\n"
            "</Root>\n";
    // The false turns namespace processing off, so prefixed names stay whole. The document needs
    // that: its prefix p is bound to no namespace.
    QDomDocument expected;
    QVERIFY(expected.setContent(data, false));

    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader reader;
    reader.setDevice(&buffer);
    QDomDocument document;
    QVERIFY2(reader.readDocument(document), qPrintable(reader.errorString()));
    // All but the XML declaration, which only setContent keeps.
    QCOMPARE(document.toString(1), expected.toString(1).section('\n', 1));
    // Looks at one decoded value by itself, since two serialisations would also agree if both
    // trees held the same wrong text.
    QCOMPARE(document.elementsByTagName(QStringLiteral("TextItem")).item(0).toElement().text(),
             QStringLiteral("Stra\u00dfe & Weg"));
}

void TestBoundedXml::documentRefused()
{
    XmlLimits limits;
    limits.maximumDepth = 100;
    QBuffer buffer;
    buffer.setData(nested(101));
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader reader(limits);
    reader.setDevice(&buffer);
    QDomDocument document;
    // The document starts out filled, to show that a refusal leaves it empty instead of keeping
    // the former tree.
    document.setContent(QByteArray("<old/>"));
    QVERIFY(!reader.readDocument(document));
    QVERIFY(document.documentElement().isNull());
    QCOMPARE(reader.errorString(), QStringLiteral("Elements are nested deeper than 100 levels."));
    // The T start tag takes 3 columns and each u 3 more, so the refusal stands right behind the
    // 101st start tag, at column 303, before the text or an end tag is read.
    QCOMPARE(reader.columnNumber(), qint64(3 + 100 * 3));
}

// nodes is the exact number the tree needs. In the attributes row r, a, b, c and d make 5; in the
// texts row r, x, a and y make 4. The document node itself is not counted.
void TestBoundedXml::documentNodeBound_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("keepBlanks");
    QTest::addColumn<int>("nodes");
    QTest::newRow("elements") << QByteArray("<r><a/><a/></r>") << false << 3;
    QTest::newRow("attributes") << QByteArray("<r a='1' b='2'><c d=''/></r>") << false << 5;
    QTest::newRow("texts") << QByteArray("<r>x<a/>y</r>") << false << 4;
    QTest::newRow("comment and CDATA") << QByteArray("<r><!--c--><![CDATA[x]]></r>") << false << 3;
    QTest::newRow("kept blank value") << QByteArray("<r><a> </a></r>") << true << 3;
}

// The tree may hold exactly as many nodes as the bound; one more refuses the document.
void TestBoundedXml::documentNodeBound()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, keepBlanks);
    QFETCH(int, nodes);
    const auto read = [&](int maximumNodes, QDomDocument &document, QString &error) {
        XmlLimits limits;
        limits.maximumNodes = maximumNodes;
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        BoundedXmlReader reader(limits);
        reader.setDevice(&buffer);
        const bool read =
                reader.readDocument(document, keepBlanks ? BoundedXmlReader::KeepWhitespaceValues
                                                         : BoundedXmlReader::DropWhitespaceText);
        error = reader.errorString();
        return read;
    };
    QDomDocument document;
    QString error;
    QVERIFY2(read(nodes, document, error), qPrintable(error));
    QVERIFY(!document.documentElement().isNull());
    // The document still holds the tree of the first read, so this also shows that a refusal
    // clears it.
    QVERIFY(!read(nodes - 1, document, error));
    QVERIFY(document.documentElement().isNull());
    QCOMPARE(error,
             QStringLiteral("The document holds more than %1 elements, attributes, texts and "
                            "comments.")
                     .arg(nodes - 1));
}

void TestBoundedXml::documentKeepsBlankValues()
{
    const QByteArray data =
            "<r>\n  <a> </a>\n  <b>x<c/> </b><d>\t<!--n--> </d><e>1 &amp; 2</e>\n</r>";
    for (const bool keep : {false, true}) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        BoundedXmlReader reader;
        reader.setDevice(&buffer);
        QDomDocument document;
        QVERIFY(reader.readDocument(document, keep ? BoundedXmlReader::KeepWhitespaceValues
                                                   : BoundedXmlReader::DropWhitespaceText));
        const auto text = [&](const char *name) {
            return document.elementsByTagName(QLatin1String(name)).item(0).toElement().text();
        };
        QCOMPARE(text("a"), keep ? QStringLiteral(" ") : QString());
        // Blanks beside child elements or comments are layout, not a value.
        QCOMPARE(text("b"), QStringLiteral("x"));
        QCOMPARE(text("d"), QString());
        QCOMPARE(text("e"), QStringLiteral("1 & 2"));
        // The four children are a, b, d and e. The line breaks and indents between them make no
        // text nodes in either mode.
        QCOMPARE(document.documentElement().childNodes().size(), 4);
    }
}

void TestBoundedXml::tokenTable()
{
    QString name = QStringLiteral("xSIZEx");
    // The reference covers only SIZE inside the longer string, so the lookup must keep to its
    // length and not run on into the x behind it.
    QCOMPARE(shapeToken(name.midRef(1, 4)), int(ShapeSize));
    QCOMPARE(shapeToken(QStringRef()), 0);
    const QString unknown = QStringLiteral("size"); // case matters
    QCOMPARE(shapeToken(QStringRef(&unknown)), 0);
    const QString tag = QStringLiteral("TAG");
    QCOMPARE(shapeToken(QStringRef(&tag)), int(ShapeTag));
}

void TestBoundedXml::rowWalk_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("tag");

    QTest::newRow("fields") << QByteArray("<ROW><NAME>n</NAME><SIZE>12</SIZE><TAG>t</TAG></ROW>")
                            << true << "n" << 12 << "t";
    // HIDDEN has a token but no entry in the field table, and X has no token. Both are passed over
    // and the walk goes on to SIZE.
    QTest::newRow("unknown and unstored fields")
            << QByteArray("<ROW><HIDDEN>h</HIDDEN><X>x</X><SIZE>3</SIZE></ROW>") << true << "" << 3
            << "";
    QTest::newRow("text after a comment is dropped")
            << QByteArray("<ROW><NAME>a<!--c-->b</NAME></ROW>") << true << "a" << 0 << "";
    QTest::newRow("comment before the text")
            << QByteArray("<ROW><NAME><!--c-->b</NAME></ROW>") << true << "b" << 0 << "";
    QTest::newRow("nested element is no field")
            << QByteArray("<ROW><NAME><X>inner</X>outer</NAME></ROW>") << true << "" << 0 << "";
    // The row's own element is called NAME here, yet only its children are looked up as fields.
    QTest::newRow("row name is no field")
            << QByteArray("<NAME>text<SIZE>4</SIZE></NAME>") << true << "" << 4 << "";
    QTest::newRow("later field wins")
            << QByteArray("<ROW><SIZE>1</SIZE><SIZE>2</SIZE></ROW>") << true << "" << 2 << "";
    // What was stored before the break stays; the caller drops the record.
    QTest::newRow("broken row") << QByteArray("<ROW><NAME>n</NAME><SIZE>5</ROW>") << false << "n"
                                << 5 << "";
    // K, ROW, NAME and a use up the 4 levels that rowWalk() allows; b is the fifth.
    QTest::newRow("too deep") << QByteArray("<ROW><NAME><a><b>x</b></a></NAME></ROW>") << false
                              << "" << 0 << "";
}

void TestBoundedXml::rowWalk()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, complete);

    using Fields = XmlRowTable<Shape>;
    // Binds a token to a member and the converter for its text. A setter such as setTag receives
    // the converted value as its argument.
    static const Fields fields(shapeToken, {{ShapeName, Fields::field<&Shape::name, asText>},
                                            {ShapeSize, Fields::field<&Shape::size, asInteger>},
                                            {ShapeTag, Fields::field<&Shape::setTag, asText>}});
    XmlLimits limits;
    limits.maximumDepth = 4;
    QBuffer buffer;
    buffer.setData("<K>" + row + "<NEXT/></K>");
    buffer.open(QIODevice::ReadOnly);
    BoundedXmlReader reader(limits);
    reader.setDevice(&buffer);
    // The first call lands on K, the second on the row: read() expects the reader to stand on the
    // row's start tag.
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    Shape shape;
    QCOMPARE(fields.read(reader, shape), complete);
    QTEST(shape.name, "name");
    QTEST(shape.size, "size");
    QTEST(shape.tag, "tag");
    if (complete) {
        // The walk ends on the row's end tag: the next row is next.
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name(), QLatin1String("NEXT"));
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it to be compiled with the full definition in view.
QTEST_GUILESS_MAIN(TestBoundedXml)
#include "tst_boundedxml.moc"
