/*
 * Exercises the catalog entry list model with no GUI. Every slot builds its own model on the
 * stack, so no state passes between slots and their order does not matter. Entries go in through
 * setItems and are read back both through the item model interface and through the model's own
 * getters.
 */
#include "libcatalogmodels/catalogitemmenuitemmodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using Tavrin::CatalogModels::CatalogItemMenuItemModel;
using Tavrin::Shared::ListItem;

class TestMenuItemModel : public QObject
{
    Q_OBJECT

private slots:
    void newModelIsEmpty();
    void rowsAndRoles();
    void listItemOutsideTheRows();
    void flagsAndTester();
};

void TestMenuItemModel::newModelIsEmpty()
{
    CatalogItemMenuItemModel model;
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.caption().isEmpty());
    QCOMPARE(model.getSelectedIndex(), -1);
    // Role 256 equals Qt::UserRole, so the custom roles count up from there. Views bind by these
    // names, so a renamed role fails here first.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{256, "modelData_Caption"},
                                                        {257, "modelData_UniqueId"},
                                                        {258, "modelData_ModelIndex"}}));
}

void TestMenuItemModel::rowsAndRoles()
{
    CatalogItemMenuItemModel model;
    model.setItems(
            {ListItem("a", "Alpha", "a"), ListItem("b", "Beta", "b"), ListItem("c", "Gamma", "c")});
    model.setCaption("Title");
    model.setSelectedIndex(7); // not checked against the rows
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0); // flat: entries have no children
    const QModelIndex row1 = model.index(1, 0);
    // Both index roles answer with the row number, not with the entry's key: row 1 gives 1
    // although its key is "b".
    QCOMPARE(model.data(row1, 257), QVariant(1));
    QCOMPARE(model.data(row1, 258), QVariant(1));
    QCOMPARE(model.data(row1, 256), QVariant("Beta"));
    QCOMPARE(model.data(row1, Qt::DisplayRole), QVariant("Beta"));
    QVERIFY(!model.data(row1, 259).isValid());
    QVERIFY(!model.data(model.index(3, 0), 256).isValid());
    QCOMPARE(model.getSelectedIndex(), 7);
    QCOMPARE(model.caption(), QStringLiteral("Title"));
}

void TestMenuItemModel::listItemOutsideTheRows()
{
    CatalogItemMenuItemModel model;
    model.setItems({ListItem("a", "Alpha", "va"), ListItem("b", "Beta", "vb")});
    QCOMPARE(model.getListItem(1).value(), QStringLiteral("vb"));
    // With two entries, 2 is the first row past the end and -1 lies below the first. Each must
    // yield an empty item.
    for (int row : {5, -1, 2}) {
        const ListItem item = model.getListItem(row);
        QVERIFY(!item.key().isValid());
        QVERIFY(item.text().isEmpty());
        QVERIFY(item.value().isEmpty());
    }
}

void TestMenuItemModel::flagsAndTester()
{
    CatalogItemMenuItemModel model;
    model.setItems({ListItem("a", "Alpha", "a"), ListItem("b", "Beta", "b")});
    // Filled before it is handed out, as the provider does; the tester checks it then.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
    // 0x21 is Qt::ItemIsSelectable (0x01) plus Qt::ItemIsEnabled (0x20), and nothing else.
    QCOMPARE(int(model.flags(model.index(0, 0))), 0x21);
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.parent(model.index(1, 0)).isValid());
}

QTEST_GUILESS_MAIN(TestMenuItemModel)
#include "tst_menuitemmodel.moc"
