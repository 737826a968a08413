/*
 * Holds the helpers that give QML its validation sentences and error codes to fixed English texts
 * and numbers. QtTest runs a slot once per row of the slot with the same name plus `_data`, and
 * fetches columns by the names declared there. The helpers are built over the translator from
 * `CTranslator::instance()`, so its language and file are state shared between the tests. The
 * slots run in declaration order: the last one loads a translation file and switches the language,
 * and the earlier ones rely on the English texts that hold without such a file.
 */
#include "libapplogic/cerrormessageprovider.h"
#include "libqmlbridge/cmvtranslationhelper.h"
#include "libqmlbridge/errorcodehelper.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::AppLogic::CValidator;
using Tavrin::Base::CErrorCode;
using Tavrin::QmlWrapper::CMVTranslationHelper;
using Tavrin::QmlWrapper::ErrorCodeHelper;
using Tavrin::Translation::CTranslator;

namespace {

// The test's own key material, not the delivered one.
const QByteArray testPassPhrase = "Zm1pFcFuTeC4uHP6HGMkWT==";
const QByteArray testSalt = "TestSaltValue";

// Serves both as the expected text and as the ENG_USA cell of the generated translation file, so
// switching back to English must give exactly this sentence again.
const char *const emptyInput =
        "Not all required fields have been filled. Are you sure you want to continue?";
const char *const incorrectInput = "Required fields have incorrect or missing values.";

} // namespace

// The screens' texts of validation results and error codes, and the codes screens attach to
// their own messages.
class TestTranslationHelper : public QObject
{
    Q_OBJECT

private slots:
    void validationSentences_data();
    void validationSentences();
    void validationFailures_data();
    void validationFailures();
    void formatErrorCode_data();
    void formatErrorCode();
    void errorMessage();
    void fixedErrorCodes_data();
    void fixedErrorCodes();
    void languageSwitchNeedsNoNewHelper();
};

void TestTranslationHelper::validationSentences_data()
{
    // The result travels as an int, which QtTest can store without a metatype declaration; the
    // test casts it back to the enumeration.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("passed") << 0 << "Validation passed";
    QTest::newRow("incorrect input") << 1 << incorrectInput;
    QTest::newRow("pipe name") << 2 << "A section or lateral with the same name exists already.";
    QTest::newRow("project name") << 3 << "A project with the same name exists already.";
    QTest::newRow("empty input") << 4 << emptyInput;
    QTest::newRow("project name empty")
            << 5 << "Project name cannot be empty. Please complete the missing name";
    QTest::newRow("node name has none") << 6 << "";
    QTest::newRow("invalid character")
            << 7 << "Project name contains invalid characters. Underscore (_) is not allowed.";
    QTest::newRow("inspection direction")
            << 8 << "Inspection direction is required. Please select a value before continuing.";
    QTest::newRow("name too long")
            << 9
            << "The name is too long: it becomes the name of files and folders. Please shorten it.";
    QTest::newRow("name not checked")
            << 10
            << "The name could not be checked against the project's other names: the project "
               "database cannot be read.";
    // One past the highest number listed above: an unknown result gives an empty text, just as
    // result 6 does.
    QTest::newRow("beyond the list") << 11 << "";
}

void TestTranslationHelper::validationSentences()
{
    QFETCH(int, result);
    QFETCH(QString, sentence);
    const CMVTranslationHelper helper(*CTranslator::instance());
    QCOMPARE(helper.validationResultToString(CValidator::ValidationResult(result)), sentence);
}

void TestTranslationHelper::validationFailures_data()
{
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QString>("text");
    // Traced: the first 4 gives its sentence, the second 4 adds nothing, and 1 follows after a
    // newline, so order comes from the list and not from the numbers. The QString around the
    // literal is needed, since adding '\n' to a `const char *` would only move the pointer.
    QTest::newRow("repeats once, in first-seen order")
            << QList<int>{4, 4, 1} << QString(emptyInput) + '\n' + incorrectInput;
    // A success adds neither a sentence nor a newline here, although validationResultToString
    // gives "Validation passed" for the same 0.
    QTest::newRow("successes only") << QList<int>{0, 0} << "";
    QTest::newRow("empty list") << QList<int>{} << "";
    QTest::newRow("success between failures")
            << QList<int>{1, 0, 4} << QString(incorrectInput) + '\n' + emptyInput;
    QTest::newRow("a number far outside the enumeration") << QList<int>{100000} << "";
}

void TestTranslationHelper::validationFailures()
{
    QFETCH(QList<int>, results);
    QFETCH(QString, text);
    const CMVTranslationHelper helper(*CTranslator::instance());
    QCOMPARE(helper.validationFailuresToString(results), text);
}

void TestTranslationHelper::formatErrorCode_data()
{
    // Cells must have exactly the column's type, hence the u suffix: a plain 0x10205 is an int and
    // would not fit a uint column.
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero-padded") << 0x10205u << "0x00010205";
    // With the top bit set the code would be negative as a signed int; the text shows the eight
    // digits of the unsigned value.
    QTest::newRow("domain bit") << 0x80160205u << "0x80160205";
    QTest::newRow("upper case") << 0xabcdefu << "0x00ABCDEF";
    QTest::newRow("none") << 0u << "0x00000000";
}

void TestTranslationHelper::formatErrorCode()
{
    QFETCH(uint, code);
    QFETCH(QString, text);
    const CMVTranslationHelper helper(*CTranslator::instance());
    QCOMPARE(helper.formatErrorCode(CErrorCode(code)), text);
}

void TestTranslationHelper::errorMessage()
{
    const CMVTranslationHelper helper(*CTranslator::instance());
    // A photo file access error has a message of its own; an unknown code the general one.
    const QString photo = helper.errorMessageFromErrorCode(CErrorCode(0x10107));
    QCOMPARE(photo, QStringLiteral("Failed to create photo - could not save photo to file."));
    // The general message is compared with what the provider itself returns, so rewording it does
    // not break this test.
    QCOMPARE(helper.errorMessageFromErrorCode(CErrorCode(0x7F7F01)),
             Tavrin::AppLogic::CErrorMessageProvider::errorCodeToString(CErrorCode(0x7F7F01),
                                                                        *CTranslator::instance()));
    // Rules out that both codes fall back to one and the same text, which the comparison with the
    // provider alone would not notice.
    QVERIFY(helper.errorMessageFromErrorCode(CErrorCode(0x7F7F01)) != photo);
}

void TestTranslationHelper::fixedErrorCodes_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<uint>("code");
    // Codes are unique within one group of properties but not across the list: 0x80160001 stands
    // under three names. A lookup from number back to property is therefore not possible.
    const QList<QPair<const char *, uint>> codes = {
            {"exportProjectNotEnoughSpaceErrorCode", 0x80160001u},
            {"exportProjectDuplicatedNameErrorCode", 0x80160002u},
            {"exportProjectTooBigFileErrorCode", 0x80160004u},
            {"exportToSildraNotEnoughSpaceErrorCode", 0x80160101u},
            {"exportToSildraDuplicatedNameErrorCode", 0x80160102u},
            {"exportToSildraTooBigFileErrorCode", 0x80160104u},
            {"importProjectNotEnoughSpaceErrorCode", 0x80160201u},
            {"importProjectDuplicatedNameErrorCode", 0x80160202u},
            {"importProjectDuplicatedInterNameErrorCode", 0x80160203u},
            {"importProjectMissingDatabaseErrorCode", 0x80160205u},
            {"fixProjectDatabaseEmptyErrorCode", 0x80160306u},
            {"projectManagementNoInternetConnectionErrorCode", 0x80160001u},
            {"inputDelegateOutOfRangeErrorCode", 0x80160001u},
            {"logoFileHandlerReadErrorCode", 0x80160101u},
            {"exportReportNotEnoughSpaceErrorCode", 0x80160401u},
            {"exportReportDuplicatedNameErrorCode", 0x80160402u},
            {"exportReportTooBigFileErrorCode", 0x80160404u},
    };
    for (const auto &entry : codes)
        QTest::newRow(entry.first) << QString::fromLatin1(entry.first) << entry.second;
}

void TestTranslationHelper::fixedErrorCodes()
{
    QFETCH(QString, property);
    QFETCH(uint, code);
    // Read as QML does, by property name.
    const ErrorCodeHelper helper;
    const QVariant value = helper.property(property.toLatin1().constData());
    // `property()` returns an invalid QVariant for a name the object does not have, so a renamed
    // or missing property fails here and not as a wrong number below.
    QVERIFY(value.isValid());
    const CErrorCode read = value.value<CErrorCode>();
    QCOMPARE(read.errorCode(), code);
    // Traced for 0x80160205: the top bit reads as domain 1, and the 16 in the next byte as module
    // 0x16.
    QCOMPARE(read.domain(), 1u);
    QCOMPARE(int(read.moduleId()), 0x16);
}

void TestTranslationHelper::languageSwitchNeedsNoNewHelper()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("translation.lng");
    const QString key = "Tavrin.Merivane.App.CMVTranslationHelper.Txt.TxtValidationEmptyInput";
    QProcess python;
    // The script gets the target path as its argument and the keys and lines as JSON on standard
    // input.
    python.start(
            "python3",
            {QStringLiteral(CORVANE_SOURCE_DIR "/tests/libtranslation/make_translation.py"), path});
    QVERIFY(python.waitForStarted());
    // The first line names the columns, the second translates a single key. Result 1 has no line,
    // which the mixed German and English text below depends on.
    python.write(QJsonDocument(
                         QJsonObject{{"passphrase", QString::fromLatin1(testPassPhrase)},
                                     {"salt", QString::fromLatin1(testSalt)},
                                     {"lines", QJsonArray{QJsonArray{"Keys", "ENG_USA", "DEU_D"},
                                                          QJsonArray{key, emptyInput,
                                                                     "Nicht alle Pflichtfelder"}}}})
                         .toJson());
    // Gives the script its end of input once the pending bytes are written; a reader waiting for
    // the end would otherwise hang until the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);

    // Set before the file is named, with the same pair the script received, so the key material is
    // in place whenever the file gets read.
    Tavrin::Translation::CCryptoCoder::setDefaultKeyMaterial(testPassPhrase, testSalt);
    CTranslator *translator = CTranslator::instance();
    translator->setTranslationFile(path);
    // Created before the switch and used for both languages: its texts must follow the translator
    // and not be fixed at construction.
    const CMVTranslationHelper helper(*translator);
    // Starts counting before the switch, so that a change reported early is not missed.
    QueuedSignalCounter changed(translator, &CTranslator::currentLocaleChanged);
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(changed.wait(10000));
    // Result 4 comes from the DEU_D column, while result 1 has no line in the file and keeps its
    // English sentence.
    QCOMPARE(helper.validationFailuresToString({4, 1}),
             QStringLiteral("Nicht alle Pflichtfelder\n") + incorrectInput);

    QueuedSignalCounter back(translator, &CTranslator::currentLocaleChanged);
    // Proves the way back and also leaves the shared translator in English.
    translator->setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(back.wait(10000));
    QCOMPARE(helper.validationResultToString(CValidator::ValidationFailedEmptyInput),
             QString(emptyInput));
}

QTEST_GUILESS_MAIN(TestTranslationHelper)
#include "tst_translationhelper.moc"
