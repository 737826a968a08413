/*
 * Checks the description of an input field, CPropertyInputType, and the entries of its choice
 * list, CPropertyListItem. An entry pairs a stored value with a shown text; the input type
 * translates between list index, text and value, and announces a new list by a signal of its base
 * class. The tests cover the defaults, both directions of the lookup, the two sort orders and what
 * QML needs to use the object through a pointer.
 */
#include "libapplogic/cpropertyinputtype.h"
#include "libapplogic/cpropertylistitem.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::AppLogic;
using Tavrin::Shared::CInputType;

class TestPropertyInputType : public QObject
{
    Q_OBJECT

private slots:
    void newInputTypeDefaults();
    void listLookups_data();
    void listLookups();
    void sameListStillAnnounced();
    void sortOrders_data();
    void sortOrders();
    void carriedToQmlAsPointer();
};

// A new type is mandatory and has no list. The largest value is 2147483647, the highest 32-bit
// signed integer, and a lookup without a list gives -1.
void TestPropertyInputType::newInputTypeDefaults()
{
    CPropertyInputType type(CInputType::InputTypeDate, nullptr);
    QCOMPARE(type.inputType(), CInputType::InputTypeDate);
    QVERIFY(type.isMandatory());
    QCOMPARE(type.maximumTextLength(), 255);
    QCOMPARE(type.controlType(), int(CInputType::Unknown));
    QCOMPARE(type.minimumValue(), QVariant(0));
    QCOMPARE(type.maximumValue(), QVariant(2147483647));
    QVERIFY(!type.hasList());
    QVERIFY(!type.isEditableList());
    QVERIFY(type.itemList().isEmpty());
    QCOMPARE(type.listIndexFromValue(QVariant()), -1);
    QVERIFY(type.boundColumn().isEmpty() && type.tableName().isEmpty()
            && type.externalDataSource().isEmpty());
    // QML reads the same through the base's properties.
    QCOMPARE(type.property("mandatory").toBool(), true);
    QCOMPARE(type.property("maximumTextLength").toInt(), 255);
}

void TestPropertyInputType::listLookups_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("first") << 0 << "Germany" << QVariant(QStringLiteral("DE"));
    QTest::newRow("last") << 2 << "Poland (again)" << QVariant(QStringLiteral("PL"));
    // An index outside the list is answered, not asserted: empty text and an invalid value. With
    // three entries the valid range is 0 to 2, so -1 and 3 lie just beyond its ends.
    QTest::newRow("before the start") << -1 << "" << QVariant();
    QTest::newRow("at the size") << 3 << "" << QVariant();
}

void TestPropertyInputType::listLookups()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    CPropertyInputType type(CInputType::InputTypeText, nullptr);
    // Each entry is given as value, then text. Two entries share the value "PL" on purpose, so
    // index 2 leads to "PL" but "PL" leads back to index 1.
    type.setListData({{QStringLiteral("DE"), QStringLiteral("Germany")},
                      {QStringLiteral("PL"), QStringLiteral("Poland")},
                      {QStringLiteral("PL"), QStringLiteral("Poland (again)")}});
    QVERIFY(type.hasList());
    QCOMPARE(type.itemList(), QVariantList({QStringLiteral("Germany"), QStringLiteral("Poland"),
                                            QStringLiteral("Poland (again)")}));
    QCOMPARE(type.textFromListIndex(index), text);
    QCOMPARE(type.valueFromListIndex(index), value);
    // Equal values: the lower index.
    QCOMPARE(type.listIndexFromValue(QStringLiteral("PL")), 1);
    QCOMPARE(type.listIndexFromValue(QStringLiteral("FR")), -1);
}

// setListData() does not compare the new list with the old one. Skipping an equal list would bring
// the count down to 1 and fail here.
void TestPropertyInputType::sameListStillAnnounced()
{
    CPropertyInputType type(CInputType::InputTypeText, nullptr);
    QSignalSpy changed(&type, &CInputType::itemListChanged);
    const QVector<CPropertyListItem> list{{1, QStringLiteral("a")}};
    type.setListData(list);
    type.setListData(list);
    QCOMPARE(changed.count(), 2);
}

void TestPropertyInputType::sortOrders_data()
{
    QTest::addColumn<CPropertyListItem>("a");
    QTest::addColumn<CPropertyListItem>("b");
    QTest::addColumn<bool>("byText");
    QTest::addColumn<bool>("byValue");
    // Texts are compared by character code: "Z" is 0x5A and "a" is 0x61, so "Zeta" comes first.
    // The values 2 and 1 are in the opposite order, which shows that each function looks at its
    // own field.
    QTest::newRow("upper case before lower case")
            << CPropertyListItem(2, QStringLiteral("Zeta"))
            << CPropertyListItem(1, QStringLiteral("alpha")) << true << false;
    QTest::newRow("umlaut after z, no locale")
            << CPropertyListItem(QStringLiteral("b"), QStringLiteral("\u00c4gypten"))
            << CPropertyListItem(QStringLiteral("a"), QStringLiteral("Zypern")) << false << false;
    // 9 comes before 10 as a number; compared as text, "10" would come first. The equal texts give
    // no order.
    QTest::newRow("numbers by value")
            << CPropertyListItem(9, QStringLiteral("x"))
            << CPropertyListItem(10, QStringLiteral("x")) << false << true;
    // Equal entries must give false both ways, as std::sort and its relatives require a strict
    // order.
    QTest::newRow("equal") << CPropertyListItem(1, QStringLiteral("x"))
                           << CPropertyListItem(1, QStringLiteral("x")) << false << false;
}

void TestPropertyInputType::sortOrders()
{
    QFETCH(CPropertyListItem, a);
    QFETCH(CPropertyListItem, b);
    QFETCH(bool, byText);
    QFETCH(bool, byValue);
    QCOMPARE(CPropertyListItem::lessThanByText(a, b), byText);
    QCOMPARE(CPropertyListItem::lessThanByValue(a, b), byValue);
}

void TestPropertyInputType::carriedToQmlAsPointer()
{
    QObject owner;
    // The owner deletes the object when it goes out of scope; the variant carries just the pointer
    // and does not own it.
    auto *type = new CPropertyInputType(CInputType::InputTypeText, &owner);
    const QVariant carried = QVariant::fromValue(type);
    QCOMPARE(carried.value<QObject *>(), static_cast<QObject *>(type));
    QCOMPARE(carried.value<CPropertyInputType *>(), type);
    // indexOfMethod() returns -1 for a method the meta object does not know. QML can call the
    // lookup only if it is registered there, with exactly this argument type.
    QCOMPARE(type->metaObject()->indexOfMethod("listIndexFromValue(QVariant)") >= 0, true);
}

QTEST_GUILESS_MAIN(TestPropertyInputType)
#include "tst_propertyinputtype.moc"
