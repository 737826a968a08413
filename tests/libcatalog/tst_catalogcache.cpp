#include "catalogfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogloader.h"
#include "libcatalog/catalogmanager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtConcurrent>
#include <QtTest>

using namespace Tavrin::Catalogs;
using Tavrin::Shared::InputField;

namespace {

QStringList captionsOf(const QList<CatalogInputField> &fields)
{
    QStringList captions;
    for (const CatalogInputField &field : fields)
        captions.append(field.caption());
    return captions;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestCatalogCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fixtureTree();
    void fixtureFields();
    void fixtureValueLists();
    void fixtureContinuousDefects();
    void alikeFieldsAreSharedNotMixed();
    void missingItemIsLogged();
    void activeProfile_data();
    void activeProfile();
    void fieldCaption_data();
    void fieldCaption();
    void listKeys_data();
    void listKeys();
    void continuousDefectListIsAValueList();
    void failedLoadIsReported();
    void catalogPath();
    void cachedOnce();
    void failedLoadIsRetried();
    void slotMayAskAgain();
    void concurrentFirstRequest();
    void threeDSupport_data();
    void threeDSupport();

private:
    CatalogSptr loadInline(const QString &rows);
    QString install(const QString &xml);

    QTemporaryDir m_dir;
    TestFileNameProvider m_provider;
    int m_files = 0;
};

void TestCatalogCache::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CatalogConfigData::setCatalogFileNameProvider(&m_provider);
    CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
}

void TestCatalogCache::cleanupTestCase()
{
    CatalogConfigData::setCatalogFileNameProvider(nullptr);
}

// Writes a catalog file and registers it under a new id, which it returns.
QString TestCatalogCache::install(const QString &xml)
{
    const QString fileName = QStringLiteral("catalog%1.xml").arg(++m_files);
    if (!writeCatalogFile(m_dir.filePath(fileName), xml))
        return QString();
    const QString id = newId();
    m_provider.add(id, fileName);
    return id;
}

CatalogSptr TestCatalogCache::loadInline(const QString &rows)
{
    const QString path = m_dir.filePath(QStringLiteral("inline%1.xml").arg(++m_files));
    writeCatalogFile(path, "<KTCAT>" + rows + "</KTCAT>");
    return CatalogLoader().loadCatalog(path, "inline");
}

void TestCatalogCache::fixtureTree()
{
    const CatalogSptr catalog =
            CatalogManager::instance()->getCatalog(install(readFixture("standard.xml")));
    QVERIFY(catalog->IsValid());
    const auto root = catalog->getItemById(QString());
    QCOMPARE(idsOf(root->getChildItems()), (QStringList{"C2", "C1"}));
    QCOMPARE(idsOf(catalog->getItemById("C1")->getChildItems()), (QStringList{"B2", "B1"}));
    QCOMPARE(idsOf(catalog->getItemById("B1")->getChildItems()), (QStringList{"E1", "E3"}));
    QCOMPARE(idsOf(catalog->getItemById("E1")->getChildItems()), QStringList{"E2"});
    QCOMPARE(catalog->getItem("BAB")->id(), QStringLiteral("E3")); // the child, not B1
    QCOMPARE(catalog->getItem("BAC")->id(), QStringLiteral("B2"));
    QCOMPARE(catalog->getItem("ZZZ")->id(), QStringLiteral("E9")); // orphan, still by code
    QCOMPARE(catalog->getItem(QString()), root);
    QCOMPARE(catalog->getCatalogItems().size(), 10);
}

void TestCatalogCache::fixtureFields()
{
    const CatalogSptr catalog =
            CatalogManager::instance()->getCatalog(install(readFixture("standard.xml")));
    QVERIFY(catalog->IsValid());
    QCOMPARE(catalog->profile(), QStringLiteral("P1"));
    const auto crack = catalog->getItemById("B1");
    const QList<CatalogInputField> fields = crack->getFields();
    QCOMPARE(captionsOf(fields),
             (QStringList{"Width (0.00 - 360.00)", "Clock (from x to)", "Material"}));

    const CatalogInputField &width = fields.at(0);
    QCOMPARE(width.boundColumn(), QStringLiteral("OBS_Width"));
    QCOMPARE(width.dataType(), InputField::DataType::Decimal);
    QCOMPARE(width.unit(), QStringLiteral("mm"));
    QCOMPARE(width.minimumValue(), QStringLiteral("0"));
    QCOMPARE(width.maximumValue(), QStringLiteral("360"));
    QCOMPARE(width.step(), QStringLiteral("0.5"));
    QCOMPARE(width.precission(), 2);
    QCOMPARE(width.maximumTextLength(), 6);
    QCOMPARE(width.defaultValue(), QStringLiteral("5"));
    QCOMPARE(width.inputFormat(), QStringLiteral("0.00"));
    QCOMPARE(width.displayFormat(), QStringLiteral("00.00"));
    QCOMPARE(width.typeFlags(), Q_INT64_C(4294967297));
    QCOMPARE(width.observationTextParamName(), QStringLiteral("@W"));
    QVERIFY(width.isVisible()); // from the first of the two column rows of the profile
    QVERIFY(!width.isMandatory());
    QVERIFY(!width.hasList());

    const CatalogInputField &clock = fields.at(1);
    QCOMPARE(clock.boundColumn(), QStringLiteral("OBS_Clock"));
    QVERIFY(clock.isMandatory());
    QCOMPARE(clock.prefix(), QStringLiteral("from"));
    QCOMPARE(clock.suffix(), QStringLiteral("to"));

    // The other profile has its own column rows: only the clock, read-only and hidden there.
    catalog->setProfile("P2");
    const QList<CatalogInputField> other = crack->getFields();
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().boundColumn(), QStringLiteral("OBS_Clock"));
    QVERIFY(other.first().isReadonly());
    QVERIFY(!other.first().isVisible());
    catalog->setProfile("P1");

    QVERIFY(catalog->getItemById("E1")->getFields().isEmpty()); // extension without column
}

void TestCatalogCache::fixtureValueLists()
{
    const CatalogSptr catalog =
            CatalogManager::instance()->getCatalog(install(readFixture("standard.xml")));
    const CatalogInputField material = catalog->getItemById("B1")->getFields().at(2);
    QVERIFY(material.hasList());
    const QList<CatalogListItem> &list = material.catalogItemList();
    QCOMPARE(list.size(), 2);
    // Sorted by the entries' sort order; flags 0x21: internal value, or the caption when blank.
    QCOMPARE(list.at(0).key(), QVariant("st-int"));
    QCOMPARE(list.at(0).text(), QStringLiteral("Steel"));
    QCOMPARE(list.at(0).value(), QStringLiteral("ST"));
    QCOMPARE(list.at(0).placeHolder(), QStringLiteral("@MAT"));
    QCOMPARE(list.at(1).key(), QVariant("Concrete"));
    QVERIFY(list.at(1).placeHolder().isEmpty());
    QCOMPARE(material.itemList().at(1).key(), QVariant("Concrete"));
}

void TestCatalogCache::fixtureContinuousDefects()
{
    const CatalogSptr catalog =
            CatalogManager::instance()->getCatalog(install(readFixture("standard.xml")));
    QCOMPARE(catalog->getContinousDefectCodes(),
             (QHash<QString, QString>{{"BBA", "BBB"}, {"BDD", "BDE"}}));
    catalog->setProfile("P2");
    QCOMPARE(catalog->getContinousDefectCodes(), (QHash<QString, QString>{{"X", "Y"}}));
    catalog->setProfile("P3");
    QVERIFY(catalog->getContinousDefectCodes().isEmpty());
    catalog->setProfile("P1");
}

// Codes with the same parameters share their field lists; a code that differs in one cell,
// or a profile with its own value list or column flags, keeps its own.
void TestCatalogCache::alikeFieldsAreSharedNotMixed()
{
    QString rows = "<CATPRO><PRO_PK>P</PRO_PK><PRO_SortOrder>1</PRO_SortOrder></CATPRO>"
                   "<CATPRO><PRO_PK>Q</PRO_PK><PRO_SortOrder>2</PRO_SortOrder></CATPRO>"
                   "<PARAM><PARAM_PK>A</PARAM_PK><PARAM_Caption>[[Width]]</PARAM_Caption>"
                   "<PARAM_DataType>INT</PARAM_DataType><PARAM_SortOrder>2</PARAM_SortOrder>"
                   "</PARAM>"
                   "<PARAM><PARAM_PK>M</PARAM_PK><PARAM_Caption>[[Material]]</PARAM_Caption>"
                   "<PARAM_DataType>TXT</PARAM_DataType><PARAM_SortOrder>1</PARAM_SortOrder>"
                   "</PARAM>"
                   "<LC><LC_PK>LP</LC_PK><LC_Class_ID>[[MAT]]</LC_Class_ID><LC_Profile_FK>P"
                   "</LC_Profile_FK></LC>"
                   "<LC><LC_PK>LQ</LC_PK><LC_Class_ID>[[MAT]]</LC_Class_ID><LC_Profile_FK>Q"
                   "</LC_Profile_FK></LC>"
                   "<LIST><LIST_Class_FK>LP</LIST_Class_FK><LIST_Item>ST</LIST_Item>"
                   "<LIST_Caption>[[Steel]]</LIST_Caption></LIST>"
                   "<LIST><LIST_Class_FK>LQ</LIST_Class_FK><LIST_Item>CO</LIST_Item>"
                   "<LIST_Caption>[[Concrete]]</LIST_Caption></LIST>";
    for (const char *column : {"W", "K"}) {
        rows += QStringLiteral("<COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[%1]]"
                               "</COL_Column_ID><COL_DataType>INT</COL_DataType><COL_Visible>"
                               "true</COL_Visible></COL><COL><COL_Profile_FK>Q</COL_Profile_FK>"
                               "<COL_Column_ID>[[%1]]</COL_Column_ID><COL_DataType>INT"
                               "</COL_DataType><COL_ReadOnly>true</COL_ReadOnly></COL>")
                        .arg(column);
    }
    const auto extension = [](const QString &pk, const QString &code, const QString &param,
                              const QString &column, const QString &to, const QString &list) {
        return QStringLiteral("<PARAMX><PX_PK>%1</PX_PK><PX_BaseCode_FK>%2</PX_BaseCode_FK>"
                              "<PX_Param_FK>%3</PX_Param_FK><PX_Column_ID>%4</PX_Column_ID>"
                              "<PX_RangeFrom>0</PX_RangeFrom><PX_RangeTo>%5</PX_RangeTo>"
                              "<PX_ListClass_ID>%6</PX_ListClass_ID></PARAMX>")
                .arg(pk, code, param, column, to, list);
    };
    for (const char *code : {"B1", "B2", "B3"})
        rows += QStringLiteral("<BASECODE><BC_PK>%1</BC_PK></BASECODE>").arg(code);
    rows += extension("1", "B1", "A", "W", "360", "") + extension("2", "B1", "M", "K", "", "MAT")
            + extension("3", "B2", "A", "W", "360", "") + extension("4", "B2", "M", "K", "", "MAT")
            + extension("5", "B3", "A", "W", "90", "") + extension("6", "B3", "M", "K", "", "MAT");
    const CatalogSptr catalog = loadInline(rows);
    QVERIFY(catalog->IsValid());
    const auto fieldsOf = [&](const QString &code) {
        QStringList described;
        for (const CatalogInputField &field : catalog->getItemById(code)->getFields()) {
            QString text = field.caption() + (field.isReadonly() ? " ro" : " rw");
            for (const CatalogListItem &entry : field.catalogItemList())
                text += " " + entry.text();
            described.append(text);
        }
        return described;
    };
    const QStringList alike{"Material rw Steel", "Width (0 - 360) rw"};
    QCOMPARE(fieldsOf("B1"), alike);
    QCOMPARE(fieldsOf("B2"), alike);
    QCOMPARE(fieldsOf("B3"), (QStringList{"Material rw Steel", "Width (0 - 90) rw"}));
    catalog->setProfile("Q");
    QCOMPARE(fieldsOf("B2"), (QStringList{"Material ro Concrete", "Width (0 - 360) ro"}));
    QCOMPARE(fieldsOf("B3"), (QStringList{"Material ro Concrete", "Width (0 - 90) ro"}));
    catalog->setProfile("P");
}

void TestCatalogCache::missingItemIsLogged()
{
    LogCapture log;
    const CatalogSptr catalog = CatalogLoader().loadCatalog(
            CatalogConfigData::findCatalogPath(install(readFixture("standard.xml"))), "x");
    QVERIFY(catalog->IsValid());
    QCOMPARE(log.texts("[Log][error  ]", "CatalogLoader"),
             QStringList{"Catalog item missing not found!"});
}

void TestCatalogCache::activeProfile_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("profile");
    const QString profiles = "<CATPRO><PRO_PK>A</PRO_PK><PRO_SortOrder>5</PRO_SortOrder></CATPRO>"
                             "<CATPRO><PRO_PK>B</PRO_PK><PRO_SortOrder>2</PRO_SortOrder></CATPRO>"
                             "<CATPRO><PRO_PK>C</PRO_PK><PRO_SortOrder>9</PRO_SortOrder></CATPRO>";
    const auto cpx = [](const QString &pk, const QString &profile, bool start, bool tavrin) {
        return QStringLiteral("<CPX><CPX_PK>%1</CPX_PK><CPX_Profile_FK>%2</CPX_Profile_FK>"
                              "<CPX_IsStart>%3</CPX_IsStart><CPX_IsTavrin>%4</CPX_IsTavrin></CPX>")
                .arg(pk, profile, start ? "true" : "false", tavrin ? "true" : "false");
    };
    QTest::newRow("no extension: smallest sort order") << profiles << "B";
    QTest::newRow("no profiles") << QString() << "";
    QTest::newRow("start wins") << profiles + cpx("1", "C", true, false)
                                           + cpx("2", "A", false, true)
                                << "C";
    QTest::newRow("start names no profile, tavrin does")
            << profiles + cpx("1", "Z", true, false) + cpx("2", "A", false, true) << "A";
    QTest::newRow("only the first start counts")
            << profiles + cpx("1", "Z", true, false) + cpx("2", "C", true, false) << "B";
    QTest::newRow("tavrin only") << profiles + cpx("1", "C", false, true) << "C";
    QTest::newRow("marks name no profile") << profiles + cpx("1", "Z", true, true) << "B";
}

void TestCatalogCache::activeProfile()
{
    QFETCH(QString, rows);
    QFETCH(QString, profile);
    const CatalogSptr catalog = loadInline(rows);
    QVERIFY(catalog->IsValid());
    QCOMPARE(catalog->profile(), profile);
}

void TestCatalogCache::fieldCaption_data()
{
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("inputFormat");
    QTest::addColumn<QString>("caption");
    QTest::newRow("clock, any case") << "@cLk"
                                     << "BOL"
                                     << "1"
                                     << "12"
                                     << ""
                                     << "Pos (a x b)";
    QTest::newRow("clock ignores range") << "@CLK"
                                         << "INT"
                                         << ""
                                         << ""
                                         << ""
                                         << "Pos (a x b)";
    QTest::newRow("range") << "@W"
                           << "INT"
                           << "0"
                           << "360"
                           << ""
                           << "Pos (0 - 360)";
    QTest::newRow("range with format") << "@W"
                                       << "DEC"
                                       << "0.5"
                                       << "2"
                                       << "00.000"
                                       << "Pos (00.500 - 02.000)";
    QTest::newRow("range of texts") << "@W"
                                    << "TXT"
                                    << "a"
                                    << "b"
                                    << "0"
                                    << "Pos (a - b)";
    QTest::newRow("equal bounds") << "@W"
                                  << "INT"
                                  << "5"
                                  << "5"
                                  << ""
                                  << "Pos";
    QTest::newRow("no maximum") << "@W"
                                << "INT"
                                << "5"
                                << ""
                                << ""
                                << "Pos";
    QTest::newRow("boolean") << "@W"
                             << "BOL"
                             << "0"
                             << "1"
                             << ""
                             << "Pos";
}

void TestCatalogCache::fieldCaption()
{
    QFETCH(QString, placeholder);
    QFETCH(QString, dataType);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, inputFormat);
    QFETCH(QString, caption);
    const CatalogSptr catalog = loadInline(
            QStringLiteral(
                    "<BASECODE><BC_PK>B</BC_PK></BASECODE>"
                    "<PARAM><PARAM_PK>A</PARAM_PK><PARAM_Caption>[[Pos]]</PARAM_Caption>"
                    "<PARAM_Prefix>[[a]]</PARAM_Prefix><PARAM_Suffix>[[b]]</PARAM_Suffix>"
                    "<PARAM_Placeholder>%1</PARAM_Placeholder>"
                    "<PARAM_DataType>%2</PARAM_DataType></PARAM>"
                    "<COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[C]]</COL_Column_ID>"
                    "<COL_DataType>INT</COL_DataType></COL>"
                    "<PARAMX><PX_PK>X</PX_PK><PX_BaseCode_FK>B</PX_BaseCode_FK>"
                    "<PX_Param_FK>A</PX_Param_FK><PX_Column_ID>C</PX_Column_ID>"
                    "<PX_RangeFrom>%3</PX_RangeFrom><PX_RangeTo>%4</PX_RangeTo>"
                    "<PX_InputFmt>%5</PX_InputFmt></PARAMX>"
                    "<CATPRO><PRO_PK>P</PRO_PK></CATPRO>")
                    .arg(placeholder, dataType, from, to, inputFormat));
    QVERIFY(catalog->IsValid());
    const QList<CatalogInputField> fields = catalog->getItemById("B")->getFields();
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().caption(), caption);
}

void TestCatalogCache::listKeys_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("key");
    QTest::newRow("no flags: item") << 0 << "in"
                                    << "item";
    QTest::newRow("0x1: caption") << 0x1 << "in"
                                  << "Caption";
    QTest::newRow("0x20: internal") << 0x20 << "in"
                                    << "in";
    QTest::newRow("0x20 untrimmed") << 0x20 << " in "
                                    << " in ";
    QTest::newRow("0x20 blank: item") << 0x20 << "  "
                                      << "item";
    QTest::newRow("0x21 blank: caption") << 0x21 << "  "
                                         << "Caption";
    QTest::newRow("0x21: internal") << 0x21 << "in"
                                    << "in";
}

void TestCatalogCache::listKeys()
{
    QFETCH(int, flags);
    QFETCH(QString, internal);
    QFETCH(QString, key);
    const CatalogSptr catalog = loadInline(
            QStringLiteral(
                    "<BASECODE><BC_PK>B</BC_PK></BASECODE>"
                    "<PARAM><PARAM_PK>A</PARAM_PK></PARAM>"
                    "<COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[C]]</COL_Column_ID>"
                    "<COL_DataType>TXT</COL_DataType></COL>"
                    "<PARAMX><PX_PK>X</PX_PK><PX_BaseCode_FK>B</PX_BaseCode_FK>"
                    "<PX_Param_FK>A</PX_Param_FK><PX_Column_ID>C</PX_Column_ID>"
                    "<PX_ListClass_ID>LST</PX_ListClass_ID></PARAMX>"
                    "<LC><LC_PK>L</LC_PK><LC_Class_ID>[[LST]]</LC_Class_ID>"
                    "<LC_Profile_FK>P</LC_Profile_FK><LC_TypeFlags>%1</LC_TypeFlags></LC>"
                    "<LIST><LIST_Class_FK>L</LIST_Class_FK><LIST_Item>item</LIST_Item>"
                    "<LIST_Caption>[[Caption]]</LIST_Caption>"
                    "<LIST_Internal>%2</LIST_Internal></LIST>"
                    "<CATPRO><PRO_PK>P</PRO_PK></CATPRO>")
                    .arg(flags)
                    .arg(internal));
    QVERIFY(catalog->IsValid());
    const QList<CatalogInputField> fields = catalog->getItemById("B")->getFields();
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().itemList().size(), 1);
    QCOMPARE(fields.first().itemList().first().key(), QVariant(key));
}

void TestCatalogCache::continuousDefectListIsAValueList()
{
    const CatalogSptr catalog = loadInline(
            "<BASECODE><BC_PK>B</BC_PK></BASECODE><PARAM><PARAM_PK>A</PARAM_PK></PARAM>"
            "<COL><COL_Profile_FK>P</COL_Profile_FK><COL_Column_ID>[[C]]</COL_Column_ID>"
            "<COL_DataType>TXT</COL_DataType></COL>"
            "<PARAMX><PX_PK>X</PX_PK><PX_BaseCode_FK>B</PX_BaseCode_FK><PX_Param_FK>A</PX_Param_FK>"
            "<PX_Column_ID>C</PX_Column_ID><PX_ListClass_ID>LC_ID_CD</PX_ListClass_ID></PARAMX>"
            "<LC><LC_PK>L</LC_PK><LC_Class_ID>[[LC_ID_CD]]</LC_Class_ID><LC_Profile_FK>P</"
            "LC_Profile_FK>"
            "<LC_TypeFlags>1</LC_TypeFlags></LC>"
            "<LIST><LIST_Class_FK>L</LIST_Class_FK><LIST_Item>END1</LIST_Item>"
            "<LIST_Internal>S</LIST_Internal><LIST_SortOrder>2</LIST_SortOrder></LIST>"
            "<LIST><LIST_Class_FK>L</LIST_Class_FK><LIST_Item>END2</LIST_Item>"
            "<LIST_Internal>S</LIST_Internal><LIST_SortOrder>3</LIST_SortOrder></LIST>"
            "<CATPRO><PRO_PK>P</PRO_PK></CATPRO>");
    QVERIFY(catalog->IsValid());
    QCOMPARE(catalog->getContinousDefectCodes(), (QHash<QString, QString>{{"S", "END2"}}));
    const QList<Tavrin::Shared::ListItem> list =
            catalog->getItemById("B")->getFields().first().itemList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().key(), QVariant("S")); // keyed by the internal value, flags aside
    QCOMPARE(list.first().value(), QStringLiteral("END1"));
}

void TestCatalogCache::failedLoadIsReported()
{
    LogCapture log;
    const CatalogSptr broken = loadInline("<CATPRO><PRO_PK>P</PRO_PK></CATPRO><CATPRO/>");
    QCOMPARE(broken->status(), Catalog::StatusFailed);
    QVERIFY(!broken->IsValid());
    QCOMPARE(broken->catalogId(), QStringLiteral("inline"));
    QVERIFY(broken->getItemById(QString())); // the root is there, nothing is linked
    const QStringList errors = log.texts("[Log][error  ]", "CatalogLoader");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith("Catalog could not be read: inline "),
             qPrintable(errors.first()));
    QVERIFY(errors.first().contains("required column"));

    const CatalogSptr missing = CatalogLoader().loadCatalog(m_dir.filePath("absent.xml"), "gone");
    QCOMPARE(missing->status(), Catalog::StatusFailed);
    QCOMPARE(log.texts("[Log][error  ]", "CatalogLoader").size(), 2);
}

void TestCatalogCache::catalogPath()
{
    const QString id = install("<KTCAT/>");
    QCOMPARE(CatalogConfigData::findCatalogPath(id),
             m_dir.path() + "/catalog" + QString::number(m_files) + ".xml");
    QCOMPARE(CatalogManager::instance()->findFileNameById(id),
             CatalogConfigData::findCatalogPath(id));
    QCOMPARE(CatalogConfigData::findCatalogPath("unknown"), QString());
    CatalogConfigData::setCatalogFileNameProvider(nullptr);
    QCOMPARE(CatalogConfigData::findCatalogPath(id), QString());
    CatalogConfigData::setCatalogFileNameProvider(&m_provider);
    CatalogConfigData::setCatalogFolderPath("no-separator");
    QCOMPARE(CatalogConfigData::findCatalogPath(id),
             "no-separatorcatalog" + QString::number(m_files) + ".xml");
    CatalogConfigData::setCatalogFolderPath(m_dir.path() + QLatin1Char('/'));
}

void TestCatalogCache::cachedOnce()
{
    CatalogManager *manager = CatalogManager::instance();
    QSignalSpy ready(manager, &CatalogManager::catalogReady);
    const QString id = install(readFixture("standard.xml"));
    const CatalogSptr first = manager->getCatalog(id);
    const CatalogSptr second = manager->getCatalog(id);
    QVERIFY(first->IsValid());
    QCOMPARE(first.data(), second.data());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().value<CatalogSptr>().data(), first.data());
}

void TestCatalogCache::failedLoadIsRetried()
{
    CatalogManager *manager = CatalogManager::instance();
    QSignalSpy failed(manager, &CatalogManager::failedToLoadCatalog);
    QSignalSpy ready(manager, &CatalogManager::catalogReady);
    LogCapture log;

    const QString unknown = newId();
    QCOMPARE(manager->getCatalog(unknown)->status(), Catalog::StatusFailed);
    QCOMPARE(manager->getCatalog(unknown)->status(), Catalog::StatusFailed);
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(1).first().toString(), unknown);
    QCOMPARE(log.texts("[Log][error  ]", "CatalogLoader").size(), 2);

    // A broken file that is repaired later loads on the next request.
    const QString id = install("<KTCAT><CATPRO><PRO_PK>P</PRO_PK></CATPRO>");
    const CatalogSptr broken = manager->getCatalog(id);
    QCOMPARE(broken->status(), Catalog::StatusFailed);
    QVERIFY(writeCatalogFile(m_dir.filePath(QStringLiteral("catalog%1.xml").arg(m_files)),
                             "<KTCAT><CATPRO><PRO_PK>P</PRO_PK></CATPRO></KTCAT>"));
    const CatalogSptr repaired = manager->getCatalog(id);
    QVERIFY(repaired->IsValid());
    QVERIFY(repaired.data() != broken.data());
    QCOMPARE(repaired->profile(), QStringLiteral("P"));
    QCOMPARE(manager->getCatalog(id).data(), repaired.data());
    QCOMPARE(ready.count(), 1);
}

// The signals come after the cache's lock is released, so a slot may ask for catalogs.
void TestCatalogCache::slotMayAskAgain()
{
    CatalogManager *manager = CatalogManager::instance();
    const QString first = install("<KTCAT/>");
    const QString second = install("<KTCAT/>");
    CatalogSptr fromSlot;
    QString failedFromSlot;
    const auto readyConnection = connect(
            manager, &CatalogManager::catalogReady, this,
            [&](const CatalogSptr &catalog) {
                if (catalog->catalogId() == first)
                    fromSlot = manager->getCatalog(second);
            },
            Qt::DirectConnection);
    const auto failedConnection = connect(
            manager, &CatalogManager::failedToLoadCatalog, this,
            [&](const QString &id) {
                failedFromSlot = manager->getCatalog(first)->catalogId() + id;
            },
            Qt::DirectConnection);
    const QString unknown = newId();
    QFuture<void> done = QtConcurrent::run([&] {
        manager->getCatalog(first);
        manager->getCatalog(unknown);
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
    disconnect(readyConnection);
    disconnect(failedConnection);
    QVERIFY(fromSlot && fromSlot->IsValid());
    QCOMPARE(fromSlot->catalogId(), second);
    QCOMPARE(failedFromSlot, first + unknown);
}

void TestCatalogCache::concurrentFirstRequest()
{
    CatalogManager *manager = CatalogManager::instance();
    QString xml = "<KTCAT><CATPRO><PRO_PK>P</PRO_PK></CATPRO>";
    for (int i = 0; i < 3000; ++i)
        xml += QStringLiteral("<BASECODE><BC_PK>B%1</BC_PK><BC_Code>[[C%1]]</BC_Code></BASECODE>")
                       .arg(i);
    xml += "</KTCAT>";
    const QString id = install(xml);
    QSignalSpy ready(manager, &CatalogManager::catalogReady);
    const int callsBefore = m_provider.calls();

    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QSemaphore start;
    QList<QFuture<CatalogSptr>> futures;
    for (int i = 0; i < 8; ++i) {
        futures.append(QtConcurrent::run(&pool, [&] {
            start.acquire();
            return manager->getCatalog(id);
        }));
    }
    start.release(8);
    QSet<Catalog *> seen;
    for (QFuture<CatalogSptr> &future : futures) {
        const CatalogSptr catalog = future.result();
        QVERIFY(catalog->IsValid());
        seen.insert(catalog.data());
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(m_provider.calls() - callsBefore, 1); // one path look-up: the file was read once
    QCOMPARE(ready.count(), 1);
    QCOMPARE((*seen.begin())->getCatalogItems().size(), 3001);
}

void TestCatalogCache::threeDSupport_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("supported");
    QTest::newRow("bit 31") << "2147483648" << true;
    QTest::newRow("bit 31 among others") << "2147483649" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("bit 32 only counts low 32 bits") << "4294967296" << false;
    QTest::newRow("minus one") << "-1" << true;
    QTest::newRow("not a number") << "x" << false;
}

void TestCatalogCache::threeDSupport()
{
    QFETCH(QString, style);
    QFETCH(bool, supported);
    CatalogManager *manager = CatalogManager::instance();
    const QString id =
            install("<KTCAT><CATALOG><CAT_Style>" + style + "</CAT_Style></CATALOG></KTCAT>");
    QCOMPARE(manager->is3DSupportedCatalog(id), supported);
    // Remembered: a changed file is not read again in this run.
    QVERIFY(writeCatalogFile(
            m_dir.filePath(QStringLiteral("catalog%1.xml").arg(m_files)),
            supported ? "<KTCAT/>"
                      : "<KTCAT><CATALOG><CAT_Style>2147483648</CAT_Style></CATALOG></KTCAT>"));
    QCOMPARE(manager->is3DSupportedCatalog(id), supported);
    QVERIFY(!manager->is3DSupportedCatalog(newId()));
}

QTEST_GUILESS_MAIN(TestCatalogCache)
#include "tst_catalogcache.moc"
