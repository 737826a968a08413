/*
 * Checks the flat list of codes that the model builds from a catalog: rows and their order, roles,
 * and the signals and log lines of repeated and failed loads. initTestCase installs "cat-models"
 * once for the tests after it, and failedLoadThenRetry adds a second id while it runs. Each test
 * builds a model of its own, so no rows or ids carry over between them.
 */
#include "catalogmodelsfixture.h"
#include "testsupport/logcapture.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogmanager.h"
#include "libcatalogmodels/catalogobservationcodemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Tavrin::CatalogModels::CatalogObservationCodeModel;

class TestCodeModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows();
    void roles();
    void sameIdTwice();
    void failedLoadThenRetry();

private:
    // A member, so the installed files and the file name provider last as long as the test object.
    CatalogFiles m_catalogs;
};

void TestCodeModel::initTestCase()
{
    QVERIFY(m_catalogs.isValid());
    QVERIFY(m_catalogs.install("cat-models", "models.xml"));
}

void TestCodeModel::rows()
{
    const auto catalog = Tavrin::Catalogs::CatalogManager::instance()->getCatalog("cat-models");
    QVERIFY(catalog->IsValid());
    const int tableSize = catalog->getCatalogItems().size();

    CatalogObservationCodeModel model;
    // Attached before the load, so that the reset done by setCatalogId is watched too; a broken
    // model rule is reported as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setCatalogId("cat-models");
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // Roles 256 to 258 start at Qt::UserRole and give code, text and id, so item B2 reads
        // "BAC|Fracture|B2".
        rows.append(model.data(index, 256).toString() + QLatin1Char('|')
                    + model.data(index, 257).toString() + QLatin1Char('|')
                    + model.data(index, 258).toString());
    }
    // Leaves only (B1, E1 and B6 have children), no orphan (E9), plain character order:
    // digits, then capitals, then small letters. The category never shows; virtual B6 neither.
    QCOMPARE(rows, (QStringList{"1XA|Digit code|B7", "BABAA|Crack, Longitudinal, Open|E2",
                                "BABAB|Crack, Longitudinal, Closed|E4", "BABB|Crack, Circular|E3",
                                "BAC|Fracture|B2", "BBCA|Fine|E6", "BCA|Lateral|B3",
                                "BCV|Hidden|B4", "BDA|Bend|B5", "bab|Small code|B8"}));
    // The walk looked items up without adding empty entries to the table it iterated.
    QCOMPARE(catalog->getCatalogItems().size(), tableSize);
    QVERIFY(!catalog->getCatalogItems().contains("nowhere"));
}

void TestCodeModel::roles()
{
    CatalogObservationCodeModel model;
    model.setCatalogId("cat-models");
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{256, "modelData_ObservationCode"},
                                                        {257, "modelData_ObservationText"},
                                                        {258, "modelData_ObservationId"}}));
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    // The row count is one past the last row, so this index matches no item.
    QVERIFY(!model.data(model.index(model.rowCount()), 256).isValid());
    // 0x23 is selectable (0x01), editable (0x02) and enabled (0x20).
    QCOMPARE(int(model.flags(model.index(0))), 0x23);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
}

void TestCodeModel::sameIdTwice()
{
    CatalogObservationCodeModel model;
    QSignalSpy changed(&model, &CatalogObservationCodeModel::catalogIdChanged);
    QSignalSpy reset(&model, &CatalogObservationCodeModel::modelReset);
    LogCapture log;
    model.setCatalogId("cat-models");
    model.setCatalogId("cat-models");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(log.texts("[Log][info   ]", "CatalogObservationCodeModel"),
             QStringList{"[setCatalogId] same id, skipping reload"});
    QCOMPARE(model.catalogId(), QStringLiteral("cat-models"));
}

void TestCodeModel::failedLoadThenRetry()
{
    CatalogObservationCodeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy failed(&model, &CatalogObservationCodeModel::faildToLoadCatalog);
    QSignalSpy changed(&model, &CatalogObservationCodeModel::catalogIdChanged);
    model.setCatalogId("cat-models");
    // Rows must be there first, or the zero count after the failed load would prove nothing.
    QVERIFY(model.rowCount() > 0);

    LogCapture log;
    model.setCatalogId("cat-appears");
    QCOMPARE(failed.count(), 1);
    // Still the one signal of the first load: the failure shows in faildToLoadCatalog, the empty
    // id and the cleared rows.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.catalogId().isEmpty());
    QCOMPARE(log.texts("[Log][error  ]", "CatalogObservationCodeModel"),
             QStringList{"[setCatalogId] catalog not found or failed to load for id=cat-appears"});

    // The same id again is tried again: the catalog has appeared meanwhile.
    QVERIFY(m_catalogs.install("cat-appears", "models.xml"));
    model.setCatalogId("cat-appears");
    QCOMPARE(failed.count(), 1);
    QCOMPARE(changed.count(), 2);
    // The same fixture under another id, so the same ten rows as in rows().
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.catalogId(), QStringLiteral("cat-appears"));
}

QTEST_GUILESS_MAIN(TestCodeModel)
#include "tst_codemodel.moc"
