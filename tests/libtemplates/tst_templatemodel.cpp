/*
 * Exercises the template model from the outside: columns, program views, catalog templates, legend
 * rows and the logic object that reads a template. The tests build small object graphs with raw
 * pointers, hand them to a view or template, and then check lookups, ordering, replacement and log
 * output. Behaviour that varies by type or by row is driven by data tables, whose entries carry
 * factories or ready legend rows. The tests are independent except for one file-wide deletion
 * counter, which the test that reads it must reset first.
 */
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/cintegercolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatelogic.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctimecolumn.h"

#include "testsupport/logcapture.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace Tavrin::Templates;

namespace {

int g_deletedColumns = 0;

// Makes column deletion observable. The count also rises when a column is deleted through a
// CTemplateColumn pointer, because the destructor overrides a virtual one.
class BoundCountedColumn : public CTextColumn
{
public:
    explicit BoundCountedColumn(const QString &bound) { setBoundColumn(bound); }
    ~BoundCountedColumn() override { ++g_deletedColumns; }
};

// The upper bound follows the lower one, so legendRow(10) spans 10 to 15. Two rows with different
// start values therefore differ in both bounds.
CTemplateLegendDataItem legendRow(double from, const QString &color = QString(),
                                  const QString &textA = QString(), const QString &id = QString())
{
    CTemplateLegendDataItem row;
    row.id = id;
    row.numberFrom = from;
    row.numberTo = from + 5;
    row.color = color;
    row.textA = textA;
    return row;
}

} // namespace

using ColumnFactory = std::function<CTemplateColumn *()>;
// QTest stores table cells as QVariant, so both custom types must be registered, at global scope,
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(ColumnFactory)
Q_DECLARE_METATYPE(Tavrin::Templates::CTemplateLegendDataItem)

class TestTemplateModel : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these slots in declaration order. A slot ending in _data is not a test itself; it
    // fills the table for the slot of the same name and runs before it.
    void newIntegerColumnDefaults();
    void nullDefaultCountsAsDefault();
    void typedColumnKeepsItsType_data();
    void typedColumnKeepsItsType();
    void displayFormatOnlyOnDateColumns_data();
    void displayFormatOnlyOnDateColumns();
    void columnLookup();
    void templateLookupsOfMissingNames();
    void legendsAreSortedByNumberFrom();
    void legendRowEquality_data();
    void legendRowEquality();
    void setProgramViewsReplacesAndLogs();
    void replacedListEntriesAreReleased();
    void templateLogicWithoutTemplate();
};

void TestTemplateModel::newIntegerColumnDefaults()
{
    CIntegerColumn column;
    QCOMPARE(column.columnType(), CTemplateColumn::Integer);
    // Unset sort order and width read as -1, while unset limits and step read as 0.
    QCOMPARE(column.sortOrder(), -1);
    QCOMPARE(column.width(), -1);
    QCOMPARE(column.minimumValue(), 0);
    QCOMPARE(column.maximumValue(), 0);
    QCOMPARE(column.stepInterval(), 0);
    QVERIFY(!column.hasDefaultValue());
    QVERIFY(!column.isVisible());
    QVERIFY(!column.isReadOnly());
    QVERIFY(!column.isMandatory());
    QVERIFY(!column.isVirtual());
    QVERIFY(!column.isValueTransfer());
    QCOMPARE(column.getControlType(), 0);
}

void TestTemplateModel::nullDefaultCountsAsDefault()
{
    CTextColumn column;
    // A QVariant holding a null QString is still a valid variant. Whether a default exists must
    // therefore not be judged by isNull(): here both checks hold at once.
    column.setDefaultValue(QVariant(QString()));
    QVERIFY(column.hasDefaultValue());
    QVERIFY(column.defaultValue().isNull());
}

void TestTemplateModel::typedColumnKeepsItsType_data()
{
    // Rows hold factories instead of columns, so each object is created only when its row runs and
    // the test can own it. The explicit ColumnFactory wrapper gives the cell the type that
    // addColumn declared; a bare lambda has its own type.
    QTest::addColumn<ColumnFactory>("factory");
    // The plain numbers pin the enum values, so reordering the column types breaks these rows.
    QTest::addColumn<int>("type");
    QTest::newRow("text") << ColumnFactory([] { return new CTextColumn; }) << 1;
    QTest::newRow("integer") << ColumnFactory([] { return new CIntegerColumn; }) << 2;
    QTest::newRow("decimal") << ColumnFactory([] { return new CDecimalColumn; }) << 3;
    QTest::newRow("boolean") << ColumnFactory([] { return new CBooleanColumn; }) << 4;
    QTest::newRow("date") << ColumnFactory([] { return new CDateColumn; }) << 5;
    QTest::newRow("time") << ColumnFactory([] { return new CTimeColumn; }) << 6;
    // The long constructor must report the same type as the default one.
    QTest::newRow("full text") << ColumnFactory([] {
        return new CTextColumn("id", "OBJ_Key", "SECTION", "Key", "tip", "TXT", "", "", QVariant(),
                               4, 2, 0x4, true, true, true, true, true, 1, 30, 80);
    }) << 1;
}

void TestTemplateModel::typedColumnKeepsItsType()
{
    QFETCH(ColumnFactory, factory);
    QFETCH(int, type);
    std::unique_ptr<CTemplateColumn> column(factory());
    QCOMPARE(int(column->columnType()), type);
}

void TestTemplateModel::displayFormatOnlyOnDateColumns_data()
{
    QTest::addColumn<ColumnFactory>("factory");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("expected");
    // Expected ending of the single log line; an empty string means that nothing may be logged.
    QTest::addColumn<QString>("expectedLog");
    const QString getWarning("Tried to GET display format from non-display-formattable.");
    const QString setWarning("WARNING: tried to SET display format on non-display-formattable.");
    QTest::newRow("get on text") << ColumnFactory([] { return new CTextColumn; }) << false
                                 << QString() << getWarning;
    QTest::newRow("set on boolean")
            << ColumnFactory([] { return new CBooleanColumn; }) << true << QString() << setWarning;
    QTest::newRow("date") << ColumnFactory([] { return new CDateColumn; }) << true
                          << QString("dd.MM.yyyy") << QString();
}

void TestTemplateModel::displayFormatOnlyOnDateColumns()
{
    QFETCH(ColumnFactory, factory);
    QFETCH(bool, set);
    QFETCH(QString, expected);
    QFETCH(QString, expectedLog);
    std::unique_ptr<CTemplateColumn> column(factory());
    // Declared outside the block so the captured lines outlive the capture, which ends before they
    // are checked.
    QStringList lines;
    {
        LogCapture capture;
        if (set)
            column->setDisplayFormat("dd.MM.yyyy");
        else
            QCOMPARE(column->displayFormat(), QString());
        lines = capture.lines();
    }
    if (expectedLog.isEmpty()) {
        QVERIFY(lines.isEmpty());
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains("[TemplateColumn]"));
        QVERIFY(lines.first().endsWith(expectedLog));
        QVERIFY(lines.first().startsWith("[Log][warning]"));
    }
    // A later read gives the format only where it could be set.
    LogCapture quiet;
    QCOMPARE(column->displayFormat(), expected);
}

void TestTemplateModel::columnLookup()
{
    CProgramView view;
    auto *first = new CTextColumn;
    first->setBoundColumn("OBJ_Type");
    auto *second = new CIntegerColumn;
    second->setBoundColumn("OBJ_Type");
    // Both columns share a bound name on purpose: lookup by name returns the first in list order
    // and is case-sensitive. With two columns the valid indexes are 0 and 1, and -1 and 2 give
    // null.
    view.setColumns({first, second});
    QCOMPARE(view.columnCount(), 2);
    QCOMPARE(view.column(-1), nullptr);
    QCOMPARE(view.column(2), nullptr);
    QCOMPARE(view.column(1), second);
    QCOMPARE(view.column(QString("OBJ_Type")), first);
    QCOMPARE(view.column(QString("obj_type")), nullptr);
}

void TestTemplateModel::templateLookupsOfMissingNames()
{
    CCatalogTemplate tpl;
    auto *view = new CProgramView;
    view->setKey("grid_so");
    tpl.setProgramViews({view});
    QCOMPARE(tpl.programViewByKey("grid_so"), view);
    QCOMPARE(tpl.programViewByKey("grid_no"), nullptr);
    QCOMPARE(tpl.programViewCount(), 1);
    QCOMPARE(tpl.programView(0), view);
    QCOMPARE(tpl.programView(1), nullptr);
    QCOMPARE(tpl.programView(-1), nullptr);
    // Unknown list names yield empty results, whereas unknown views yield null pointers that
    // callers must check.
    QVERIFY(tpl.itemList("missing").isEmpty());
    QCOMPARE(tpl.valueListSorting("missing"), QString());
    tpl.setValueListSorting("L", "OrdinalIndex");
    QCOMPARE(tpl.valueListSorting("L"), QString("OrdinalIndex"));
}

void TestTemplateModel::legendsAreSortedByNumberFrom()
{
    CCatalogTemplate tpl;
    // The first list comes back for false, the second for true. Each is sorted on its own: 30, 10,
    // 20 becomes 10, 20, 30.
    tpl.setLegendOfClassification({legendRow(30), legendRow(10), legendRow(20)},
                                  {legendRow(2), legendRow(1)});
    const QList<CTemplateLegendDataItem> section = tpl.getLegendOfClassification(false);
    QCOMPARE(section.size(), 3);
    QCOMPARE(section.at(0).numberFrom, 10.0);
    QCOMPARE(section.at(1).numberFrom, 20.0);
    QCOMPARE(section.at(2).numberFrom, 30.0);
    const QList<CTemplateLegendDataItem> lateral = tpl.getLegendOfClassification(true);
    QCOMPARE(lateral.size(), 2);
    QCOMPARE(lateral.at(0).numberFrom, 1.0);
}

// Equality ignores the id and surplus blanks, so " good  class " equals "good class". Colour is
// compared as text, so the same colour in another letter case counts as different.
void TestTemplateModel::legendRowEquality_data()
{
    QTest::addColumn<CTemplateLegendDataItem>("a");
    QTest::addColumn<CTemplateLegendDataItem>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("ids differ") << legendRow(1, "#ff0000", "A", "x")
                                << legendRow(1, "#ff0000", "A", "y") << true;
    QTest::newRow("blanks in text") << legendRow(1, "#ff0000", " good  class ")
                                    << legendRow(1, "#ff0000", "good class") << true;
    QTest::newRow("colour case") << legendRow(1, "#FF0000") << legendRow(1, "#ff0000") << false;
    QTest::newRow("range differs") << legendRow(1) << legendRow(2) << false;
}

void TestTemplateModel::legendRowEquality()
{
    QFETCH(CTemplateLegendDataItem, a);
    QFETCH(CTemplateLegendDataItem, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
}

void TestTemplateModel::setProgramViewsReplacesAndLogs()
{
    g_deletedColumns = 0;
    CCatalogTemplate tpl;
    auto *view = new CProgramView;
    view->setColumns({new BoundCountedColumn("a"), new BoundCountedColumn("b")});
    {
        LogCapture capture;
        // The first assignment replaces nothing and must stay silent.
        tpl.setProgramViews({view});
        QVERIFY(capture.lines().isEmpty());
    }
    LogCapture capture;
    tpl.setProgramViews({new CProgramView});
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 1);
    // The level is padded to seven characters, the length of "warning".
    QVERIFY(lines.first().startsWith("[Log][info   ]"));
    QVERIFY(lines.first().endsWith("[TemplateColumn]Program views reloaded."));
    // Checked while the template is still alive, so the two deletions come from replacing the
    // view, which takes its columns with it, and not from the template's own destruction.
    QCOMPARE(g_deletedColumns, 2);
    QCOMPARE(tpl.programViewCount(), 1);
}

void TestTemplateModel::replacedListEntriesAreReleased()
{
    CCatalogTemplate tpl;
    auto *kept = new CListItem;
    kept->setItem("kept");
    tpl.addItemList("L", {new CListItem, kept});
    // The entry kept is in both the old and the new list. Replacement must not delete it, or the
    // read below would touch freed memory.
    tpl.addItemList("L", {kept});
    QCOMPARE(tpl.itemList("L").size(), 1);
    QCOMPARE(tpl.itemList("L").first()->item(), QString("kept"));
}

void TestTemplateModel::templateLogicWithoutTemplate()
{
    CTemplateLogic logic;
    QVERIFY(logic.queryColumnList("L").isEmpty());
    auto tpl = QSharedPointer<CCatalogTemplate>::create();
    auto *entry = new CListItem;
    tpl->addItemList("L", {entry});
    logic.setCatalogTemplate(tpl);
    // The logic object hands out the template's own entry pointer, not a copy.
    QCOMPARE(logic.queryColumnList("L"), QList<CListItem *>({entry}));
}

// Runs without a GUI application. The moc include has to follow because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestTemplateModel)
#include "tst_templatemodel.moc"
