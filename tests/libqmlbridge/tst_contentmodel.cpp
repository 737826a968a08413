#include "libapplogic/cvalidator.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/cmvobjectcontentlistmodel.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"

#include "testapplication.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::AppLogic::CValidator;
using Tavrin::CATManagement::CTemplateLoader;
using Tavrin::QmlWrapper::CMVTemplateLoader;
using Tavrin::QmlWrapper::CMVVirtualDomainObjectDataAccessor;

namespace {

// A node template whose detail view shows the given columns (bound column, mandatory).
QByteArray nodeTemplate(const QString &id, const QList<QPair<QString, bool>> &columns)
{
    QString text = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK>"
                                  "<TPL_Unit>m</TPL_Unit></SYSTPL><PROGVIEW><PV_PK>V</PV_PK>"
                                  "<PV_Key>detail_n</PV_Key></PROGVIEW>")
                           .arg(id);
    int order = 0;
    for (const auto &column : columns)
        text += QStringLiteral("<SYSCOL><COL_ProgView_FK>V</COL_ProgView_FK><COL_Bound_Column>%1"
                               "</COL_Bound_Column><TDIR_Key>NODE</TDIR_Key><COL_Caption>%1"
                               "</COL_Caption><COL_DataType>TXT</COL_DataType><COL_Visible>true"
                               "</COL_Visible><COL_Mandatory>%2</COL_Mandatory><COL_SortOrder>%3"
                               "</COL_SortOrder></SYSCOL>")
                        .arg(column.first, column.second ? "true" : "false")
                        .arg(++order);
    return (text + QStringLiteral("</TavrinTemplate>")).toUtf8();
}

bool settled(const CTemplateLoader &loader)
{
    return QTest::qWaitFor(
            [&loader] { return loader.templateStatus() != CTemplateLoader::TemplateStatusLoading; },
            10000);
}

} // namespace

// The form model that QML creates, over template loaders of a core application with a registry
// of its own: its rows follow the loader's status.
class TestContentModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rowsFollowTheLoader();
    void sameLoaderTwice();
    void unsetLoader();
    void validationResults();

private:
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    CMVVirtualDomainObjectDataAccessor *m_accessor = nullptr;
};

void TestContentModel::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // The registry and the file of the two templates; "T-GONE" has no file.
    QVERIFY(installTemplatesAndInit({{"T-TWO", "tpl_two", ""},
                                     {"T-ONE", "tpl_one", ""},
                                     {"T-GONE", "tpl_gone", QString()}}));
    const QString folder = CApplicationDirectories::templateDirectory();
    QVERIFY(writeTestFile(folder + "tpl_two.xml",
                          nodeTemplate("T-TWO", {{"OBJ_Key", true}, {"OBJ_Street", false}})));
    QVERIFY(writeTestFile(folder + "tpl_one.xml", nodeTemplate("T-ONE", {{"OBJ_Key", false}})));
}

void TestContentModel::cleanupTestCase()
{
    removeInstalledTemplates();
}

void TestContentModel::init()
{
    delete m_accessor;
    m_accessor = new CMVVirtualDomainObjectDataAccessor(this);
    m_accessor->initializeObjectData(Tavrin::Database::ObjectTypeNode, {}, QVariantList());
}

void TestContentModel::rowsFollowTheLoader()
{
    CMVObjectContentListModel model;
    model.setDataAccessor(m_accessor);
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    // Set while loading: empty until ready.
    model.setTemplateLoader(&loader);
    if (loader.templateStatus() == CTemplateLoader::TemplateStatusLoading)
        QCOMPARE(model.rowCount(), 0);
    QVERIFY(settled(loader));
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1), CMVObjectContentListModel::RoleBoundColumn).toString(),
             QStringLiteral("OBJ_Street"));

    // Another template: empty at once, then the new rows.
    QSignalSpy status(&loader, &CTemplateLoader::templateStatusChanged);
    loader.setTemplateId("T-ONE");
    if (loader.templateStatus() == CTemplateLoader::TemplateStatusLoading)
        QCOMPARE(model.rowCount(), 0);
    QVERIFY(settled(loader));
    QCOMPARE(model.rowCount(), 1);

    // A template that fails to load leaves the model empty.
    loader.setTemplateId("T-GONE");
    QVERIFY(settled(loader));
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusError);
    QCOMPARE(model.rowCount(), 0);
}

void TestContentModel::sameLoaderTwice()
{
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    QVERIFY(settled(loader));
    CMVObjectContentListModel model;
    model.setDataAccessor(m_accessor);
    QSignalSpy changed(&model, &CMVObjectContentListModel::templateLoaderChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // A loader handed over ready fills the model at once.
    model.setTemplateLoader(&loader);
    QCOMPARE(model.rowCount(), 2);
    const int resets = reset.count();
    model.setTemplateLoader(&loader);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), resets);
}

void TestContentModel::unsetLoader()
{
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    QVERIFY(settled(loader));
    CMVObjectContentListModel model;
    model.setDataAccessor(m_accessor);
    model.setTemplateLoader(&loader);
    QCOMPARE(model.rowCount(), 2);
    QSignalSpy changed(&model, &CMVObjectContentListModel::templateLoaderChanged);
    model.setTemplateLoader(nullptr);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    // The old loader is no longer followed.
    loader.setTemplateId("T-ONE");
    QVERIFY(settled(loader));
    QCOMPARE(model.rowCount(), 0);

    // A loader that goes away first reads as none.
    auto *gone = new CMVTemplateLoader;
    model.setTemplateLoader(gone);
    delete gone;
    QVERIFY(!model.templateLoader());
}

void TestContentModel::validationResults()
{
    CMVObjectContentListModel model;
    QVERIFY(model.queryValidationResults().isEmpty());
    model.setDataAccessor(m_accessor);
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    model.setTemplateLoader(&loader);
    QVERIFY(settled(loader));
    model.validateModel();
    const QList<int> results = model.queryValidationResults();
    QCOMPARE(results.size(), model.rowCount());
    // The empty mandatory key fails, the optional street passes.
    QVERIFY(results.at(0) != int(CValidator::ValidationSuccess));
    QCOMPARE(results.at(1), int(CValidator::ValidationSuccess));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(results.at(row),
                 model.data(model.index(row), CMVObjectContentListModel::RoleValidationResult)
                         .toInt());
}

int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    TestContentModel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contentmodel.moc"
