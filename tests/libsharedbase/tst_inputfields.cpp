/*
 * Checks the input-field and list-item value classes, the CInputType base as QML reaches it
 * through Qt's meta-object system, and the DataConverter text parsers. Two small subclasses with
 * fixed answers let a test tell that a property read or an invoked method arrived at an override.
 * Functions ending in _data fill tables whose columns the test of the same name fetches by name,
 * once per row. The test class has no fields, so no test relies on another having run.
 */
#include "testsupport/logcapture.h"

#include "libsharedbase/types/codelistitem.h"
#include "libsharedbase/types/listitem.h"
#include "libsharedbase/validators/cinputtype.h"
#include "libsharedbase/validators/dataconverter.h"
#include "libsharedbase/validators/inputfield.h"

#include <QMetaEnum>
#include <QtTest>

using namespace Tavrin::Shared;

namespace {

// The least a concrete input type must supply; it keeps the base's external data source.
class FixedInputType : public CInputType
{
    Q_OBJECT
public:
    using CInputType::CInputType;
    QString caption() const override { return QStringLiteral("Depth"); }
    QString boundColumn() const override { return QStringLiteral("OBS_Depth"); }
    QString tableName() const override { return QStringLiteral("SECOBS"); }
    QString unit() const override { return QStringLiteral("m"); }
    QString displayFormat() const override { return QStringLiteral("0.00"); }
    bool isMandatory() const override { return true; }
    bool hasList() const override { return true; }
    bool isEditableList() const override { return false; }
    InputType inputType() const override { return InputTypeDecimal; }
    int maximumTextLength() const override { return 12; }
    int controlType() const override { return NumericUpDn; }
    QVariant minimumValue() const override { return 0.5; }
    QVariant maximumValue() const override { return 9.5; }
    QVariantList itemList() const override { return {QStringLiteral("a"), QStringLiteral("b")}; }
    QString textFromListIndex(int index) const override
    {
        // QList::value() gives an invalid QVariant for an index outside the list, so -1 or 2
        // yields an empty text instead of an assertion.
        return itemList().value(index).toString();
    }
    QVariant valueFromListIndex(int index) const override { return index * 10; }
    // Undoes valueFromListIndex(): index 3 gives 30, and 30 / 10 gives 3 again. Neither direction
    // looks at itemList(), so 3 works although the list has two entries.
    int listIndexFromValue(const QVariant &value) const override { return value.toInt() / 10; }
};

class SourcedInputType : public FixedInputType
{
    Q_OBJECT
public:
    using FixedInputType::FixedInputType;
    QString externalDataSource() const override { return QStringLiteral("names.mdb"); }
};

} // namespace

class TestInputFields : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots in the order they are declared. A slot ending in _data is not a
    // test itself; it supplies the rows for its namesake.
    void dataTypeNames_data();
    void dataTypeNames();
    void dataTypeMatchesInputType();
    void defaultField();
    void fieldRoundTrip();
    void hasListFollowsItemList();
    void listItems();
    void codeListItems();
    void propertiesReachOverrides();
    void externalDataSource();
    void valuesToHide_data();
    void valuesToHide();
    void enumerations();
    void stringToBool_data();
    void stringToBool();
};

// The types are plain numbers, so a renumbered enumerator fails here. The rows with 0 show that a
// match needs the whole word in upper case: "int", " INT" and "INTEGER" are not taken for INT.
void TestInputFields::dataTypeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("INT") << "INT" << 2;
    QTest::newRow("DEC") << "DEC" << 3;
    QTest::newRow("TXT") << "TXT" << 1;
    QTest::newRow("BOL") << "BOL" << 4;
    QTest::newRow("DAT") << "DAT" << 5;
    QTest::newRow("lower case") << "int" << 0;
    QTest::newRow("leading blank") << " INT" << 0;
    QTest::newRow("trailing blank") << "INT " << 0;
    QTest::newRow("longer word") << "INTEGER" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestInputFields::dataTypeNames()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    // A reference into a longer text, as the catalog reader passes it.
    const QString around = QStringLiteral("<") + name + QStringLiteral(">");
    // For "INT" the reference covers characters 1 to 3 of "<INT>", so a parser reading past its
    // end would meet the ">" and miss the match. It points into around, which must outlive the
    // call.
    QCOMPARE(int(DataConverter::stringToDataType(around.midRef(1, name.size()))), type);
}

// Pins the two enums to the same numbers, name by name, so that an integer cast from one to the
// other keeps its meaning. Inserting an enumerator into the middle of just one breaks this.
void TestInputFields::dataTypeMatchesInputType()
{
    QCOMPARE(int(InputField::DataType::Unknown), int(CInputType::InputTypeInvalid));
    QCOMPARE(int(InputField::DataType::Text), int(CInputType::InputTypeText));
    QCOMPARE(int(InputField::DataType::Integer), int(CInputType::InputTypeInteger));
    QCOMPARE(int(InputField::DataType::Decimal), int(CInputType::InputTypeDecimal));
    QCOMPARE(int(InputField::DataType::Boolean), int(CInputType::InputTypeBoolean));
    QCOMPARE(int(InputField::DataType::Date), int(CInputType::InputTypeDate));
}

void TestInputFields::defaultField()
{
    // No setter is called, so the default constructor has to initialise the flags and numbers;
    // plain bool and int members would otherwise hold indeterminate values.
    const InputField field;
    QVERIFY(!field.isVisible());
    QVERIFY(!field.isMandatory());
    QVERIFY(!field.isReadonly());
    QVERIFY(!field.allowNoListItems());
    QCOMPARE(field.dataType(), InputField::DataType::Unknown);
    QVERIFY(!field.hasList());
    QCOMPARE(field.maximumTextLength(), 0);
    QCOMPARE(field.precission(), 0);
    QCOMPARE(field.controlType(), 0);
    QVERIFY(field.caption().isEmpty());
    QVERIFY(field.minimumValue().isEmpty());
}

void TestInputFields::fieldRoundTrip()
{
    InputField field;
    field.setCaption("Clock");
    field.setBoundColumn("OBS_Clock");
    field.setUnit("h");
    field.setDefaultValue("12");
    field.setIsMandatory(true);
    field.setIsReadonly(true);
    field.setAllowNoListItems(true);
    field.setDataType(InputField::DataType::Integer);
    field.setMaximumTextLength(2);
    field.setPrecission(1);
    field.setMinimumValue("1");
    field.setMaximumValue("12");
    field.setIsVisible(true);
    field.setInputFormat("00");
    field.setDisplayFormat("0");

    // Reading back from a copy tests the copy constructor along with the setters: a member left
    // out of the copy would show its default.
    const InputField copy = field;
    QCOMPARE(copy.caption(), QStringLiteral("Clock"));
    QCOMPARE(copy.boundColumn(), QStringLiteral("OBS_Clock"));
    QCOMPARE(copy.unit(), QStringLiteral("h"));
    QCOMPARE(copy.defaultValue(), QStringLiteral("12"));
    QVERIFY(copy.isMandatory());
    QVERIFY(copy.isReadonly());
    QVERIFY(copy.allowNoListItems());
    QCOMPARE(copy.dataType(), InputField::DataType::Integer);
    QCOMPARE(copy.maximumTextLength(), 2);
    QCOMPARE(copy.precission(), 1);
    QCOMPARE(copy.minimumValue(), QStringLiteral("1"));
    QCOMPARE(copy.maximumValue(), QStringLiteral("12"));
    QVERIFY(copy.isVisible());
    QCOMPARE(copy.inputFormat(), QStringLiteral("00"));
    QCOMPARE(copy.displayFormat(), QStringLiteral("0"));
}

// No list flag is set here: hasList() has to follow from the content, true with one item and false
// again after the empty list.
void TestInputFields::hasListFollowsItemList()
{
    InputField field;
    const QList<ListItem> one{ListItem(QVariant("A"), "Alpha", "1")};
    field.setItemList(one);
    QVERIFY(field.hasList());
    QCOMPARE(field.itemList().size(), 1);
    QCOMPARE(field.itemList().first().text(), QStringLiteral("Alpha"));
    field.setItemList(field.itemList()); // its own list: nothing changes
    QCOMPARE(field.itemList().size(), 1);
    field.setItemList({});
    QVERIFY(!field.hasList());
}

void TestInputFields::listItems()
{
    // The key is a QVariant, so isValid() can tell an unset key from one that holds 0 or an empty
    // string.
    const ListItem empty;
    QVERIFY(!empty.key().isValid());
    QVERIFY(empty.text().isEmpty());
    QVERIFY(empty.value().isEmpty());

    ListItem item(QVariant(7), "Seven", "VII");
    QCOMPARE(item.key(), QVariant(7));
    QCOMPARE(item.text(), QStringLiteral("Seven"));
    QCOMPARE(item.value(), QStringLiteral("VII"));
    item.setKey(QVariant("k"));
    item.setText("t");
    item.setValue("v");
    QCOMPARE(item.key(), QVariant("k"));
    QCOMPARE(item.text(), QStringLiteral("t"));
    QCOMPARE(item.value(), QStringLiteral("v"));
}

void TestInputFields::codeListItems()
{
    const CodeListItem empty;
    QVERIFY(empty.code().isEmpty() && empty.text().isEmpty() && empty.objectId().isEmpty());
    // The constructor takes three strings in a row, so the compiler can't catch a swapped order;
    // three different values can.
    CodeListItem item("BAB", "Crack", "id-1");
    QCOMPARE(item.code(), QStringLiteral("BAB"));
    QCOMPARE(item.text(), QStringLiteral("Crack"));
    QCOMPARE(item.objectId(), QStringLiteral("id-1"));
    item.setCode("BAC");
    item.setText("Break");
    item.setObjectId("id-2");
    QCOMPARE(item.code(), QStringLiteral("BAC"));
    QCOMPARE(item.text(), QStringLiteral("Break"));
    QCOMPARE(item.objectId(), QStringLiteral("id-2"));
}

// QML reads the fields through the properties, which must reach the subclass's overrides.
void TestInputFields::propertiesReachOverrides()
{
    FixedInputType type;
    // property() looks the name up at run time and returns an invalid QVariant if there is none,
    // so a renamed property still compiles and shows up here as an empty text. The names drop the
    // "is" of the getters, as in "mandatory" for isMandatory().
    QCOMPARE(type.property("caption").toString(), QStringLiteral("Depth"));
    QCOMPARE(type.property("boundColumn").toString(), QStringLiteral("OBS_Depth"));
    QCOMPARE(type.property("tableName").toString(), QStringLiteral("SECOBS"));
    QCOMPARE(type.property("unit").toString(), QStringLiteral("m"));
    QCOMPARE(type.property("mandatory").toBool(), true);
    QCOMPARE(type.property("hasList").toBool(), true);
    QCOMPARE(type.property("editableList").toBool(), false);
    QCOMPARE(type.property("inputType").toInt(), int(CInputType::InputTypeDecimal));
    QCOMPARE(type.property("maximumTextLength").toInt(), 12);
    QCOMPARE(type.property("minimumValue").toDouble(), 0.5);
    QCOMPARE(type.property("maximumValue").toDouble(), 9.5);
    QCOMPARE(type.property("itemList").toList().size(), 2);
    QCOMPARE(type.property("displayFormat").toString(), QStringLiteral("0.00"));
    QCOMPARE(type.property("controlType").toInt(), int(CInputType::NumericUpDn));

    const QMetaObject *meta = &CInputType::staticMetaObject;
    const QMetaProperty itemList = meta->property(meta->indexOfProperty("itemList"));
    // A QML binding to itemList needs the notify signal to pick up a new list. caption is
    // CONSTANT, so QML need not watch it for changes.
    QVERIFY(!itemList.isConstant());
    QCOMPARE(QByteArray(itemList.notifySignal().name()), QByteArray("itemListChanged"));
    QVERIFY(meta->property(meta->indexOfProperty("caption")).isConstant());
    QVERIFY(!meta->property(meta->indexOfProperty("caption")).isWritable());

    QString text;
    // invokeMethod() returns false if no invokable method has this name and these argument types,
    // so the QVERIFY pins the signature too.
    QVERIFY(QMetaObject::invokeMethod(&type, "textFromListIndex", Q_RETURN_ARG(QString, text),
                                      Q_ARG(int, 1)));
    QCOMPARE(text, QStringLiteral("b"));
    int index = -1;
    QVERIFY(QMetaObject::invokeMethod(&type, "listIndexFromValue", Q_RETURN_ARG(int, index),
                                      Q_ARG(QVariant, 30)));
    QCOMPARE(index, 3);
}

void TestInputFields::externalDataSource()
{
    FixedInputType plain;
    SourcedInputType sourced;
    // FixedInputType has no override, so this is the base's answer. A null and an empty QString
    // compare as equal, so either passes.
    QCOMPARE(plain.property("externalDataSource").toString(), QString());
    QCOMPARE(sourced.property("externalDataSource").toString(), QStringLiteral("names.mdb"));
}

// The text must come back exactly as it went in: not split at semicolons, commas or bars, and not
// trimmed.
void TestInputFields::valuesToHide_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("separators kept") << "A;B, C|D";
    QTest::newRow("blanks kept") << "  x  ";
    QTest::newRow("empty") << "";
}

void TestInputFields::valuesToHide()
{
    QFETCH(QString, text);
    FixedInputType type;
    QVERIFY(type.valuesToHide().isEmpty());
    type.setValuesToHide(text);
    QCOMPARE(type.valuesToHide(), text);
    QString viaMeta;
    QVERIFY(QMetaObject::invokeMethod(&type, "valuesToHide", Q_RETURN_ARG(QString, viaMeta)));
    QCOMPARE(viaMeta, text);
}

void TestInputFields::enumerations()
{
    // fromType() needs the enum registered with Q_ENUM. Adding or removing an enumerator changes
    // the key count and fails here; the single values catch a shift caused by reordering.
    const QMetaEnum inputType = QMetaEnum::fromType<CInputType::InputType>();
    QCOMPARE(inputType.keyCount(), 10);
    QCOMPARE(inputType.keyToValue("InputTypeTextModal"), 9);
    const QMetaEnum baseType = QMetaEnum::fromType<CInputType::BaseInputType>();
    QCOMPARE(baseType.keyCount(), 20);
    QCOMPARE(baseType.keyToValue("MultiLineTextBox"), 19);
    QCOMPARE(baseType.keyToValue("ComboText"), 9);
}

// A real "False" and unreadable text both give false, so the logged column has to tell them apart.
// Case does not matter, but "1", a leading blank and an empty text are errors.
void TestInputFields::stringToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("logged");
    QTest::newRow("true") << "true" << true << false;
    QTest::newRow("TRUE") << "TRUE" << true << false;
    QTest::newRow("False") << "False" << false << false;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("blank around") << " true" << false << true;
    QTest::newRow("empty") << "" << false << true;
}

void TestInputFields::stringToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(bool, logged);
    LogCapture log;
    const QString around = QStringLiteral("[") + text + QStringLiteral("]");
    QCOMPARE(DataConverter::stringToBool(around.midRef(1, text.size())), result);
    const QStringList errors = log.texts("[Log][error  ]", "DataConverter");
    // Exactly one message is expected, with the rejected text appended unchanged: for " true" two
    // blanks follow the exclamation mark.
    if (logged)
        QCOMPARE(errors, QStringList{QStringLiteral("stringToBool conversion error! ") + text});
    else
        QVERIFY(errors.isEmpty());
}

// Creates a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT classes are defined in a .cpp.
QTEST_GUILESS_MAIN(TestInputFields)
#include "tst_inputfields.moc"
