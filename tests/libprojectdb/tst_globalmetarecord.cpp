/*
 * The tests join two inputs in one record model: a record map that holds the values, and a program
 * view that decides which column stands in which row. A fake view supplies rows, recognisable role
 * texts and one value list, and it can swap its columns in mid-test. The usual order is view
 * first, then record, then reads, edits or a view reset, with signal spies attached late enough to
 * count just the step under test. Two tests need no view, because they work on the record alone.
 */
#include "testsupport/logcapture.h"

#include "libprojectdb/models/globalmetarecordmodel.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libtemplatemodels/ccolumnlistmodelprivate.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/ctextcolumn.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::TemplateModels::CColumnListModel;
using Tavrin::TemplateModels::CColumnListModelPrivate;
using Tavrin::TemplateModels::CColumnProxy;

namespace {

// A program view with a fixed list of bound columns; each role answers a text naming the role
// and the row, role 268 the bound column. "P_Type" has a value list.
class ProgramViewModel : public CColumnListModel
{
public:
    explicit ProgramViewModel(const QStringList &columns)
        : CColumnListModel(*new CColumnListModelPrivate(*this)), m_columns(columns)
    {
        m_typeColumn.setBoundColumn(QStringLiteral("P_Type"));
        // "CLI" appears twice with different captions, so that a map built from this list shows
        // which of two equal values wins.
        for (const auto &entry : {std::pair<const char *, const char *>{"CLI", "Client"},
                                  {"CON", "Contractor"},
                                  {"CLI", "Customer"}}) {
            auto *item = new Tavrin::Templates::CListItem;
            item->setItem(QLatin1String(entry.first));
            item->setCaption(QLatin1String(entry.second));
            m_items.append(item);
        }
        // The proxy comes last, when the column is bound and the list is filled.
        m_typeProxy.reset(new CColumnProxy(m_typeColumn, m_items));
    }
    ~ProgramViewModel() override
    {
        // The proxy was built over the items, so it goes first. Left to the member destructor, it
        // would outlive them, because that runs after this body.
        m_typeProxy.reset();
        qDeleteAll(m_items);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The list is flat: a valid parent has no children, as the item model rules ask.
        return parent.isValid() ? 0 : m_columns.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // An invalid index has row -1 and gets an empty variant, like a row past the end.
        if (index.row() < 0 || index.row() >= m_columns.size())
            return QVariant();
        if (role == GlobalMetaRecordModel::RoleBoundColumn)
            return m_columns.at(index.row());
        // The text tells where a value came from: role 256 in row 0 gives "256@0".
        return QStringLiteral("%1@%2").arg(role).arg(index.row());
    }
    CColumnProxy *columnProxyForColumnBound(const QString &bound) const override
    {
        // The value list is offered just while "P_Type" is among the columns, so a reset to other
        // columns takes it away although the proxy object lives on.
        return bound == QLatin1String("P_Type") && m_columns.contains(bound) ? m_typeProxy.get()
                                                                             : nullptr;
    }
    void reset(const QStringList &columns)
    {
        // The columns change between begin and end, so an attached model is told of the reset once
        // the new list is in place.
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }

private:
    QStringList m_columns;
    Tavrin::Templates::CTextColumn m_typeColumn;
    QList<Tavrin::Templates::CListItem *> m_items;
    std::unique_ptr<CColumnProxy> m_typeProxy;
};

QVariantMap clientRecord()
{
    // Record keys are the column names in lower case after a colon, ":p_name1" for "P_Name1". The
    // entry type has a key of its own without a colon.
    return {{":p_pk", "p1"},
            {":p_type", "CLI"},
            {":p_name1", "Ostrel"},
            {"__metaType", int(MetaEnums::CLIENT)}};
}

} // namespace

class TestGlobalMetaRecord : public QObject
{
    Q_OBJECT

private slots:
    // The library is set up once for the whole run, not for each test.
    void initTestCase() { CDatabaseLibrary::initialize(); }
    void cleanupTestCase() { CDatabaseLibrary::finalize(); }

    void emptyRecord();
    void valuesAndEdits();
    void passedThroughRoles();
    void participantTypeCaptions();
    void getRecordWithoutType();
    void normalizeColumnNames_data();
    void normalizeColumnNames();
    void programViewResets();
};

void TestGlobalMetaRecord::emptyRecord()
{
    ProgramViewModel view({"P_Name1", "P_Type"});
    GlobalMetaRecordModel model;
    // The tester is attached before the view is set, so it also watches the reset that this
    // causes.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setProgramViewModel(&view);
    QCOMPARE(model.rowCount(), 2);
    // Capturing starts here, so the two reads below account for both expected lines, one line for
    // each read.
    LogCapture log;
    QCOMPARE(model.data(model.index(0), GlobalMetaRecordModel::RoleInputValue),
             QVariant(QString()));
    QCOMPARE(model.data(model.index(1), GlobalMetaRecordModel::RoleInputValue),
             QVariant(QString()));
    QCOMPARE(log.linesContaining(QStringLiteral("[Global contact management.]Empty record passed."))
                     .size(),
             2);
    // With no record there is no value to replace, so the edit is refused.
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"),
                           GlobalMetaRecordModel::RoleInputValue));
}

void TestGlobalMetaRecord::valuesAndEdits()
{
    ProgramViewModel view({"P_Name1", "P_Type", "P_Name2"});
    GlobalMetaRecordModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setProgramViewModel(&view);
    // The spy is created after the view is set and therefore counts the reset by setRecord alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setRecord(clientRecord());
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.data(model.index(0), GlobalMetaRecordModel::RoleInputValue).toString(),
             QStringLiteral("Ostrel"));
    // The record has no ":p_name2": an empty text, and no edit.
    QCOMPARE(model.data(model.index(2), GlobalMetaRecordModel::RoleInputValue),
             QVariant(QString()));
    QVERIFY(!model.setData(model.index(2), QStringLiteral("x"),
                           GlobalMetaRecordModel::RoleInputValue));
    // Row 0 has a value that can be edited, so it is the role that gets this edit refused.
    QVERIFY(!model.setData(model.index(0), QStringLiteral("x"),
                           GlobalMetaRecordModel::RoleColumnCaption));
    // Row 5 lies past the three rows.
    QVERIFY(!model.setData(model.index(5), QStringLiteral("x"),
                           GlobalMetaRecordModel::RoleInputValue));

    // The refused edits are over, so the single signal belongs to the accepted one.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1), QStringLiteral("CON"),
                          GlobalMetaRecordModel::RoleInputValue));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1));
    QCOMPARE(changed.first().at(2).value<QVector<int>>(),
             QVector<int>{GlobalMetaRecordModel::RoleInputValue});
    // The entry type follows the participant type.
    const QVariantMap record = model.getRecord();
    // The record began as "CLI" with CLIENT. Editing the one text to "CON" must change both
    // entries.
    QCOMPARE(record.value(":p_type").toString(), QStringLiteral("CON"));
    QCOMPARE(record.value("__metaType").toInt(), int(MetaEnums::CONTRACTOR));
    // The refused edit of row 2 must not have added the missing key.
    QVERIFY(!record.contains(":p_name2"));
}

void TestGlobalMetaRecord::passedThroughRoles()
{
    ProgramViewModel view({"P_Name1"});
    GlobalMetaRecordModel model;
    model.setProgramViewModel(&view);
    const QModelIndex index = model.index(0);
    for (int role : {256, 257, 261, 263, 265, 266})
        QCOMPARE(model.data(index, role).toString(), QStringLiteral("%1@0").arg(role));
    // The view would answer these roles with a text too, so an invalid result shows that the model
    // itself holds them back.
    for (int role : {258, 264, 267, 270})
        QVERIFY(!model.data(index, role).isValid());
    QCOMPARE(model.data(index, GlobalMetaRecordModel::RoleBoundColumn).toString(),
             QStringLiteral("P_Name1"));
    // 35 is 1 + 2 + 32 in Qt's item flags: selectable, editable and enabled.
    QCOMPARE(int(model.flags(index)), 35);
    QCOMPARE(model.roleNames().size(), 8);
    QCOMPARE(model.roleNames().value(262), QByteArray("modelData_InputValue"));
    QVERIFY(!model.roleNames().contains(269));
}

void TestGlobalMetaRecord::participantTypeCaptions()
{
    ProgramViewModel view({"P_Name1", "P_Type"});
    GlobalMetaRecordModel model;
    model.setProgramViewModel(&view);
    // The captions are asked for at row 0, which is "P_Name1": they belong to the whole view, not
    // to the row of the type column.
    const QVariantMap captions =
            model.data(model.index(0), GlobalMetaRecordModel::RoleTemplateParticipantStrings)
                    .toMap();
    // A later equal value replaces an earlier one.
    QCOMPARE(captions, (QVariantMap{{"CLI", "Customer"}, {"CON", "Contractor"}}));

    // Row 0 still exists after this reset, but the view no longer has a value list to offer.
    view.reset({"P_Name1"});
    QVERIFY(!model.data(model.index(0), GlobalMetaRecordModel::RoleTemplateParticipantStrings)
                     .isValid());
    // Without rows even index(0) is invalid, and the answer must stay an invalid variant.
    view.reset({});
    QVERIFY(!model.data(model.index(0), GlobalMetaRecordModel::RoleTemplateParticipantStrings)
                     .isValid());
}

void TestGlobalMetaRecord::getRecordWithoutType()
{
    GlobalMetaRecordModel model;
    // There is no ":p_type" to derive an entry type from, so getRecord must hand back the same two
    // keys and add no "__metaType".
    model.setRecord({{":op_pk", "o1"}, {":op_key", "Jane"}});
    QCOMPARE(model.getRecord(), (QVariantMap{{":op_pk", "o1"}, {":op_key", "Jane"}}));
}

void TestGlobalMetaRecord::normalizeColumnNames_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<bool>("removePK");
    QTest::addColumn<QStringList>("keys");
    // The expected names are in sorted order, as QVariantMap::keys returns them. "__metaType" is
    // not among them, because the normalized map leaves it out.
    QTest::newRow("client") << clientRecord() << false << QStringList{"P_Name1", "P_PK", "P_Type"};
    QTest::newRow("client without key")
            << clientRecord() << true << QStringList{"P_Name1", "P_Type"};
    QTest::newRow("operator") << QVariantMap{{":op_pk", "o1"},
                                             {":op_key", "Jane"},
                                             {"__metaType", int(MetaEnums::OPERATOR)}}
                              << true << QStringList{"OP_Key"};
    // Keys that name no column land under the empty name; the last in key order stays.
    QTest::newRow("unknown keys") << QVariantMap{{":p_type", "CLI"},
                                                 {":zz1", "a"},
                                                 {":zz2", "b"},
                                                 {"__metaType", int(MetaEnums::CLIENT)}}
                                  << false << QStringList{"", "P_Type"};
}

void TestGlobalMetaRecord::normalizeColumnNames()
{
    QFETCH(QVariantMap, record);
    QFETCH(bool, removePK);
    QFETCH(QStringList, keys);
    GlobalMetaRecordModel model;
    // No view is set: the spelling of the column names does not depend on the columns shown.
    const QVariantMap normalized = model.normalizeColumnNames(record, removePK);
    QCOMPARE(normalized.keys(), keys);
    // ":zz1" writes "a" under the empty name, then ":zz2" overwrites it with "b".
    if (normalized.contains(QString()))
        QCOMPARE(normalized.value(QString()).toString(), QStringLiteral("b"));
    if (normalized.contains(QStringLiteral("P_Name1")))
        QCOMPARE(normalized.value(QStringLiteral("P_Name1")).toString(), QStringLiteral("Ostrel"));
}

void TestGlobalMetaRecord::programViewResets()
{
    ProgramViewModel view({"P_Name1"});
    GlobalMetaRecordModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &GlobalMetaRecordModel::programViewModelChanged);
    model.setProgramViewModel(&view);
    // Setting the same view again is announced again, hence two signals. It must not connect the
    // view twice either, or the single reset further down would arrive as two.
    model.setProgramViewModel(&view);
    QCOMPARE(changed.size(), 2);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    view.reset({"P_Name1", "P_Type"});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 2);
}

QTEST_MAIN(TestGlobalMetaRecord)
#include "tst_globalmetarecord.moc"
