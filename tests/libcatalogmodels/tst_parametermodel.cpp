/*
 * Checks how a parameter model is derived from a catalog input field. The field helper builds a
 * field from catalog texts, fillData turns it into validators, hint, limits, input type and list,
 * and the slots compare the result. The validator and input type checks are table driven, with a
 * _data slot supplying the rows that the slot of the same name fetches. Every slot works on fresh
 * models, so nothing carries over from one to the next.
 */
#include "testsupport/logcapture.h"

#include "libcatalog/cataloginputfield.h"
#include "libcatalogmodels/catalogitemparametermodel.h"
#include "libsharedbase/validators/textvalidator.h"

#include <QtTest>

using Tavrin::CatalogModels::CatalogItemParameterModel;
using Tavrin::Catalogs::CatalogInputField;
using Tavrin::Shared::CInputType;
using Tavrin::Shared::InputField;
using Tavrin::Shared::ListItem;
using Tavrin::Shared::TextValidator;

// Needed before the type can be a test data column: addColumn and QFETCH pass the field through
// QVariant. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Tavrin::Catalogs::CatalogInputField)

namespace {

// Limits and step are texts because the catalog delivers them so, which lets rows pass values that
// are no numbers. An empty text means that the limit is not given. List entries get distinct key,
// text and value (k0, Item 0, v0), so a mix-up of the three shows.
CatalogInputField makeField(const QString &minimum, const QString &maximum, const QString &step,
                            int dataType, bool mandatory, int maximumLength = 0,
                            const QString &inputFormat = QString(), int listItems = 0)
{
    CatalogInputField field;
    // A column id the model can resolve; with the section mapping it becomes "OBS_Q1_Value". Slots
    // that need another column overwrite it afterwards.
    field.setBoundColumn(QStringLiteral("COL_ID_QUANT1"));
    field.setMinimumValue(minimum);
    field.setMaximumValue(maximum);
    field.setStep(step);
    field.setDataType(InputField::DataType(dataType));
    field.setIsMandatory(mandatory);
    field.setMaximumTextLength(maximumLength);
    field.setInputFormat(inputFormat);
    QList<ListItem> items;
    for (int i = 0; i < listItems; ++i)
        items.append(ListItem(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i),
                              QStringLiteral("v%1").arg(i)));
    field.setItemList(items);
    return field;
}

// Turns the enum values into their names, so that a failed comparison prints readable lists. The
// order is kept and therefore tested too.
QStringList validatorNames(const TextValidator &validator)
{
    const QMetaEnum names = QMetaEnum::fromType<TextValidator::ValidatorType>();
    QStringList result;
    for (TextValidator::ValidatorType type : validator.validatorTypes())
        result.append(QString::fromLatin1(names.valueToKey(type)));
    return result;
}

} // namespace

class TestParameterModel : public QObject
{
    Q_OBJECT

private slots:
    void validators_data();
    void validators();
    void nonNumericLimitIsLogged();
    void filledFromTheField();
    void listedField();
    void inputTypes_data();
    void inputTypes();
    void removeListItemByKey();
    void nodeMapping();
};

void TestParameterModel::validators_data()
{
    // The values streamed into each row below must follow this order of columns and match their
    // types exactly.
    QTest::addColumn<CatalogInputField>("field");
    QTest::addColumn<QStringList>("validators");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");

    const QString notEmpty = QStringLiteral("Expression can not be empty");
    QTest::newRow("zero limits, text, mandatory")
            << makeField("0", "0", "0", 1, true) << QStringList{"ValidatorNotEmpty"} << notEmpty
            << QStringList{"x"} << QStringList{""};
    QTest::newRow("step only, text, mandatory")
            << makeField("", "", "0", 1, true) << QStringList{"ValidatorNotEmpty"} << notEmpty
            << QStringList{"x"} << QStringList{""};
    QTest::newRow("step only, text") << makeField("", "", "0", 1, false) << QStringList()
                                     << QString() << QStringList{"", "x"} << QStringList();
    QTest::newRow("text length") << makeField("", "", "", 1, false, 10)
                                 << QStringList{"ValidatorLength"}
                                 << "Maximum length smaller or equal 10"
                                 << QStringList{"", "0123456789"} << QStringList{"01234567890"};
    // Two validators apply together, and their hints are joined by a line break in the same order.
    // The empty text passes the length check and fails only the second; eleven characters fail the
    // first.
    QTest::newRow("text length, mandatory") << makeField("", "", "", 1, true, 10)
                                            << QStringList{"ValidatorLength", "ValidatorNotEmpty"}
                                            << "Maximum length smaller or equal 10\n" + notEmpty
                                            << QStringList{"abc"} << QStringList{"", "01234567890"};
    // A step counts for numbers only, so for a text it adds neither a validator nor a hint.
    QTest::newRow("text step 5") << makeField("", "", "5", 1, false) << QStringList() << QString()
                                 << QStringList{"abc"} << QStringList();
    // Without limits or step the integer type alone brings no numeric check, which is why
    // "anything" is accepted.
    QTest::newRow("integer without limits, mandatory")
            << makeField("", "", "", 2, true) << QStringList{"ValidatorNotEmpty"} << notEmpty
            << QStringList{"anything"} << QStringList{""};
    QTest::newRow("integer without limits") << makeField("", "", "", 2, false) << QStringList()
                                            << QString() << QStringList{""} << QStringList();
    // The limits decide the kind of number, not just the data type: 0.5 is not whole, so an
    // integer field gets the decimal validator and takes 0.25. The hint shows the parsed number,
    // hence 0 for "0.0".
    QTest::newRow("integer with decimal limits")
            << makeField("0.0", "0.5", "", 2, false) << QStringList{"ValidatorDouble"}
            << "Minimum value larger or equal 0\nMaximum value smaller or equal 0.5"
            << QStringList{"0.25", "0.5"} << QStringList{"0.6", "-0.1"};
    // "05" is read as the number 5 and stays a whole limit, so the integer validator is kept and
    // 2.5 is refused.
    QTest::newRow("integer, leading zero")
            << makeField("0", "05", "", 2, false) << QStringList{"ValidatorInt"}
            << "Minimum value larger or equal 0\nMaximum value smaller or equal 5"
            << QStringList{"0", "5"} << QStringList{"6", "2.5"};
    QTest::newRow("decimal") << makeField("0", "5", "", 3, false) << QStringList{"ValidatorDouble"}
                             << "Minimum value larger or equal 0\nMaximum value smaller or equal 5"
                             << QStringList{"2.5"} << QStringList{"5.5"};
    QTest::newRow("integer ignores the format")
            << makeField("0", "5", "", 2, false, 0, "bleble") << QStringList{"ValidatorInt"}
            << "Minimum value larger or equal 0\nMaximum value smaller or equal 5"
            << QStringList{"3"} << QStringList{"bleble", "9"};
    // Two list entries switch off limits and pattern. Only the mandatory check is left, so the key
    // "k1" passes although it is no number between 0 and 5.
    QTest::newRow("listed field: no pattern, text")
            << makeField("0", "5", "", 2, true, 0, "bleble", 2) << QStringList{"ValidatorNotEmpty"}
            << notEmpty << QStringList{"k1"} << QStringList{""};
    // Zero for both limits means no bounds, not a range holding only 0: -40 and 40 pass and the
    // hint is empty, but 1.5 still fails as not whole.
    QTest::newRow("zero limits give an integer without bounds")
            << makeField("0", "0", "", 2, false) << QStringList{"ValidatorInt"} << QString()
            << QStringList{"-40", "40"} << QStringList{"1.5"};
    QTest::newRow("integer step") << makeField("0", "10", "2", 2, false)
                                  << QStringList{"ValidatorInt"}
                                  << "Minimum value larger or equal 0\nMaximum value smaller or "
                                     "equal 10\nValue quantized with step size 2"
                                  << QStringList{"4"} << QStringList{"3"};
    // 2.5 is five steps of 0.5 and passes; 2.3 lies within the limits but between two steps.
    QTest::newRow("decimal step") << makeField("0", "360", "0.5", 3, false)
                                  << QStringList{"ValidatorDouble"}
                                  << "Minimum value larger or equal 0\nMaximum value smaller or "
                                     "equal 360\nValue quantized with step size 0.5"
                                  << QStringList{"2.5"} << QStringList{"2.3"};
    // The pattern takes the place of the length check: a maximum length of 4 is set, yet only the
    // mask validator appears.
    QTest::newRow("pattern of a text")
            << makeField("", "", "", 1, false, 4, "00.0") << QStringList{"ValidatorNumericalMask"}
            << "Expression have to match pattern: 00.0" << QStringList{"12.5"} << QStringList{"ab"};
    // Catalog texts that are no numbers: no numeric check at all, never one refusing all.
    QTest::newRow("limit is no number") << makeField("abc", "12", "", 2, false) << QStringList()
                                        << QString() << QStringList{"", "7", "99"} << QStringList();
    QTest::newRow("limit is no number, mandatory")
            << makeField("1", "nan", "", 3, true) << QStringList{"ValidatorNotEmpty"} << notEmpty
            << QStringList{"7"} << QStringList{""};
    QTest::newRow("step is no number") << makeField("", "", "x", 2, false) << QStringList()
                                       << QString() << QStringList{"7"} << QStringList();
    // 1e10 is whole but larger than the int maximum of 2147483647, so the decimal validator takes
    // over and 5000000000 is still accepted.
    QTest::newRow("whole number beyond int")
            << makeField("0", "1e10", "", 2, false) << QStringList{"ValidatorDouble"}
            << "Minimum value larger or equal 0\nMaximum value "
               "smaller or equal 1e+10"
            << QStringList{"5000000000"} << QStringList{"-1"};
}

void TestParameterModel::validators()
{
    QFETCH(CatalogInputField, field);
    QFETCH(QStringList, validators);
    QFETCH(QString, hint);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, refused);
    CatalogItemParameterModel model;
    // The flag chooses the mapping of column ids: true resolves them for the section table, false
    // for the node table, as nodeMapping shows.
    model.fillData(field, true);
    QCOMPARE(validatorNames(model.textValidator()), validators);
    QCOMPARE(model.validatorHint(), hint);
    // Before the first isValid call the last result counts as valid, so a freshly filled model
    // reports no error.
    QVERIFY(model.lastValidationResult());
    for (const QString &text : accepted)
        QVERIFY2(model.isValid(text), qPrintable(text));
    for (const QString &text : refused) {
        QVERIFY2(!model.isValid(text), qPrintable(text));
        QVERIFY(!model.lastValidationResult());
    }
}

void TestParameterModel::nonNumericLimitIsLogged()
{
    // Has to exist before fillData runs, since the warning is written during that call.
    LogCapture log;
    CatalogItemParameterModel model;
    model.fillData(makeField("abc", "12", "", 2, false), true);
    const QStringList lines = log.linesContaining("[fillData]");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("[Log][warning]"));
    QVERIFY(lines.first().contains("OBS_Q1_Value abc 12"));
}

void TestParameterModel::filledFromTheField()
{
    CatalogInputField field = makeField("1", "12", "", 2, true);
    field.setCaption("Clock");
    field.setUnit("h");
    field.setDisplayFormat("00");
    field.setMaximumTextLength(2);
    // Bits 32 and 0 are set, so any narrowing to 32 bits on the way would lose the upper one. The
    // value goes in signed and comes out unsigned.
    field.setTypeFlags(Q_INT64_C(0x100000001));
    CatalogItemParameterModel model;
    model.fillData(field, true);
    QCOMPARE(model.boundColumn(), QStringLiteral("OBS_Q1_Value"));
    QCOMPARE(model.tableName(), QStringLiteral("SECTION"));
    QCOMPARE(model.caption(), QStringLiteral("Clock"));
    QCOMPARE(model.unit(), QStringLiteral("h"));
    QCOMPARE(model.displayFormat(), QStringLiteral("00"));
    QCOMPARE(model.maximumTextLength(), 2);
    // Limits stay the catalog's texts; the conversion to numbers is for the validators only.
    QCOMPARE(model.minimumValue(), QVariant(QStringLiteral("1")));
    QCOMPARE(model.maximumValue(), QVariant(QStringLiteral("12")));
    QCOMPARE(model.typeFlags(), Q_UINT64_C(0x100000001));
    // Writing through the reference changes the model's own flags: a low digit of 1 with bit 1
    // added gives 3.
    model.typeFlagsRef() |= 2;
    QCOMPARE(model.typeFlags(), Q_UINT64_C(0x100000003));
    QVERIFY(model.isMandatory());
    QVERIFY(!model.hasList());
    QVERIFY(!model.isEditableList());
    QVERIFY(model.externalDataSource().isEmpty());
    QVERIFY(model.valuesToHide().isEmpty());
    QCOMPARE(model.inputType(), CInputType::InputTypeInteger);

    CatalogItemParameterModel unknown;
    LogCapture log;
    CatalogInputField other = makeField("", "", "", 1, false);
    other.setBoundColumn("COL_ID_NOT_THERE");
    unknown.fillData(other, true);
    QVERIFY(unknown.boundColumn().isEmpty());
}

void TestParameterModel::listedField()
{
    CatalogItemParameterModel model;
    model.fillData(makeField("", "", "", 2, false, 0, QString(), 3), true);
    // An optional list starts with a "-" entry for no choice, so every real entry moves up by one:
    // "Item 2" stands at index 3, not 2.
    QCOMPARE(model.itemList(), (QVariantList{"-", "Item 0", "Item 1", "Item 2"}));
    QVERIFY(model.hasList());
    // The data type is integer, but a listed field is handled as text because its values are keys.
    QCOMPARE(model.inputType(), CInputType::InputTypeText);
    QCOMPARE(model.textFromListIndex(0), QStringLiteral("-"));
    QVERIFY(!model.valueFromListIndex(0).isValid());
    // The value of an entry is its key "k2", not the "v2" stored beside it. Index 4 is the first
    // one past the end.
    QCOMPARE(model.valueFromListIndex(3), QVariant("k2"));
    QVERIFY(!model.valueFromListIndex(4).isValid());
    QVERIFY(model.textFromListIndex(-1).isEmpty());
    QCOMPARE(model.listIndexFromValue("k1"), 2);
    QCOMPARE(model.listIndexFromValue("nope"), -1);
    QVERIFY(model.isValid(QString())); // listed and optional: anything goes

    CatalogItemParameterModel mandatory;
    mandatory.fillData(makeField("", "", "", 1, true, 0, QString(), 2), true);
    QVERIFY(!mandatory.isValid(QString()));
    QVERIFY(mandatory.isValid("k0"));

    // No entries means no list at all, so the "-" entry is not added on its own either.
    CatalogItemParameterModel empty;
    empty.fillData(makeField("", "", "", 2, false), true);
    QVERIFY(!empty.hasList());
    QVERIFY(empty.itemList().isEmpty());
}

void TestParameterModel::inputTypes_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("inputType");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("text") << 1 << 1;
    QTest::newRow("integer") << 2 << 2;
    QTest::newRow("decimal") << 3 << 3;
    QTest::newRow("boolean") << 4 << 4;
    // Date and time are known data types but have no input type of their own, so they fall back to
    // 0 just as the out-of-range 8 does.
    QTest::newRow("date") << 5 << 0;
    QTest::newRow("time") << 6 << 0;
    QTest::newRow("autocomplete") << 7 << 7;
    QTest::newRow("beyond") << 8 << 0;
}

void TestParameterModel::inputTypes()
{
    QFETCH(int, dataType);
    QFETCH(int, inputType);
    CatalogItemParameterModel model;
    model.fillData(makeField("", "", "", dataType, false), true);
    QCOMPARE(int(model.inputType()), inputType);
    // The direct setter must convert a data type just as fillData does, so each row runs through
    // both.
    CatalogItemParameterModel set;
    set.setInputType(InputField::DataType(dataType));
    QCOMPARE(int(set.inputType()), inputType);
}

void TestParameterModel::removeListItemByKey()
{
    // Two entries share the key "1". An unknown key removes nothing, and the known one removes
    // "One" but leaves "Again".
    CatalogItemParameterModel model;
    model.setListItems(
            {ListItem("1", "One", "1"), ListItem("3", "Three", "3"), ListItem("1", "Again", "1")});
    model.removeListItemByKey("7");
    QCOMPARE(model.itemList().size(), 3);
    model.removeListItemByKey("1"); // the first match only
    QCOMPARE(model.itemList(), (QVariantList{"Three", "Again"}));
}

void TestParameterModel::nodeMapping()
{
    CatalogItemParameterModel model;
    CatalogInputField field = makeField("", "", "", 3, false);
    field.setBoundColumn("COL_ID_DISTANCE");
    model.fillData(field, false);
    QCOMPARE(model.boundColumn(), QStringLiteral("OBS_Depth"));
    QCOMPARE(model.tableName(), QStringLiteral("NODE"));
}

QTEST_GUILESS_MAIN(TestParameterModel)
#include "tst_parametermodel.moc"
