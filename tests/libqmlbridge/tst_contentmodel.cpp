/*
 * Checks that the form's list model shows the rows of the template its loader holds, and none
 * while the loader is loading, has failed, is unset or is deleted. The set-up installs a registry
 * with three templates, two of them with files written here, and each test gets a fresh data
 * accessor for an empty node. Loading is asynchronous, so the tests wait for the loader to settle
 * before they count rows. The last test validates the form and compares the results with what the
 * model's rows report.
 */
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

// Runs the event loop until the loader stops loading, for at most 10 seconds. An error counts as
// settled too, so callers that need a ready template check the status or the rows themselves.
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
    // Made anew before each test. The test object is its parent and deletes the last one.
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
    // The columns become rows in this order: OBJ_Key is mandatory and gets row 0, OBJ_Street is
    // optional and gets row 1.
    QVERIFY(writeTestFile(folder + "tpl_two.xml",
                          templateWithColumns("T-TWO", "detail_n", "NODE",
                                              {{"OBJ_Key", true}, {"OBJ_Street", false}})));
    QVERIFY(writeTestFile(folder + "tpl_one.xml",
                          templateWithColumns("T-ONE", "detail_n", "NODE", {{"OBJ_Key", false}})));
}

void TestContentModel::cleanupTestCase()
{
    removeInstalledTemplates();
}

void TestContentModel::init()
{
    // The pointer is null before the first test, where delete does nothing. Later the models that
    // used the old accessor are already gone, as they are local to their tests.
    delete m_accessor;
    m_accessor = new CMVVirtualDomainObjectDataAccessor(this);
    // The object gets no values, which is what leaves the mandatory key empty for the validation
    // test.
    m_accessor->initializeObjectData(Tavrin::Database::ObjectTypeNode, {}, QVariantList());
}

void TestContentModel::rowsFollowTheLoader()
{
    CMVObjectContentListModel model;
    model.setDataAccessor(m_accessor);
    // Declared after the model, so the loader is destroyed first, while the model still has it
    // set.
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    // Set while loading: empty until ready.
    model.setTemplateLoader(&loader);
    // The loader may already be done at this point, so the empty model is only checked while it
    // still loads.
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
    // Both spies exist before the first assignment, so the one change counted below is that first
    // one.
    QSignalSpy changed(&model, &CMVObjectContentListModel::templateLoaderChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // A loader handed over ready fills the model at once.
    model.setTemplateLoader(&loader);
    QCOMPARE(model.rowCount(), 2);
    // How often filling the model resets it is left open; only the second assignment must add no
    // reset.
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
    // Waiting until the load has ended gives a connection that was left behind the time to refill
    // the model.
    QVERIFY(settled(loader));
    QCOMPARE(model.rowCount(), 0);

    // A loader that goes away first reads as none.
    auto *gone = new CMVTemplateLoader;
    model.setTemplateLoader(gone);
    delete gone;
    // The model must notice the deletion, or it would hand out a dangling pointer.
    QVERIFY(!model.templateLoader());
}

void TestContentModel::validationResults()
{
    CMVObjectContentListModel model;
    // Without an accessor and a loader there are no rows, so there are no results either.
    QVERIFY(model.queryValidationResults().isEmpty());
    model.setDataAccessor(m_accessor);
    CMVTemplateLoader loader;
    loader.setTemplateId("T-TWO");
    model.setTemplateLoader(&loader);
    // Validation needs the rows, and they exist only once the template is ready.
    QVERIFY(settled(loader));
    model.validateModel();
    // The key's check against the other names is read off this thread.
    QTRY_VERIFY(!model.nameCheckPending());
    const QList<int> results = model.queryValidationResults();
    // One result per row, in row order, so the index into the list is the row number.
    QCOMPARE(results.size(), model.rowCount());
    // The empty mandatory key fails, the optional street passes.
    QVERIFY(results.at(0) != int(CValidator::ValidationSuccess));
    QCOMPARE(results.at(1), int(CValidator::ValidationSuccess));
    // The list and the role are two ways to the same results and must agree for every row.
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
