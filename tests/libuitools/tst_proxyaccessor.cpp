/*
 * Checks that a sort and filter proxy driven by role names, and an accessor that reads model data
 * by role name, keep finding the right role number. A small model supplies four rows and can move
 * its key to another role during a reset. The tests vary the order in which name, source and
 * pattern are set, then compare the visible rows, the resolved roles and the number of change
 * signals.
 */
#include "libuitools/cqmlmodeldataaccessor.h"
#include "libuitools/cqmlsortfilterproxymodel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using Tavrin::UiTools::CQmlModelDataAccessor;
using Tavrin::UiTools::CQmlSortFilterProxyModel;

namespace {

// Both numbers lie above Qt::UserRole, clear of the roles Qt defines itself.
enum Roles { KeyRole = Qt::UserRole + 1, TypeRole = Qt::UserRole + 2 };

// Rows of a table key and an element type; the role numbers can be moved by a reset.
class KeyModel : public QStandardItemModel
{
public:
    explicit KeyModel(int keyRole = KeyRole) { fill(keyRole); }

    void fill(int keyRole)
    {
        // Drops the old rows first, so a refill leaves four rows and no data under the former key
        // role.
        clear();
        m_keyRole = keyRole;
        const QList<QPair<QString, QString>> rows = {{"SEC1", "FreeText"},
                                                     {"NOD1", "StaticText"},
                                                     {"nod2", "FreeText"},
                                                     {"SEC2", "Picture"}};
        // The text goes into the custom roles only. The display role stays empty, so a filter that
        // falls back to it cannot match these rows by accident.
        for (const auto &row : rows) {
            auto *item = new QStandardItem;
            item->setData(row.first, keyRole);
            item->setData(row.second, TypeRole);
            appendRow(item);
        }
    }
    // A reset that moves the key to another role number.
    void resetWithKeyRole(int keyRole)
    {
        // The begin and end calls stay outside the blocked stretch, so a proxy sees exactly one
        // reset. Without the blocking, the clear and the inserts in fill would send signals of
        // their own. By the time the reset ends, roleNames already reports the new number.
        beginResetModel();
        blockSignals(true);
        fill(keyRole);
        blockSignals(false);
        endResetModel();
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{m_keyRole, "tDirKey"}, {TypeRole, "type"}, {Qt::DisplayRole, "display"}};
    }

private:
    int m_keyRole = KeyRole;
};

// Collects the text of column 0 in the model's own row order, so for a proxy the result shows both
// which rows pass and their order.
QStringList keys(const QAbstractItemModel &model, int role)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data(role).toString();
    return result;
}

} // namespace

class TestProxyAccessor : public QObject
{
    Q_OBJECT

private slots:
    void filterRoleResolvedAfterTheSource();
    void filterRoleSetAfterTheSourceInOneTurn();
    void changeSignalsOnce();
    void resetReResolvesTheRole();
    void patterns();
    void accessor();
};

void TestProxyAccessor::filterRoleResolvedAfterTheSource()
{
    KeyModel model;
    CQmlSortFilterProxyModel proxy;
    proxy.setFilterRoleName("tDirKey");
    proxy.setFilterWildcard("SEC*");
    // Without a source there are no role names to search, so the display role stays in use until
    // the source arrives.
    QCOMPARE(proxy.filterRole(), int(Qt::DisplayRole));
    proxy.setSourceModel(&model);
    QCOMPARE(proxy.filterRole(), int(KeyRole));
    QCOMPARE(keys(proxy, KeyRole), QStringList({"SEC1", "SEC2"}));
    QCOMPARE(proxy.roleNames(), model.roleNames());
    // An unknown name selects the display role.
    proxy.setFilterRoleName("nothing");
    QCOMPARE(proxy.filterRole(), 0);
}

void TestProxyAccessor::filterRoleSetAfterTheSourceInOneTurn()
{
    KeyModel model;
    CQmlSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // QML may assign the role name after the source in the same initialisation; the base class
    // role is then changed behind the proxy's back, and the next turn resolves the name again.
    proxy.setFilterRoleName("type");
    proxy.setFilterRole(0);
    proxy.setFilterFixedString("FreeText");
    // Polling runs the event loop, which is needed because the name is resolved again only in a
    // later turn. Until then the filter looks at role 0.
    QTRY_COMPARE(proxy.filterRole(), int(TypeRole));
    QCOMPARE(keys(proxy, KeyRole), QStringList({"SEC1", "nod2"}));
}

void TestProxyAccessor::changeSignalsOnce()
{
    CQmlSortFilterProxyModel proxy;
    QSignalSpy filterName(&proxy, &CQmlSortFilterProxyModel::filterRoleNameChanged);
    QSignalSpy sortName(&proxy, &CQmlSortFilterProxyModel::sortRoleNameChanged);
    QSignalSpy caseSensitive(&proxy, &CQmlSortFilterProxyModel::caseSensitiveFilterChanged);
    // The second round sets the same values again and must stay silent. Case sensitivity is on by
    // default, so switching it off counts as one change.
    for (int i = 0; i < 2; ++i) {
        proxy.setFilterRoleName("type");
        proxy.setSortRoleName("tDirKey");
        proxy.setCaseSensitiveFilter(false);
    }
    QCOMPARE(filterName.count(), 1);
    QCOMPARE(sortName.count(), 1);
    QCOMPARE(caseSensitive.count(), 1);
    QVERIFY(!proxy.caseSensitiveFilter());
    // Only set with a source: the sort role is resolved when its name is set.
    QCOMPARE(proxy.sortRole(), int(Qt::DisplayRole));
    KeyModel model;
    proxy.setSourceModel(&model);
    // A different name is used, so that this is a real change and the role is looked up in the new
    // source.
    proxy.setSortRoleName("type");
    QCOMPARE(proxy.sortRole(), int(TypeRole));
}

void TestProxyAccessor::resetReResolvesTheRole()
{
    KeyModel model;
    CQmlSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterRoleName("tDirKey");
    proxy.setFilterWildcard("NOD*");
    proxy.setCaseSensitiveFilter(false);
    QCOMPARE(keys(proxy, KeyRole), QStringList({"NOD1", "nod2"}));
    // The key moves from UserRole + 1 to UserRole + 7 while the name stays the same. The proxy
    // must look the name up again, or it would filter on a role that no longer holds data.
    model.resetWithKeyRole(Qt::UserRole + 7);
    QCOMPARE(proxy.filterRole(), Qt::UserRole + 7);
    QCOMPARE(keys(proxy, Qt::UserRole + 7), QStringList({"NOD1", "nod2"}));
}

void TestProxyAccessor::patterns()
{
    KeyModel model;
    CQmlSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterRoleName("tDirKey");
    proxy.setCaseSensitiveFilter(false);
    proxy.setFilterWildcard("*");
    QCOMPARE(proxy.rowCount(), 4);
    proxy.setFilterWildcard("NOD*");
    // The wildcard text can be read back through both properties.
    QCOMPARE(proxy.property("filterRegExp").toString(), QStringLiteral("NOD*"));
    QCOMPARE(proxy.property("filterWildcard").toString(), QStringLiteral("NOD*"));
    // The expression matches SEC1 and SEC2. Once it is set, the filterRegExp and filterFixedString
    // properties both read as empty although the filter is active.
    proxy.setFilterRegExp("^S.C\\d$");
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.property("filterRegExp").toString(), QString());
    QCOMPARE(proxy.property("filterFixedString").toString(), QString());
    proxy.setCaseSensitiveFilter(true);
    proxy.setFilterFixedString("nod2");
    QCOMPARE(keys(proxy, KeyRole), QStringList("nod2"));
    QCOMPARE(proxy.property("filterFixedString").toString(), QStringLiteral("nod2"));
    // Clearing the proxy leaves the filter and the source rows in place, so the same single row is
    // still shown.
    proxy.clear();
    QCOMPARE(keys(proxy, KeyRole), QStringList("nod2"));
}

void TestProxyAccessor::accessor()
{
    CQmlModelDataAccessor accessor;
    QSignalSpy changed(&accessor, &CQmlModelDataAccessor::modelChanged);
    QVERIFY(!accessor.data(0, 0, "type").isValid());
    KeyModel model;
    accessor.setModel(&model);
    // Setting the same model again is no change and sends no signal.
    accessor.setModel(&model);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(accessor.data(1, 0, "tDirKey").toString(), QStringLiteral("NOD1"));
    QCOMPARE(accessor.data(3, 0, "type").toString(), QStringLiteral("Picture"));
    // Row 9 is past the four rows and gives an invalid value.
    QVERIFY(!accessor.data(9, 0, "type").isValid());
    // An unknown name asks the model for role -1, not for the display role.
    model.item(1)->setData(QStringLiteral("role minus one"), -1);
    model.item(1)->setData(QStringLiteral("shown"), Qt::DisplayRole);
    QCOMPARE(accessor.data(1, 0, "unknown").toString(), QStringLiteral("role minus one"));
    QCOMPARE(accessor.data(1, 0, "display").toString(), QStringLiteral("shown"));
    {
        // The model dies at the end of this block while the accessor still refers to it. The
        // accessor must then report no model and return invalid values, not follow a dangling
        // pointer.
        KeyModel shortLived;
        accessor.setModel(&shortLived);
    }
    QVERIFY(!accessor.model());
    QVERIFY(!accessor.data(0, 0, "type").isValid());
    accessor.setModel(nullptr);
    // One signal came from the first model and one from the short-lived one. Its destruction and
    // the null assignment together add just one more.
    QCOMPARE(changed.count(), 3);
}

// No window system is needed, but the application object is, as the polling test depends on an
// event loop.
QTEST_GUILESS_MAIN(TestProxyAccessor)
#include "tst_proxyaccessor.moc"
