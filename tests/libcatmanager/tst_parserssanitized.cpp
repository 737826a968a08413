// Built with AddressSanitizer: the catalog and registry readers get broken, cut and scrambled
// input, and any out-of-bounds access or use after free ends the run.
#include "../libcatalog/catalogfixture.h"

#include "libcatalog/catalogtextscrambler.h"
#include "libcatalog/catalogxmlparser.h"
#include "libcatmanager/catalogjoiningreader.h"
#include "libcatmanager/ccatregistryreader.h"
#include "liblogging/clogger.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifndef __SANITIZE_ADDRESS__
#error "this test must be built with AddressSanitizer"
#endif

using namespace Tavrin::Catalogs;
using namespace Tavrin::CATManagement;

// Feeds the readers cut and randomly edited documents and checks what must hold whether or not a
// read succeeds. QtTest runs initTestCase() first, which fills the two documents the cut tests and
// two of the mutation tests start from. Each random test seeds its own generator, so a failing
// round comes back in the next run of the same build.
class TestParsersSanitized : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogCut();
    void catalogMutated();
    void registryCut();
    void registryMutated();
    void joiningMutated();
    void unscrambleAnything();

private:
    QString write(const QByteArray &content);
    static QByteArray mutate(QByteArray content, QRandomGenerator &random);

    QTemporaryDir m_dir;
    QByteArray m_catalog;
    QByteArray m_registry;
    int m_files = 0;
};

void TestParsersSanitized::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile catalog(CORVANE_SOURCE_DIR "/tests/libcatalog/fixtures/standard.xml");
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    m_catalog = scrambleMarkedTexts(QString::fromUtf8(catalog.readAll()));
    QVERIFY(!m_catalog.isEmpty());
    QFile registry(CORVANE_SOURCE_DIR "/tests/libcatmanager/fixtures/CatalogTemplateRegistry.xml");
    QVERIFY(registry.open(QIODevice::ReadOnly));
    m_registry = registry.readAll();
    // The readers' own logging is not under test here.
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
}

// Uses eight rotating names, input1 to input7 and then input0, so a returned path keeps its
// content until the eighth write after it. The QFile closes on return, which flushes the data
// before a reader opens the path.
QString TestParsersSanitized::write(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("input%1.xml").arg(++m_files % 8));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

// Works on its own copy, so the caller's document stays intact from round to round. Each of the
// one to six edits picks a position inside the content as it is by then.
QByteArray TestParsersSanitized::mutate(QByteArray content, QRandomGenerator &random)
{
    static const char pieces[][12] = {"<",   ">",  "</",   "&",        "&#0;",    "<![CDATA[",
                                      "]]>", "\0", "<!--", "\xff\xfe", "<KTCAT>", "<CATDIR>"};
    const int edits = 1 + random.bounded(6);
    // Removals can use up a short document before the edits are done, and an empty array has no
    // position left to pick.
    for (int i = 0; i < edits && !content.isEmpty(); ++i) {
        const int at = random.bounded(content.size());
        switch (random.bounded(4)) {
        case 0:
            content[at] = char(random.bounded(256));
            break;
        case 1:
            content.remove(at, random.bounded(64));
            break;
        case 2:
            content.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
            break;
        default:
            content.insert(at, content.mid(random.bounded(content.size()), random.bounded(200)));
            break;
        }
    }
    return content;
}

void TestParsersSanitized::catalogCut()
{
    // A cut up to this offset holds nothing of the last closing root tag, so the read must fail.
    // Longer cuts may end inside the tag or behind it, and their result is left open.
    const int end = m_catalog.lastIndexOf("</KTCAT>");
    QVERIFY(end > 0);
    for (int length = 0; length < m_catalog.size(); length += 5) {
        const QString path = write(m_catalog.left(length));
        CatalogXMLParser parser;
        CatalogXMLParser::ItemTable items;
        const bool ok = parser.readFile(path, items);
        if (length <= end)
            QVERIFY2(!ok, qPrintable(QString::number(length)));
        // Runs after failed reads as well: whatever is in the table by then must be a real item
        // with an id.
        for (const auto &item : qAsConst(items))
            QVERIFY(item && !item->id().isEmpty());
        CatalogXMLParser styleReader;
        const qint64 style = styleReader.readCatalogStyleFlag(path);
        // The number itself may be cut. So besides 0 and the full 2147483648 each shorter
        // beginning of its digits counts: a cut after 2147 gives 2147.
        QVERIFY(style == 0 || style == Q_INT64_C(2147483648) || style == 2 || style == 21
                || style == 214 || style == 2147 || style == 21474 || style == 214748
                || style == 2147483 || style == 21474836 || style == 214748364);
    }
    // The whole document has to pass, or the failures above would prove nothing about cutting.
    CatalogXMLParser parser;
    CatalogXMLParser::ItemTable items;
    QVERIFY(parser.readFile(write(m_catalog), items));
    QCOMPARE(items.size(), 9);
}

void TestParsersSanitized::catalogMutated()
{
    QRandomGenerator random(20261217);
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        const QString path = write(mutate(m_catalog, random));
        CatalogXMLParser parser;
        CatalogXMLParser::ItemTable items;
        if (parser.readFile(path, items))
            ++accepted;
        for (const auto &item : qAsConst(items))
            QVERIFY(item);
        CatalogXMLParser styleReader;
        styleReader.readCatalogStyleFlag(path);
    }
    QVERIFY(accepted < 600); // the mutations do break documents
}

void TestParsersSanitized::registryCut()
{
    const int end = m_registry.lastIndexOf("</NewDataSet>");
    QVERIFY(end > 0);
    for (int length = 0; length < m_registry.size(); length += 7) {
        const QString path = write(m_registry.left(length));
        CCATRegistryReader reader;
        CCatalogTemplateRegistry *raw = nullptr;
        const bool ok = reader.readRegistryFile(path, raw);
        // The reader hands out a registry even when it fails, and the caller owns it. It is
        // wrapped before the first check because a failing QVERIFY returns at once.
        const std::unique_ptr<CCatalogTemplateRegistry> registry(raw);
        QVERIFY(registry);
        if (length <= end) {
            QVERIFY2(!ok, qPrintable(QString::number(length)));
            QCOMPARE(registry->mappingCount(), 0);
        }
    }
}

void TestParsersSanitized::registryMutated()
{
    QRandomGenerator random(4711);
    CCATRegistryReader reader; // reused across reads, as a failed read leaves rows behind
    for (int round = 0; round < 300; ++round) {
        const QString path = write(mutate(m_registry, random));
        CCatalogTemplateRegistry *raw = nullptr;
        const bool ok = reader.readRegistryFile(path, raw);
        const std::unique_ptr<CCatalogTemplateRegistry> registry(raw);
        QVERIFY(registry);
        if (!ok)
            QCOMPARE(registry->mappingCount(), 0);
        // The ids of surviving mappings may be damaged. The lookups only have to cope with them,
        // so their results are dropped.
        for (int i = 0; i < registry->mappingCount(); ++i) {
            const auto *mapping = registry->mappingByIndex(i);
            registry->templatesForCatalog(mapping->catalogId());
            registry->defaultTemplateForCatalog(mapping->catalogId(), "CH_DEU");
        }
    }
}

void TestParsersSanitized::joiningMutated()
{
    const QByteArray joining = "<?xml version=\"1.0\"?><S><CatalogJoining>"
                               "<item key=\"CH_DEU.1\" defaultTpl=\"T1\">a</item>"
                               "<item key=\"D_ENG\">b</item><item>c</item></CatalogJoining></S>";
    QRandomGenerator random(99);
    for (int round = 0; round < 400; ++round) {
        CCatalogTemplateRegistry::JoiningTable table;
        // The result of the read is not asked for: an entry without a catalog id must stay out of
        // the table either way.
        CatalogJoiningReader().readXml(write(mutate(joining, random)), table);
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            QVERIFY(!it.value().catalogId.isEmpty());
    }
}

void TestParsersSanitized::unscrambleAnything()
{
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QString value;
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            value.append(QChar(ushort(random.bounded(0x30, 0x7f))));
        const QString text = unscrambleCatalogText(QStringRef(&value));
        // Allows three UTF-8 bytes for each full pair of characters. The division comes first, so
        // length 5 allows 6 bytes and length 1 must give an empty text.
        QVERIFY(text.toUtf8().size() <= length / 2 * 3);
        // The random input need not be what the scrambler would write, so the round trip starts
        // from the unscrambled text. The result needs a variable of its own because QStringRef
        // only points into a string.
        const QString again = scrambleCatalogText(text);
        QCOMPARE(unscrambleCatalogText(QStringRef(&again)), text);
    }
}

QTEST_GUILESS_MAIN(TestParsersSanitized)
#include "tst_parserssanitized.moc"
