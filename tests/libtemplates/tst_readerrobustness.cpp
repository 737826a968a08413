/*
 * Feeds truncated, damaged and very large documents to both XML readers and, where a read
 * succeeds, builds and frees a template from the result. The data functions derive their documents
 * from two sample files or assemble them in memory; write() stores one in a temporary file and
 * readBoth() hands back a verdict per reader. The verdicts are about reading alone, so a build
 * that yields no template does not fail a test.
 */
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatebuilder.h"
#include "libtemplates/ctemplaterawdata.h"
#include "libtemplates/ctemplatexmlreader.h"
#include "libtemplates/newtemplatexmlreader.h"

#include "libmisc/boundedxmlreader.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include "testsupport/logcapture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace Tavrin::Templates;

// Template files are outside input: truncated, damaged and oversized files must end in a clean
// result, never in a crash. This test builds the readers with AddressSanitizer.
class TestReaderRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void truncated_data();
    void truncated();
    void damaged_data();
    void damaged();
    void oversized_data();
    void oversized();

private:
    static QByteArray fixture(const char *name);
    QString write(const QByteArray &content);
    static void readBoth(const QString &path, bool *oldOk, bool *newOk);

    QTemporaryDir m_dir;
    int m_files = 0;
};

QByteArray TestReaderRobustness::fixture(const char *name)
{
    // An unreadable sample gives an empty array, which truncated_data() checks for before it cuts.
    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestReaderRobustness::write(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("f%1.xml").arg(++m_files));
    // The destructor closes the file on return, so the bytes are written out before a reader opens
    // the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void TestReaderRobustness::readBoth(const QString &path, bool *oldOk, bool *newOk)
{
    LogCapture quiet;
    {
        // One raw data object per reader: at the end of its block it frees what a failed read or
        // build has left in it, and the second reader starts from an empty one.
        CTemplateRawData raw;
        CTemplateXMLReader reader;
        *oldOk = reader.readFile(path, raw);
        // The old form needs the builder to file columns into views, hence false; the new reader
        // has already done so, hence true below. The result may be null, which delete accepts.
        if (*oldOk)
            delete CTemplateBuilder().buildTemplate(raw, false);
    }
    {
        CTemplateRawData raw;
        NewTemplateXMLReader reader;
        *newOk = reader.readFile(path, raw);
        if (*newOk)
            delete CTemplateBuilder().buildTemplate(raw, true);
    }
}

void TestReaderRobustness::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Tavrin::Database::CTableDescriptors::initialize();
}

void TestReaderRobustness::cleanupTestCase()
{
    Tavrin::Database::CTableDescriptors::finalize();
}

void TestReaderRobustness::truncated_data()
{
    QTest::addColumn<QByteArray>("content");
    for (const char *name : {"sample_old.xml", "sample_new.xml"}) {
        const QByteArray full = fixture(name);
        QVERIFY(!full.isEmpty());
        // Stops 20 bytes short of the end, so that a cut loses closing markup and not just
        // trailing whitespace. With 1000 bytes the cuts would be 1, 98, 195 and so on up to 971.
        for (int cut = 1; cut < full.size() - 20; cut += 97)
            QTest::addRow("%s cut at %d", name, cut) << full.left(cut);
    }
}

void TestReaderRobustness::truncated()
{
    QFETCH(QByteArray, content);
    // Both start as true, so the test cannot pass on values that readBoth() did not set.
    bool oldOk = true;
    bool newOk = true;
    readBoth(write(content), &oldOk, &newOk);
    // A document that breaks off is not well-formed for either reader.
    QVERIFY(!oldOk);
    QVERIFY(!newOk);
}

void TestReaderRobustness::damaged_data()
{
    QTest::addColumn<QByteArray>("content");
    // A fixed seed gives the same bytes on each run, so a failing row can be repeated by its name.
    // One generator serves both samples: changing the number of rounds or flips shifts the rows
    // that follow.
    QRandomGenerator random(20261217);
    for (const char *name : {"sample_old.xml", "sample_new.xml"}) {
        const QByteArray full = fixture(name);
        for (int round = 0; round < 60; ++round) {
            QByteArray damaged = full;
            for (int flips = 0; flips < 8; ++flips)
                damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
            QTest::addRow("%s round %d", name, round) << damaged;
        }
    }
}

void TestReaderRobustness::damaged()
{
    QFETCH(QByteArray, content);
    bool oldOk = false;
    bool newOk = false;
    readBoth(write(content), &oldOk, &newOk);
    // Each reader succeeds only on what a plain parse of the same bytes accepts; the new form
    // on exactly that.
    QXmlStreamReader stream(content);
    while (!stream.atEnd())
        stream.readNext();
    QCOMPARE(newOk, !stream.hasError());
    // Checked in one direction: the old reader may also refuse a well-formed document for its
    // content, such as a list row without a name.
    if (oldOk)
        QVERIFY(!stream.hasError());
}

void TestReaderRobustness::oversized_data()
{
    QTest::addColumn<QByteArray>("content");
    // What the readers should accept rather than strict XML: the rows marked false are complete
    // documents that are refused for their depth.
    QTest::addColumn<bool>("wellFormed");
    // The bounded reader refuses nesting deeper than its bound and reads anything within it.
    const auto nested = [](int depth) {
        // The two outer elements count as levels too, so the real nesting is depth + 2: bound - 2
        // reaches the bound exactly and bound - 1 exceeds it by one.
        return "<TavrinTemplate><SYSCOL>" + QByteArray("<a>").repeated(depth)
               + QByteArray("</a>").repeated(depth) + "</SYSCOL></TavrinTemplate>";
    };
    const int bound = Tavrin::Misc::XmlLimits::DefaultMaximumDepth;
    QTest::newRow("deep nesting in a column row") << nested(5000) << false;
    QTest::newRow("nesting at the bound") << nested(bound - 2) << true;
    QTest::newRow("nesting one over the bound") << nested(bound - 1) << false;
    QTest::newRow("huge field text")
            << "<TavrinTemplate><SYSTPL><TPL_Key>" + QByteArray(8 * 1024 * 1024, 'k')
                       + "</TPL_Key></SYSTPL><T><Name>" + QByteArray(1024, 'n')
                       + "</Name></T></TavrinTemplate>"
            << true;
    QByteArray many = "<TavrinTemplate><Views><View Id=\"V\">";
    // Ordinals run from 0 to 6 and repeat, so about 2857 columns share one value.
    for (int i = 0; i < 20000; ++i)
        many += "<Column DataType=\"Text\" Ordinal=\"" + QByteArray::number(i % 7)
                + "\"><BoundProperty PropertyName=\"C\"/></Column>";
    many += "</View></Views></TavrinTemplate>";
    QTest::newRow("many columns") << many << true;
    QTest::newRow("huge attribute")
            << "<T><TemplateIdentifier Id=\"" + QByteArray(4 * 1024 * 1024, 'i') + "\"/></T>"
            << true;
}

void TestReaderRobustness::oversized()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, wellFormed);
    bool oldOk = false;
    bool newOk = false;
    readBoth(write(content), &oldOk, &newOk);
    QCOMPARE(oldOk, wellFormed);
    QCOMPARE(newOk, wellFormed);
}

QTEST_GUILESS_MAIN(TestReaderRobustness)
#include "tst_readerrobustness.moc"
