/*
 * Writes small XML documents into a temporary directory, runs them through CCATRegistryReader and
 * checks what comes out: descriptors, mappings, the return value and the log. Most tests are
 * data-driven: a _data method lists XML fragments with the values expected from them, and the
 * method of the same name wraps each fragment in a row element and compares. These go through
 * read(), which gives each document its own file and hands the registry over as an owned pointer.
 * The fixture, missing-file and reuse tests call the reader directly, and the tokenizer lookups
 * are tested without a file.
 */
#include "testsupport/logcapture.h"

#include "libcatmanager/ccatregistryreader.h"
#include "libcatmanager/ccatregistrytokenizer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::CATManagement;

class TestRegistryFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fixture();
    void catalogColumns_data();
    void catalogColumns();
    void templateColumns_data();
    void templateColumns();
    void mappingDefault_data();
    void mappingDefault();
    void outcome_data();
    void outcome();
    void missingFile();
    void readerIsReusable();
    void tokens_data();
    void tokens();

private:
    // The caller owns the result. If the file cannot be opened for writing, the result is null and
    // ok is left untouched.
    std::unique_ptr<CCatalogTemplateRegistry> read(const QString &xml, bool *ok = nullptr);
    QTemporaryDir m_dir;
    // Incremented before use, so the first document is registry1.xml and no call of read()
    // overwrites the file of an earlier one.
    int m_files = 0;
};

void TestRegistryFile::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test methods, so they can all rely on the
    // directory.
    QVERIFY(m_dir.isValid());
}

std::unique_ptr<CCatalogTemplateRegistry> TestRegistryFile::read(const QString &xml, bool *ok)
{
    const QString path = m_dir.filePath(QStringLiteral("registry%1.xml").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(xml.toUtf8());
    // Closing flushes the buffered bytes. The reader opens the same path by name while this QFile
    // still exists, and could otherwise find the file short or empty.
    file.close();
    CCATRegistryReader reader;
    CCatalogTemplateRegistry *registry = nullptr;
    const bool result = reader.readRegistryFile(path, registry);
    if (ok)
        *ok = result;
    // Ownership is taken after a failed read as well: the reader hands out a registry even when it
    // returns false, and outcome() depends on getting it.
    return std::unique_ptr<CCatalogTemplateRegistry>(registry);
}

void TestRegistryFile::fixture()
{
    CCATRegistryReader reader;
    CCatalogTemplateRegistry *raw = nullptr;
    // The macro has to expand to a string literal, because it is joined to the path by literal
    // concatenation at compile time.
    QVERIFY(reader.readRegistryFile(CORVANE_TEST_SOURCE_DIR "/fixtures/CatalogTemplateRegistry.xml",
                                    raw));
    const std::unique_ptr<CCatalogTemplateRegistry> registry(raw);
    const CCatalogDescriptor *ch =
            registry->catalogByUniqueId("3d030f70-c4dd-498d-b7ab-10ecddc734e7");
    QVERIFY(ch);
    QCOMPARE(ch->key(), QStringLiteral("ch_sections"));
    QCOMPARE(ch->fileName(), QStringLiteral("ch_sections.xml"));
    QCOMPARE(ch->baseType(), QStringLiteral("VSA"));
    QCOMPARE(ch->customType(), QStringLiteral("DWA-M149 2006"));
    QCOMPARE(ch->description(), QStringLiteral("Svensk Vatten T25 2022"));
    QCOMPARE(ch->countryCode(), QStringLiteral("CH"));
    QCOMPARE(ch->languageCode(), QStringLiteral("DEU"));
    // objectType() yields a flag set, so the single flag is wrapped in ObjectTypes to give
    // QCOMPARE two operands of the same type.
    QCOMPARE(ch->objectType(),
             CCatalogDescriptor::ObjectTypes(CCatalogDescriptor::ObjectTypeSection));
    QCOMPARE(ch->sortOrder(), 4);
    QVERIFY(registry->catalogByUniqueId("00b2142d-3a96-4a1d-957f-9e04820b1e42")); // nested row
    QCOMPARE(registry->mappingCount(), 6);
    QCOMPARE(registry->mappingByIndex(0)->id(), QStringLiteral("M1"));
    QCOMPARE(registry->mappingByIndex(5)->templateId(), QStringLiteral("T3"));
    // With six mappings the valid indexes are 0 to 5; the neighbours on both sides, -1 and 6, must
    // give null.
    QVERIFY(!registry->mappingByIndex(-1));
    QVERIFY(!registry->mappingByIndex(6));
    const CTemplateDescriptor *t1 = registry->templateByUniqueId("T1");
    QVERIFY(t1);
    QCOMPARE(t1->type(), QStringLiteral("SEC"));
    QCOMPARE(t1->version(), QStringLiteral("1.2"));
    QCOMPARE(t1->fileName(), QStringLiteral("tpl_one.xml"));
}

void TestRegistryFile::catalogColumns_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("customType");
    QTest::addColumn<QString>("description");
    // The flag value as a number: SEC is 1, LAT is 2, NOD is 4, and 0 means that no type was
    // recognised.
    QTest::addColumn<int>("objectType");
    // A missing column leaves -1, while a column whose text is not a number gives 0, so the two
    // cases can be told apart.
    QTest::addColumn<int>("sortOrder");
    QTest::newRow("defaults") << ""
                              << ""
                              << "" << 0 << -1;
    // Blanks around the value do not prevent the replacement, and none are left in the result. The
    // next row shows that a value without a replacement keeps its blanks.
    QTest::newRow("custom type replaced after trimming")
            << "<CDIR_CustomType>  DWA-M149 </CDIR_CustomType>"
            << "DWA-M149 2006"
            << "" << 0 << -1;
    QTest::newRow("other custom type keeps blanks") << "<CDIR_CustomType> VSA </CDIR_CustomType>"
                                                    << " VSA "
                                                    << "" << 0 << -1;
    QTest::newRow("description DWA") << "<CDIR_Description>DWA M 149-2</CDIR_Description>"
                                     << ""
                                     << "DWA M 149-2 2006" << 0 << -1;
    QTest::newRow("description Svensk Vatten")
            << "<CDIR_Description>Svensk Vatten T25 2012</CDIR_Description>"
            << ""
            << "Svensk Vatten T25 2022" << 0 << -1;
    QTest::newRow("SEC") << "<CDIR_ObjectType>SEC</CDIR_ObjectType>"
                         << ""
                         << "" << 1 << -1;
    QTest::newRow("LAT") << "<CDIR_ObjectType>LAT</CDIR_ObjectType>"
                         << ""
                         << "" << 2 << -1;
    QTest::newRow("NOD") << "<CDIR_ObjectType>NOD</CDIR_ObjectType>"
                         << ""
                         << "" << 4 << -1;
    // Object types are matched with regard to case, so this gives 0 and not the 1 of SEC.
    QTest::newRow("sec lower case") << "<CDIR_ObjectType>sec</CDIR_ObjectType>"
                                    << ""
                                    << "" << 0 << -1;
    // Catalog rows take their sort order from a column with the TPL_ prefix, as template rows do.
    // The CDIR_ spelling further down is treated as an unknown column and leaves -1.
    QTest::newRow("sort order") << "<TPL_SortOrder>12</TPL_SortOrder>"
                                << ""
                                << "" << 0 << 12;
    QTest::newRow("sort order not a number") << "<TPL_SortOrder>abc</TPL_SortOrder>"
                                             << ""
                                             << "" << 0 << 0;
    QTest::newRow("catalog-prefixed sort column is unknown") << "<CDIR_SortOrder>5</CDIR_SortOrder>"
                                                             << ""
                                                             << "" << 0 << -1;
    // Skipping covers the children too: the SEC nested inside Extra must not reach the catalog, so
    // the type stays 0.
    QTest::newRow("unknown column skipped whole")
            << "<Extra><CDIR_ObjectType>SEC</CDIR_ObjectType></Extra>"
            << ""
            << "" << 0 << -1;
    // A repeated column replaces the earlier value. Merging the flags would give 1 | 4 = 5 here
    // instead of 4.
    QTest::newRow("later column wins")
            << "<CDIR_ObjectType>SEC</CDIR_ObjectType><CDIR_ObjectType>NOD</CDIR_ObjectType>"
            << ""
            << "" << 4 << -1;
}

void TestRegistryFile::catalogColumns()
{
    QFETCH(QString, cells);
    QFETCH(QString, customType);
    QFETCH(QString, description);
    QFETCH(int, objectType);
    QFETCH(int, sortOrder);
    bool ok = false;
    // The key column is always present, so the row can be looked up as C whatever the cells under
    // test contain.
    const auto registry = read("<R><CATDIR><CDIR_PK>C</CDIR_PK>" + cells + "</CATDIR></R>", &ok);
    QVERIFY(ok);
    const CCatalogDescriptor *catalog = registry->catalogByUniqueId("C");
    QVERIFY(catalog);
    QCOMPARE(catalog->customType(), customType);
    QCOMPARE(catalog->description(), description);
    QCOMPARE(int(catalog->objectType()), objectType);
    QCOMPARE(catalog->sortOrder(), sortOrder);
    // A catalog is found by file name only if it has an object type: 0 must give an empty name,
    // and 1, 2 or 4 a non-empty one.
    QCOMPARE(registry->findCatalogFileName("C").isEmpty(), objectType == 0);
}

void TestRegistryFile::templateColumns_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("sortOrder");
    QTest::newRow("m") << "<TPL_Unit>m</TPL_Unit>" << 1 << -1;
    QTest::newRow("ft") << "<TPL_Unit>ft</TPL_Unit>" << 2 << -1;
    // Only the exact texts m and ft are units, giving 1 and 2; a capital M falls back to 0 just
    // like an unknown word.
    QTest::newRow("M") << "<TPL_Unit>M</TPL_Unit>" << 0 << -1;
    QTest::newRow("inch") << "<TPL_Unit>inch</TPL_Unit>" << 0 << -1;
    QTest::newRow("sort order") << "<TPL_SortOrder>-3</TPL_SortOrder>" << 0 << -3;
    // The number must be valid as a whole: 3a gives 0, not the leading 3.
    QTest::newRow("sort order junk") << "<TPL_SortOrder>3a</TPL_SortOrder>" << 0 << 0;
}

void TestRegistryFile::templateColumns()
{
    QFETCH(QString, cells);
    QFETCH(int, unit);
    QFETCH(int, sortOrder);
    // Here the row element is itself the document root, so rows must be recognised without an
    // enclosing element.
    const auto registry = read("<SYSTPL><TPL_PK>T</TPL_PK>" + cells + "</SYSTPL>");
    const CTemplateDescriptor *descriptor = registry->templateByUniqueId("T");
    QVERIFY(descriptor);
    QCOMPARE(int(descriptor->unit()), unit);
    QCOMPARE(descriptor->sortOrder(), sortOrder);
}

void TestRegistryFile::mappingDefault_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("true") << "<CTX_IsStart>true</CTX_IsStart>" << true;
    // Only the exact lower-case text true marks a default; other spellings and 1 count as false,
    // as does a missing column.
    QTest::newRow("True") << "<CTX_IsStart>True</CTX_IsStart>" << false;
    QTest::newRow("1") << "<CTX_IsStart>1</CTX_IsStart>" << false;
    QTest::newRow("missing") << "" << false;
}

void TestRegistryFile::mappingDefault()
{
    QFETCH(QString, cell);
    QFETCH(bool, isDefault);
    // No catalog C or template T exists in this document. The mapping is kept all the same, with
    // both references as plain ids.
    const auto registry =
            read("<R><SYSCTX><CTX_PK>M</CTX_PK><CTX_CatalogDir_FK>C</CTX_CatalogDir_FK>"
                 "<CTX_Template_FK>T</CTX_Template_FK>"
                 + cell + "</SYSCTX></R>");
    // Must hold before the next lines, which dereference the mapping at index 0 without a null
    // check.
    QCOMPARE(registry->mappingCount(), 1);
    const CCatalogTemplateMap *mapping = registry->mappingByIndex(0);
    QCOMPARE(mapping->id(), QStringLiteral("M"));
    QCOMPARE(mapping->catalogId(), QStringLiteral("C"));
    QCOMPARE(mapping->templateId(), QStringLiteral("T"));
    QCOMPARE(mapping->isDefault(), isDefault);
}

void TestRegistryFile::outcome_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("mappings");
    // One good catalog and one mapping stand ahead of the fault in most of the failing rows. Had
    // the reader kept what it read before the error, the expected count of 0 and the absence of C
    // would expose it.
    const QString row =
            "<CATDIR><CDIR_PK>C</CDIR_PK><CDIR_ObjectType>SEC</CDIR_ObjectType></CATDIR>"
            "<SYSCTX><CTX_PK>M</CTX_PK></SYSCTX>";
    QTest::newRow("root only") << "<Registry/>" << true << 0;
    QTest::newRow("rows") << "<Registry>" + row + "</Registry>" << true << 1;
    // The XML is well-formed up to its end, yet a column may hold text only, so the child element
    // fails the whole file.
    QTest::newRow("element inside a column")
            << "<Registry>" + row + "<CATDIR><CDIR_Key>a<b/></CDIR_Key></CATDIR></Registry>"
            << false << 0;
    QTest::newRow("truncated inside a row")
            << "<Registry>" + row + "<CATDIR><CDIR_PK>D" << false << 0;
    QTest::newRow("truncated between rows") << "<Registry>" + row << false << 0;
    // A file without any root element is a failure, unlike the root without rows above.
    QTest::newRow("empty file") << "" << false << 0;
    QTest::newRow("mismatched tags") << "<Registry>" + row + "</Other>" << false << 0;
}

void TestRegistryFile::outcome()
{
    QFETCH(QString, xml);
    QFETCH(bool, ok);
    QFETCH(int, mappings);
    LogCapture log;
    // Starts as the opposite of the expected value, so the comparison fails if read() never stores
    // a result.
    bool result = !ok;
    const auto registry = read(xml, &result);
    QVERIFY(registry);
    QCOMPARE(result, ok);
    QCOMPARE(registry->mappingCount(), mappings);
    // C is expected only in the "rows" case: "root only" succeeds as well but contains no catalog,
    // which the mapping count of 0 tells apart.
    QCOMPARE(registry->catalogByUniqueId("C") != nullptr, ok && mappings > 0);
    // An empty registry still has its allowed set and joining table.
    QVERIFY(registry->isCatAllowed("CH", "DEU", "3d030f70-c4dd-498d-b7ab-10ecddc734e7"));
    const QString content = log.content();
    if (ok) {
        QVERIFY(!content.contains("[CATManagementLibrary]"));
    } else {
        QVERIFY2(content.contains("[Log][error  ]"), qPrintable(content));
        QVERIFY2(content.contains(
                         "[CATManagementLibrary]CATRegistryReader::readRegistryFile(...): \n"),
                 qPrintable(content));
    }
}

void TestRegistryFile::missingFile()
{
    LogCapture log;
    CCATRegistryReader reader;
    CCatalogTemplateRegistry *raw = nullptr;
    // The folder "nowhere" is never created, so opening the file fails before there is anything to
    // parse.
    QVERIFY(!reader.readRegistryFile(m_dir.filePath("nowhere/registry.xml"), raw));
    const std::unique_ptr<CCatalogTemplateRegistry> registry(raw);
    QVERIFY(registry);
    QCOMPARE(registry->mappingCount(), 0);
    // The whole list is compared, so a second error message in this category would fail the test
    // too.
    QCOMPARE(log.texts("[Log][error  ]", "CATManagementLibrary"),
             QStringList{"CatalogTemplateRegsitry.xml not found."});
}

// One reader goes through a bad, a good and again a bad file, to show that neither rows nor the
// error state of one read carry over into the next.
void TestRegistryFile::readerIsReusable()
{
    const QString good = m_dir.filePath("good.xml");
    const QString bad = m_dir.filePath("bad.xml");
    {
        // The inner block ends the life of the QFile, whose destructor closes and flushes it
        // before the reader opens the path.
        QFile file(good);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<R><CATDIR><CDIR_PK>C</CDIR_PK></CATDIR></R>");
    }
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The row X is complete before the broken tag, so it would turn up in a registry if rows
        // were kept after an error.
        file.write("<R><CATDIR><CDIR_PK>X</CDIR_PK></CATDIR><broken");
    }
    CCATRegistryReader reader;
    CCatalogTemplateRegistry *first = nullptr;
    CCatalogTemplateRegistry *second = nullptr;
    CCatalogTemplateRegistry *third = nullptr;
    QVERIFY(!reader.readRegistryFile(bad, first));
    QVERIFY(reader.readRegistryFile(good, second));
    QVERIFY(!reader.readRegistryFile(bad, third));
    const std::unique_ptr<CCatalogTemplateRegistry> a(first), b(second), c(third);
    QVERIFY(!a->catalogByUniqueId("X"));
    QVERIFY(b->catalogByUniqueId("C"));
    QVERIFY(!b->catalogByUniqueId("X"));
    QVERIFY(!c->catalogByUniqueId("X"));
}

void TestRegistryFile::tokens_data()
{
    // Index into the lookups array of tokens(): 0 for row elements, 1 for catalog columns, 2 for
    // template columns, 3 for mapping columns.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("token");
    QTest::newRow("SYSCTX") << 0 << "SYSCTX" << 3;
    // Token 0 means an unknown name. Names are case-sensitive, and each table knows its own
    // columns only, as the last row shows.
    QTest::newRow("catdir lower") << 0 << "catdir" << 0;
    QTest::newRow("TPL_SortOrder in catalog table") << 1 << "TPL_SortOrder" << 9;
    QTest::newRow("CDIR_Description") << 1 << "CDIR_Description" << 8;
    QTest::newRow("TPL_Version") << 2 << "TPL_Version" << 6;
    QTest::newRow("CTX_IsStart") << 3 << "CTX_IsStart" << 4;
    QTest::newRow("CTX in template table") << 2 << "CTX_PK" << 0;
}

void TestRegistryFile::tokens()
{
    QFETCH(int, table);
    QFETCH(QString, name);
    QFETCH(int, token);
    // The name sits inside a longer string, so the reference starts at offset 1 and is followed by
    // another character. For SYSCTX it covers positions 1 to 6 of <SYSCTX>; a lookup that ignored
    // the offset or the length would not match.
    const QString around = "<" + name + ">";
    const QStringRef ref = around.midRef(1, name.size());
    using Lookup = int (*)(const QStringRef &);
    // The order has to follow the table numbers used in tokens_data(), which must stay within 0 to
    // 3.
    const Lookup lookups[] = {CCATRegistryTokenizer::stringRefToNodeToken,
                              CCATRegistryTokenizer::stringRefToCatalogElement,
                              CCATRegistryTokenizer::stringRefToTemplateElement,
                              CCATRegistryTokenizer::stringRefToCatTplMapElement};
    QCOMPARE(lookups[table](ref), token);
}

QTEST_GUILESS_MAIN(TestRegistryFile)
#include "tst_registryfile.moc"
