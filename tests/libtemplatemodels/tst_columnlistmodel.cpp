/*
 * Checks the column list model, which turns the visible columns of one program view into rows, and
 * the column proxy, which answers for one column together with its value list. Model tests take
 * the template that init() builds, hand it and a view key to a TestModel, and then read the rows
 * through the model's roles. Proxy tests leave the model out and build a ProxyFixture from one
 * column and a list of entries. Most proxy tests are table driven: a _data function fills the rows
 * and the function of the same name runs once for each of them.
 */
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"
#include "libtemplatemodels/ccolumnproxy.h"

#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"

#include "../testsupport/logcapture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Tavrin::Templates;
using namespace Tavrin::TemplateModels;
using Tavrin::Shared::CInputType;

namespace {

// The private object is created before the base class is constructed, so its constructor receives
// a reference to a model that does not exist yet. It may keep that reference but must not call
// through it.
class TestModel : public CColumnListModel
{
public:
    TestModel() : CColumnListModel(*new CColumnListModelPrivate(*this)) { }
    CColumnProxy *columnProxyForColumnBound(const QString &bound) const override
    {
        // The proxies are looked up by row, so they have to stay parallel to the visible columns.
        // In the grid view "OBJ_Size" gives row 1 and so proxies.at(1); a hidden or unknown name
        // gives -1 and ends as nullptr instead of an access out of range.
        const int row = d_ptr->rowIndexFromColumnName(bound);
        return row >= 0 ? d_ptr->proxies.at(row) : nullptr;
    }
    CColumnListModelPrivate *d() const { return d_ptr; }
};

// The caption is derived from the name, so "OBJ_Key" gets "Caption OBJ_Key", the text that
// rolesOfARow() expects. The caller receives a bare pointer and has to pass it to an owner.
CTemplateColumn *textColumn(const QString &bound, bool visible, const QString &table = "SECTION",
                            int control = 0)
{
    auto *column = new CTextColumn;
    column->setBoundColumn(bound);
    column->setCaption("Caption " + bound);
    column->setTableName(table);
    column->setVisible(visible);
    column->setControlType(control);
    return column;
}

// The number of items decides the length. A missing caption falls back to the item and a missing
// internal value is a null string, so entries({"100", "150"}) gives two entries whose captions are
// "100" and "150". The caller owns the entries.
QList<CListItem *> entries(const QStringList &items, const QStringList &captions = {},
                           const QStringList &internals = {})
{
    QList<CListItem *> list;
    for (int i = 0; i < items.size(); ++i) {
        auto *e = new CListItem;
        e->setItem(items.at(i));
        e->setCaption(captions.value(i, items.at(i)));
        e->setInternalValue(internals.value(i));
        list.append(e);
    }
    return list;
}

// Owns the column and its list entries for a proxy made in a test.
struct ProxyFixture
{
    // The column is dereferenced here and must not be null. The proxy is declared last because it
    // refers to the column: members are built in the order of declaration and destroyed in
    // reverse, so the column outlives the proxy.
    ProxyFixture(CTemplateColumn *c, const QList<CListItem *> &l) : column(c), list(l), proxy(*c, l)
    { }
    // The column needs no line here, since the unique_ptr deletes it. The list holds bare
    // pointers, so its entries have to be deleted by hand.
    ~ProxyFixture() { qDeleteAll(list); }
    std::unique_ptr<CTemplateColumn> column;
    QList<CListItem *> list;
    CColumnProxy proxy;
};

// A column that reports its own deletion.
class WatchedColumn : public CTextColumn
{
public:
    // The flag is written in the destructor, so the bool must outlive the column. The column makes
    // itself visible because a hidden one would never become a row.
    explicit WatchedColumn(bool *deleted) : m_deleted(deleted)
    {
        setBoundColumn("OBJ_Watched");
        setCaption("Watched");
        setVisible(true);
    }
    ~WatchedColumn() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

// Hands back the pointer it was given, so that a new column can get its flags within the call that
// passes it to a ProxyFixture.
CTemplateColumn *withFlags(CTemplateColumn *column, int flags)
{
    column->setTypeFlags(flags);
    return column;
}

} // namespace

class TestColumnListModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so a test may replace
    // the views of m_template without affecting the next one.
    void init();
    void rowsAreTheVisibleColumns();
    void keyAndTemplateChanges();
    void rowsReadableWhileAnotherTemplateComes();
    void rolesOfARow();
    void displayFormatOnlyOfADateColumn();
    void inputType_data();
    void inputType();
    void valueFromListIndex_data();
    void valueFromListIndex();
    void listIndexFromDecimalValue_data();
    void listIndexFromDecimalValue();
    void approxFromList_data();
    void approxFromList();
    void validateValue_data();
    void validateValue();
    void limitsAndExternalSource();
    void isEditableList_data();
    void isEditableList();

private:
    QSharedPointer<CCatalogTemplate> m_template;
};

void TestColumnListModel::init()
{
    m_template = QSharedPointer<CCatalogTemplate>::create();
    // The hidden columns stand between the visible ones so that row and column position differ:
    // OBJ_Size is column 2 but row 1, and OBJ_Last is column 4 but row 2. A model that mixed up
    // the two numbers would fail on them.
    auto *view = new CProgramView;
    view->setKey("grid");
    auto *sized = textColumn("OBJ_Size", true);
    // This name ties the column to the item list added below under the same name; without the
    // match the proxy of OBJ_Size would have no list.
    sized->setDataSource("Sizes");
    auto *last = textColumn("OBJ_Last", true);
    last->setMandatory(true);
    view->setColumns({textColumn("OBJ_Key", true), textColumn("OBJ_Hidden1", false), sized,
                      textColumn("OBJ_Hidden2", false), last});
    m_template->setProgramViews({view});
    m_template->addItemList("Sizes", entries({"100", "150"}));
}

void TestColumnListModel::rowsAreTheVisibleColumns()
{
    TestModel model;
    // The tester follows the model's signals and reports a broken model contract as a test
    // failure. It is attached before the first change so that it sees each reset.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.d()->setCatalogTemplate(m_template);
    // A template alone gives no rows; a view key has to choose one of its views first.
    QCOMPARE(model.rowCount(), 0);
    model.setProgramViewKey("grid");
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.d()->columnFromIndex(0)->boundColumn(), QString("OBJ_Key"));
    QCOMPARE(model.d()->columnFromIndex(2)->boundColumn(), QString("OBJ_Last"));
    // Row 3 is one past the end. A row outside the range on either side gives nullptr, so callers
    // can test the result instead of the range.
    QCOMPARE(model.d()->columnFromIndex(3), nullptr);
    QCOMPARE(model.d()->columnFromIndex(-1), nullptr);
    QCOMPARE(model.d()->rowIndexFromColumnName("OBJ_Size"), 1);
    // The column exists in the view, but being hidden it has no row and is reported like an
    // unknown name.
    QCOMPARE(model.d()->rowIndexFromColumnName("OBJ_Hidden1"), -1);
    QVERIFY(model.columnProxyForColumnBound("OBJ_Size")->hasList());
    model.setProgramViewKey("unknown");
    QCOMPARE(model.rowCount(), 0);
    // With no rows left, index(0) is an invalid index, and data() has to answer it with an empty
    // variant.
    QCOMPARE(model.data(model.index(0), CColumnListModel::CaptionRole), QVariant());
}

void TestColumnListModel::keyAndTemplateChanges()
{
    TestModel model;
    QSignalSpy keyChanged(&model, &CColumnListModel::programViewKeyChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.d()->setCatalogTemplate(m_template);
    // The new template resets the model even though no view is chosen yet. The counts below build
    // on this first reset.
    QCOMPARE(reset.count(), 1);
    model.setProgramViewKey("grid");
    // The same key again must do nothing: one key signal and two resets in all, the first of them
    // from the template.
    model.setProgramViewKey("grid");
    QCOMPARE(keyChanged.count(), 1);
    QCOMPARE(reset.count(), 2);
    // The second argument forces the change through although the key is the same, which adds one
    // key signal and one reset.
    model.d()->setProgramViewKey("grid", true);
    QCOMPARE(keyChanged.count(), 2);
    QCOMPARE(reset.count(), 3);
    // Setting the template that is already in place is ignored, so the count stays at 3.
    model.d()->setCatalogTemplate(m_template);
    QCOMPARE(reset.count(), 3);
}

// Until the reset begins the rows must still answer, as for any model; the model may hold the
// last reference to the template its rows point into.
void TestColumnListModel::rowsReadableWhileAnotherTemplateComes()
{
    // Declared outside the inner block because the column writes to it when it is destroyed, at
    // the latest when the model goes at the end of that block.
    bool deleted = false;
    {
        auto first = QSharedPointer<CCatalogTemplate>::create();
        auto *view = new CProgramView;
        view->setKey("grid");
        view->setColumns({new WatchedColumn(&deleted)});
        first->setProgramViews({view});
        TestModel model;
        model.d()->setCatalogTemplate(first);
        model.setProgramViewKey("grid");
        // From here on the model holds the only reference, so replacing its template destroys the
        // old one and the columns its rows point to.
        first.reset();

        // Starts as true so that the test also fails when the signal never arrives.
        bool deletedBeforeReset = true;
        QVariant caption;
        // The lambda runs inside setCatalogTemplate(), at the last moment when the old rows may
        // still be read.
        connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [&] {
            deletedBeforeReset = deleted;
            // Reading the row after the column is gone would access freed memory; the guard turns
            // that case into a plain test failure.
            if (!deleted)
                caption = model.data(model.index(0), CColumnListModel::CaptionRole);
        });
        model.d()->setCatalogTemplate(m_template);
        QVERIFY(!deletedBeforeReset);
        QCOMPARE(caption, QVariant("Watched"));
        // The template of the old rows is gone with them.
        QVERIFY(deleted);
        QCOMPARE(model.rowCount(), 3);
    }
}

void TestColumnListModel::rolesOfARow()
{
    TestModel model;
    model.d()->setCatalogTemplate(m_template);
    model.setProgramViewKey("grid");
    const QModelIndex first = model.index(0);
    QCOMPARE(model.data(first, Qt::DisplayRole), QVariant("Caption OBJ_Key"));
    QCOMPARE(model.data(first, CColumnListModel::CaptionRole), QVariant("Caption OBJ_Key"));
    QCOMPARE(model.data(first, 261), QVariant());
    // This role gives the input type as a plain number. OBJ_Key in table SECTION gives 1, the same
    // as the "section key" row of inputType_data().
    QCOMPARE(model.data(first, CColumnListModel::InputType2Role), QVariant(1));
    // The variant carries a pointer to the proxy. value() gives null if it holds some other type,
    // hence the check before the pointer is used.
    auto *proxy = model.data(first, CColumnListModel::InputTypeRole).value<CColumnProxy *>();
    QVERIFY(proxy);
    QCOMPARE(proxy->boundColumn(), QString("OBJ_Key"));
    QCOMPARE(model.data(first, CColumnListModel::MandatoryRole), QVariant(false));
    QCOMPARE(model.data(model.index(2), CColumnListModel::MandatoryRole), QVariant(true));
    QCOMPARE(model.flags(first), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.roleNames().size(), 5);
    // Looked up by number because QML delegates find a role by its name: number and name have to
    // stay paired.
    QCOMPARE(model.roleNames().value(257), QByteArray("modelData_InputType"));
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

// A date column gives its display format; any other column has none, and is not asked for it:
// the question logs a warning each time a form shows the row.
void TestColumnListModel::displayFormatOnlyOfADateColumn()
{
    auto *date = new CDateColumn;
    date->setBoundColumn("INS_StartDate");
    date->setVisible(true);
    date->setDisplayFormat("dd.MM.yyyy");
    auto *view = new CProgramView;
    view->setKey("dated");
    view->setColumns({textColumn("OBJ_Key", true), date});
    m_template->setProgramViews({view});
    TestModel model;
    model.d()->setCatalogTemplate(m_template);
    model.setProgramViewKey("dated");
    QCOMPARE(model.rowCount(), 2);
    // Created after the setup, so only lines written while the roles are read count. It also
    // lowers the log level to Debug, so the warning cannot be missed because of a stricter level.
    LogCapture log;
    QCOMPARE(model.data(model.index(0), CColumnListModel::DisplayFormatRole).toString(), QString());
    QCOMPARE(model.data(model.index(1), CColumnListModel::DisplayFormatRole).toString(),
             QStringLiteral("dd.MM.yyyy"));
    auto *proxy =
            model.data(model.index(0), CColumnListModel::InputTypeRole).value<CColumnProxy *>();
    QVERIFY(proxy);
    // The proxy is a second way to the same question, so it has to avoid the warning as well.
    QCOMPARE(proxy->displayFormat(), QString());
    const QStringList asked = log.linesContaining(QStringLiteral("non-display-formattable"));
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
}

void TestColumnListModel::inputType_data()
{
    // Picks the class in inputType(): 4 is a boolean column, 3 a decimal one, 5 a date, and any
    // other number a text column.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<int>("expected");
    // The name alone does not decide: OBJ_Key gives 9 in table NODE but 1 in SECTION.
    QTest::newRow("node key") << 1 << "OBJ_Key"
                              << "NODE" << 0 << false << 9;
    QTest::newRow("section key") << 1 << "OBJ_Key"
                                 << "SECTION" << 0 << false << 1;
    QTest::newRow("node memo") << 1 << "OBJ_Memo"
                               << "NODE" << 3 << false << 7;
    // A name that ends in _REF gives 7 even with control type 3. With a further field after
    // "_REF." the control type matters: 0 gives 7 and 3 gives 1.
    QTest::newRow("_REF with combo") << 1 << "OBJ_FromNode_REF"
                                     << "SECTION" << 3 << false << 7;
    QTest::newRow("_REF. text") << 1 << "OBJ_FromNode_REF.OBJ_Type"
                                << "S" << 0 << false << 7;
    QTest::newRow("_REF. combo") << 1 << "OBJ_FromNode_REF.OBJ_Type"
                                 << "S" << 3 << false << 1;
    QTest::newRow("city combo") << 1 << "LOC_CityName"
                                << "S" << 3 << false << 1;
    QTest::newRow("street") << 1 << "LOC_StreetName"
                            << "S" << 0 << false << 7;
    // Control type 3 turns a boolean column into input type 1 only when there is a list to choose
    // from; without entries it stays 4.
    QTest::newRow("boolean combo list") << 4 << "OBJ_Flag"
                                        << "S" << 3 << true << 1;
    QTest::newRow("boolean no list") << 4 << "OBJ_Flag"
                                     << "S" << 3 << false << 4;
    QTest::newRow("decimal") << 3 << "OBJ_Length"
                             << "S" << 0 << false << 3;
    QTest::newRow("date") << 5 << "INS_Date"
                          << "S" << 0 << false << 5;
}

void TestColumnListModel::inputType()
{
    QFETCH(int, type);
    QFETCH(QString, bound);
    QFETCH(QString, table);
    QFETCH(int, control);
    QFETCH(bool, withList);
    QFETCH(int, expected);
    // The conditional operator finds no common type for pointers to two different column classes,
    // so the casts supply the base pointer to which the other branches convert.
    CTemplateColumn *column = type == 4   ? static_cast<CTemplateColumn *>(new CBooleanColumn)
                              : type == 3 ? new CDecimalColumn
                              : type == 5 ? static_cast<CTemplateColumn *>(new CDateColumn)
                                          : new CTextColumn;
    column->setBoundColumn(bound);
    column->setTableName(table);
    column->setControlType(control);
    ProxyFixture f(column, withList ? entries({"a"}) : QList<CListItem *>());
    QCOMPARE(int(f.proxy.inputType()), expected);
}

void TestColumnListModel::valueFromListIndex_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QVariant>("expected");
    // Flag 0x20 asks for the internal value, which comes back with its spaces. If it is blank the
    // choice goes on as if the flag were absent: 0x20 alone gives the item, and 0x21 gives the
    // caption because 0x1 is set too.
    QTest::newRow("item") << 0 << "x" << QVariant("item");
    QTest::newRow("internal") << 0x20 << " 12 " << QVariant(" 12 ");
    QTest::newRow("blank internal gives item") << 0x20 << "   " << QVariant("item");
    QTest::newRow("blank internal, caption flag") << 0x21 << "  " << QVariant("caption");
    QTest::newRow("caption") << 0x1 << "x" << QVariant("caption");
}

void TestColumnListModel::valueFromListIndex()
{
    QFETCH(int, flags);
    QFETCH(QString, internal);
    QFETCH(QVariant, expected);
    ProxyFixture f(withFlags(new CTextColumn, flags), entries({"item"}, {"caption"}, {internal}));
    QCOMPARE(f.proxy.valueFromListIndex(0), expected);
    // The list has one entry, so 1 is just past the end. An index outside the list gives an empty
    // variant or an empty text.
    QCOMPARE(f.proxy.valueFromListIndex(1), QVariant());
    QCOMPARE(f.proxy.textFromListIndex(-1), QString());
}

void TestColumnListModel::listIndexFromDecimalValue_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("index");
    // The entries are "a" with caption "1.5" and "b" with caption "2.5". Flag 0x1 compares with
    // the captions, where "2,5" counts as 2.5 and finds index 1. Without the flag the items are
    // compared, so "2,5" finds nothing and "b" finds index 1.
    QTest::newRow("comma with caption flag") << 0x1 << QVariant("2,5") << 1;
    QTest::newRow("comma without caption flag") << 0 << QVariant("2,5") << -1;
    QTest::newRow("exact") << 0 << QVariant("b") << 1;
    // A number without an equal entry gives -1; the nearest one is not taken.
    QTest::newRow("none") << 0x1 << QVariant("9") << -1;
}

void TestColumnListModel::listIndexFromDecimalValue()
{
    QFETCH(int, flags);
    QFETCH(QVariant, value);
    QFETCH(int, index);
    ProxyFixture f(withFlags(new CDecimalColumn, flags), entries({"a", "b"}, {"1.5", "2.5"}));
    QCOMPARE(f.proxy.listIndexFromValue(value), index);
}

void TestColumnListModel::approxFromList_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("expected");
    // The distances from 7 are 2, 3 and 2, and a later entry wins only if it is strictly nearer,
    // so "5" stays. The result is the text of the entry, not a number.
    QTest::newRow("tie keeps the earlier")
            << QStringList({"5", "10", "9"}) << QVariant(7) << QVariant("5");
    QTest::newRow("nearest") << QStringList({"5", "10", "9"}) << QVariant(9.4) << QVariant("9");
    // The two failures differ: a list without numbers gives an empty variant, while a given value
    // that is not a number gives -1.
    QTest::newRow("no numbers") << QStringList({"a", "b"}) << QVariant(3) << QVariant();
    QTest::newRow("given not a number") << QStringList({"5"}) << QVariant("x") << QVariant(-1);
}

void TestColumnListModel::approxFromList()
{
    QFETCH(QStringList, values);
    QFETCH(QVariant, given);
    QFETCH(QVariant, expected);
    ProxyFixture f(new CTextColumn, entries(values));
    QCOMPARE(f.proxy.approxFromList(given), expected);
}

void TestColumnListModel::validateValue_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<bool>("valid");
    // The entries are 50 apart, and the valid range reaches half a step past each end, limits
    // included: 100 - 25 = 75 and 250 + 25 = 275 pass, 74 and 276 do not.
    const QStringList up = {"100", "150", "200", "250"};
    const QStringList down = {"250", "200", "150", "100"};
    QTest::newRow("lower half step") << up << QVariant(75) << true;
    QTest::newRow("below") << up << QVariant(74) << false;
    QTest::newRow("upper half step") << up << QVariant(275) << true;
    QTest::newRow("above") << up << QVariant(276) << false;
    // The range has to come out the same when the list runs downwards, where the first entry is
    // the largest.
    QTest::newRow("descending low") << down << QVariant(75) << true;
    QTest::newRow("descending below") << down << QVariant(74) << false;
    QTest::newRow("descending above") << down << QVariant(276) << false;
    // A single entry gives no step to measure with, so even its own value is refused.
    QTest::newRow("one entry") << QStringList({"100"}) << QVariant(100) << false;
    // A given value that is not a number passes, whereas a last entry that is not a number refuses
    // 120 although it lies between the first two.
    QTest::newRow("not a number") << up << QVariant("abc") << true;
    QTest::newRow("last not a number")
            << QStringList({"100", "150", "x"}) << QVariant(120) << false;
}

void TestColumnListModel::validateValue()
{
    QFETCH(QStringList, values);
    QFETCH(QVariant, given);
    QFETCH(bool, valid);
    ProxyFixture f(new CTextColumn, entries(values));
    QCOMPARE(f.proxy.validateValue(given), valid);
}

void TestColumnListModel::limitsAndExternalSource()
{
    ProxyFixture date(new CDateColumn, {});
    // These limits belong to the date column type; nothing has been set on the column.
    QCOMPARE(date.proxy.minimumValue(), QVariant(1753));
    QCOMPARE(date.proxy.maximumValue(), QVariant(9999));
    ProxyFixture boolean(new CBooleanColumn, {});
    // A column type without limits answers with an invalid variant, not with 0, which could be
    // taken for a real bound.
    QVERIFY(!boolean.proxy.minimumValue().isValid());
    QVERIFY(!boolean.proxy.maximumValue().isValid());
    // Integer bounds come as integers, decimal bounds as doubles.
    auto *integerColumn = new CIntegerColumn;
    integerColumn->setMinimumValue(-5);
    integerColumn->setMaximumValue(70);
    ProxyFixture integer(integerColumn, {});
    QCOMPARE(integer.proxy.minimumValue(), QVariant(-5));
    // Comparing variants converts between number types, so QVariant(70.0) would equal
    // QVariant(70). Only the type check tells an integer bound from a double.
    QCOMPARE(integer.proxy.maximumValue().userType(), int(QMetaType::Int));
    QCOMPARE(integer.proxy.maximumValue(), QVariant(70));
    auto *decimalColumn = new CDecimalColumn;
    decimalColumn->setMinimumValue(0.5);
    decimalColumn->setMaximumValue(9.5);
    ProxyFixture decimal(decimalColumn, {});
    QCOMPARE(decimal.proxy.minimumValue().userType(), int(QMetaType::Double));
    QCOMPARE(decimal.proxy.minimumValue(), QVariant(0.5));
    QCOMPARE(decimal.proxy.maximumValue(), QVariant(9.5));
    // Only a text column has a maximum length.
    auto *text = new CTextColumn;
    text->setMaximumTextLength(40);
    ProxyFixture limitedText(text, {});
    QCOMPARE(limitedText.proxy.maximumTextLength(), 40);
    QCOMPARE(integer.proxy.maximumTextLength(), 0);
    auto *external = new CTextColumn;
    external->setDataSource("pipes.mdb");
    ProxyFixture plain(external, {});
    // A data source alone does not make the list external; the type flag has to be set as well.
    QCOMPARE(plain.proxy.externalDataSource(), QString());
    // The fixture owns the column, but the bare pointer stays valid while the fixture lives. The
    // flag is set after the proxy was built, so the proxy has to read it from the column at each
    // call.
    external->setTypeFlags(CTemplateColumn::TypeFlagExternalList);
    QCOMPARE(plain.proxy.externalDataSource(), QString("pipes.mdb"));
}

void TestColumnListModel::isEditableList_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("editable");
    // Without a list nothing is editable. With one, control type 9 is editable with or without
    // flag 0x4, control type 1 only with the flag, and control type 3 not even then.
    QTest::newRow("editable flag, text box") << 0x4 << 1 << true << true;
    QTest::newRow("editable flag, no list") << 0x4 << 1 << false << false;
    QTest::newRow("editable flag, combo box") << 0x4 << 3 << true << false;
    QTest::newRow("editable flag, combo text") << 0x4 << 9 << true << true;
    QTest::newRow("combo text without flag") << 0 << 9 << true << true;
    QTest::newRow("combo text without list") << 0 << 9 << false << false;
    QTest::newRow("text box without flag") << 0 << 1 << true << false;
}

void TestColumnListModel::isEditableList()
{
    QFETCH(int, flags);
    QFETCH(int, control);
    QFETCH(bool, withList);
    QFETCH(bool, editable);
    CTemplateColumn *column = withFlags(new CTextColumn, flags);
    column->setControlType(control);
    ProxyFixture f(column, withList ? entries({"a"}) : QList<CListItem *>());
    QCOMPARE(f.proxy.isEditableList(), editable);
}

QTEST_MAIN(TestColumnListModel)
#include "tst_columnlistmodel.moc"
