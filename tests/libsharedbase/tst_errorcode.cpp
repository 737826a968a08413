/*
 * Pins the bit layout of the 32-bit error code, its properties as the meta object shows them, the
 * loose conversion of variants to bool and the numbers behind the message enumerations. The field
 * and enumeration tests read tables, and the expected values there are contracts: changing a
 * number changes what stored codes or QML names mean. Error codes are checked first as plain C++
 * values, then through the meta object and QVariant, where the same value must come out.
 */
#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libsharedbase/units/cbasetypeconversion.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QtTest>

using Tavrin::Base::CBaseTypeConversion;
using Tavrin::Base::CErrorCode;
using Tavrin::Base::UiMessageTypes;

class TestErrorCode : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void defaultIsNoError();
    void gadgetProperties();
    void travelsAsVariant();
    void tavrinBoolToBool_data();
    void tavrinBoolToBool();
    void boolToTavrinBool();
    void enumerations_data();
    void enumerations();
};

void TestErrorCode::fields_data()
{
    // From the top, a code holds one domain bit, seven bits without a field, then a byte each for
    // module, component and detail. Thus 0x80160001 has domain 1, module 0x16, component 0 and
    // detail 1.
    QTest::addColumn<uint>("code");
    QTest::addColumn<uint>("module");
    QTest::addColumn<uint>("component");
    QTest::addColumn<uint>("detail");
    QTest::addColumn<uint>("domain");
    QTest::addColumn<bool>("noError");

    QTest::newRow("zero") << 0u << 0u << 0u << 0u << 0u << true;
    // Module and component may be set in a code that is no error; here the detail byte is 0.
    QTest::newRow("file copy no error") << 0x000B0100u << 0x0Bu << 0x01u << 0u << 0u << true;
    QTest::newRow("qml bridge code") << 0x80160001u << 0x16u << 0x00u << 0x01u << 1u << false;
    // Bits 24 to 30 show up in no field and make no error, yet errorCode() still returns them
    // unchanged.
    QTest::newRow("unassigned bits only") << 0x7F000000u << 0u << 0u << 0u << 0u << true;
    QTest::newRow("all bits") << 0xFFFFFFFFu << 0xFFu << 0xFFu << 0xFFu << 1u << false;
    QTest::newRow("detail only") << 0x00000042u << 0u << 0u << 0x42u << 0u << false;
    QTest::newRow("device message") << 0x80300007u << 0x30u << 0x00u << 0x07u << 1u << false;
    // Three different bytes reveal swapped fields, which rows with repeated or zero bytes could
    // miss.
    QTest::newRow("each byte distinct") << 0x00123456u << 0x12u << 0x34u << 0x56u << 0u << false;
}

void TestErrorCode::fields()
{
    QFETCH(uint, code);
    const CErrorCode error(code);
    QCOMPARE(error.errorCode(), code);
    // QTEST compares with the named column of the current row; the cast gives the value the
    // column's type, uint.
    QTEST(uint(error.moduleId()), "module");
    QTEST(uint(error.componentId()), "component");
    QTEST(uint(error.detailCode()), "detail");
    QTEST(uint(error.domain()), "domain");
    QTEST(error.isNoError(), "noError");
}

void TestErrorCode::defaultIsNoError()
{
    const CErrorCode error;
    QCOMPARE(error.errorCode(), 0u);
    QVERIFY(error.isNoError());
    // Checked at build time: another data member or a virtual method would make the type larger
    // and stop compilation.
    static_assert(sizeof(CErrorCode) == 4, "a code holds exactly one 32-bit value");
}

void TestErrorCode::gadgetProperties()
{
    const QMetaObject &meta = CErrorCode::staticMetaObject;
    // The count and the order of the properties are fixed first, because the reads below go by
    // index.
    QCOMPARE(meta.propertyCount(), 2);
    QCOMPARE(QString::fromLatin1(meta.property(0).name()), QStringLiteral("isNoError"));
    QCOMPARE(QString::fromLatin1(meta.property(1).name()), QStringLiteral("errorCode"));

    const CErrorCode error(0x80160001u);
    QCOMPARE(meta.property(0).readOnGadget(&error).toBool(), false);
    QCOMPARE(meta.property(1).readOnGadget(&error).toUInt(), 0x80160001u);
    QVERIFY(!meta.property(0).isWritable());
    QVERIFY(!meta.property(1).isWritable());
}

void TestErrorCode::travelsAsVariant()
{
    // The value must survive being wrapped in a QVariant and unwrapped again with all its bits.
    const QVariant variant = QVariant::fromValue(CErrorCode(0x000A0103u));
    QVERIFY(variant.canConvert<CErrorCode>());
    QCOMPARE(variant.value<CErrorCode>().errorCode(), 0x000A0103u);
}

void TestErrorCode::tavrinBoolToBool_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("bool true") << QVariant(true) << true;
    QTest::newRow("bool false") << QVariant(false) << false;
    // Any number but 0 counts as true, not just 1.
    QTest::newRow("int 2") << QVariant(2) << true;
    QTest::newRow("int 0") << QVariant(0) << false;
    QTest::newRow("text FALSE") << QVariant(QStringLiteral("FALSE")) << false;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("text empty") << QVariant(QString("")) << false;
    // Text is true unless it is empty, "0" or "false" in either case shown above; it need not say
    // "true".
    QTest::newRow("text yes") << QVariant(QStringLiteral("yes")) << true;
    QTest::newRow("invalid") << QVariant() << false;
}

void TestErrorCode::tavrinBoolToBool()
{
    QFETCH(QVariant, value);
    QTEST(CBaseTypeConversion::tavrinBoolToBool(value), "expected");
}

void TestErrorCode::boolToTavrinBool()
{
    for (const bool value : {true, false}) {
        const QVariant variant = CBaseTypeConversion::boolToTavrinBool(value);
        // The variant must hold a real bool; an int or a text would also pass the toBool() check
        // below.
        QCOMPARE(variant.userType(), int(QMetaType::Bool));
        QCOMPARE(variant.toBool(), value);
    }
}

void TestErrorCode::enumerations_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");

    const struct
    {
        const char *enumeration;
        const char *key;
        int value;
    } rows[] = {
            {"MsgLevel", "Error", 0},
            {"MsgLevel", "Warning", 1},
            {"MsgLevel", "Question", 2},
            {"MsgLevel", "Info", 3},
            {"MsgLevel", "Debug", 4},
            {"MsgResult", "NoResult", 0},
            {"MsgResult", "Accepted", 1},
            {"MsgResult", "Rejected", 2},
            {"MsgResult", "CustomActiontriggered", 3},
            {"MsgCategory", "General", 0},
            {"MsgCategory", "ExternalCategoryFirst", 0},
            {"MsgCategory", "ExternalCategoryLast", 10},
            {"DeviceType", "WrongDevice", -1},
            {"DeviceType", "NoDevice", 0},
            {"DeviceType", "ExternalDeviceFirst", 0},
            {"DeviceType", "ExternalDeviceLast", 40},
    };
    // addRow builds the row name from a format, so a failure reads like MsgLevel::Error.
    for (const auto &row : rows) {
        QTest::addRow("%s::%s", row.enumeration, row.key)
                << QString::fromLatin1(row.enumeration) << QString::fromLatin1(row.key)
                << row.value;
    }
}

// Read through the meta object, as QML sees the names.
void TestErrorCode::enumerations()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, key);
    QFETCH(int, value);

    const QMetaObject &meta = UiMessageTypes::staticMetaObject;
    const int index = meta.indexOfEnumerator(enumeration.toLatin1().constData());
    // An enumeration unknown to the meta object gives -1, which must not be passed on to
    // enumerator().
    QVERIFY2(index >= 0, qPrintable(enumeration));
    bool found = false;
    // The lookup goes from name to number because numbers repeat: General and
    // ExternalCategoryFirst are both 0.
    QCOMPARE(meta.enumerator(index).keyToValue(key.toLatin1().constData(), &found), value);
    // keyToValue() returns -1 for an unknown key, which is also the value of WrongDevice, so only
    // this flag proves that the key exists.
    QVERIFY(found);
}

// A QCoreApplication is enough here: the names are read from the meta object, without a QML engine
// or a display.
QTEST_GUILESS_MAIN(TestErrorCode)
#include "tst_errorcode.moc"
