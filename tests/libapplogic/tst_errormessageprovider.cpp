/*
 * Checks how error codes are printed as hexadecimal text and how they are turned into messages for
 * the user. Both calls under test are static, so the rows need no provider object, only a code and
 * the expected text. The message rows read a code by its bytes: the lowest is the error number,
 * the next the component, the third the module. They sit mostly at the edges of the message
 * tables, where a wrong fallback would show.
 */
#include "libapplogic/cerrormessageprovider.h"
#include "libsharedbase/types/cerrorcode.h"
#include "libtranslation/ctranslator.h"

#include <QtTest>

using Tavrin::AppLogic::CErrorMessageProvider;
using Tavrin::Base::CErrorCode;
using Tavrin::Translation::CTranslator;

class TestErrorMessageProvider : public QObject
{
    Q_OBJECT

private slots:
    void formatErrorCode_data();
    void formatErrorCode();
    void codeToText_data();
    void codeToText();
};

void TestErrorMessageProvider::formatErrorCode_data()
{
    // The cells must have exactly the column's type, hence the u suffix on the codes: QTest
    // rejects an int in a uint column.
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "0x00000000";
    // Padded with zeros to eight digits, so 0x10209 gains three of them.
    QTest::newRow("video file move") << 0x10209u << "0x00010209";
    // Above the range of a signed int: the code has to be formatted as unsigned, and its letters
    // in upper case while the x stays lower.
    QTest::newRow("upper-case digits") << 0x8abcdef1u << "0x8ABCDEF1";
}

void TestErrorMessageProvider::formatErrorCode()
{
    QFETCH(uint, code);
    QFETCH(QString, text);
    QCOMPARE(CErrorMessageProvider::FormatErrorCode(code), text);
}

void TestErrorMessageProvider::codeToText_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");

    // The general fallback. Some modules have one of their own, such as the web text below, so an
    // unlisted number does not give this text everywhere.
    const QString unknown = QStringLiteral("An unknown error occurred.");
    const QString photoInternal = QStringLiteral("Failed to create photo - internal.");
    const QString dbInternal = QStringLiteral("An unknown internal database error has occurred.");
    const QString web = QStringLiteral("An internal server error occurred.");

    // The code of the "video 9" row with bit 31 added. The bit wins over the table: the text is
    // empty, not the message about moving the file.
    QTest::newRow("bit 31") << 0x80010209u << QString();
    QTest::newRow("bit 31, nothing else") << 0x80000000u << QString();
    QTest::newRow("photo 0") << 0x10100u << unknown;
    QTest::newRow("photo 1") << 0x10101u << photoInternal;
    QTest::newRow("photo 7") << 0x10107u
                             << "Failed to create photo - could not save photo to file.";
    QTest::newRow("photo 10") << 0x1010Au
                              << "Failed to create photo - could not delete existing photo.";
    // The last photo number with a text. It shares the one of number 1, and 12 already falls back
    // to the unknown text.
    QTest::newRow("photo 11") << 0x1010Bu << photoInternal;
    QTest::newRow("photo 12") << 0x1010Cu << unknown;
    QTest::newRow("photo 255") << 0x101FFu << unknown;
    QTest::newRow("video 9") << 0x10209u << "Failed to create video - file cannot be moved.";
    QTest::newRow("video 11") << 0x1020Bu
                              << "Unable to continue video file.\nRecorded video will be placed "
                                 "in documents folder.";
    QTest::newRow("video 17") << 0x10211u
                              << "The current inspection already contains a video which cannot be "
                                 "continued - the video resolution is not supported.";
    // One past the last video number covered here: 0x11 is 17 and has a text, 0x12 is 18 and has
    // none.
    QTest::newRow("video 18") << 0x10212u << unknown;
    // Module 1 is known from the photo and video rows, but its component 3 has no texts.
    QTest::newRow("viewer export, no table") << 0x10301u << unknown;
    QTest::newRow("template manager 2") << 0x40102u << "Failed to load template file.";
    QTest::newRow("catalog manager 1")
            << 0x40201u << "Error - unknown catalog. Could not determine catalog file.";
    QTest::newRow("database 1") << 0x50101u << dbInternal;
    QTest::newRow("database 55") << 0x50137u << dbInternal;
    // The database numbers have gaps: 2 is unknown although 1 and 55 have a text, so a range check
    // alone cannot replace the lookup.
    QTest::newRow("database 2") << 0x50102u << unknown;
    QTest::newRow("database 9") << 0x50109u << unknown;
    QTest::newRow("database 96") << 0x50160u
                                 << "Failed to rename project - the project is currently open.";
    // A typed or composed name over its bound, from the project or object operations.
    const QString tooLong = QStringLiteral(
            "The name is too long: it becomes the name of files and folders. Please shorten it.");
    QTest::newRow("database 14, project name") << 0x5010Eu << tooLong;
    QTest::newRow("database 47, object name") << 0x5012Fu << tooLong;
    QTest::newRow("database 98, new project name") << 0x50162u << tooLong;
    QTest::newRow("database 48, empty object name")
            << 0x50130u
            << "The name is empty: the name format gives no text for this object. Please enter a "
               "name.";
    // The component counts here: number 1 has a text under component 1 but not under component 2.
    QTest::newRow("database component 2") << 0x50201u << unknown;
    QTest::newRow("recorder 2") << 0x90202u
                                << "Video recording failed - unable to write to video file.";
    QTest::newRow("streamer 3") << 0x90303u
                                << "Video streaming failed - invalid stream format.\nPlease check "
                                   "the configuration of your system.";
    QTest::newRow("report 5") << 0xA0105u << "Failed to create report - an internal occurred.";
    QTest::newRow("report 4") << 0xA0104u
                              << "Failed to create report - unable to load report layout file.";
    QTest::newRow("file delete 3")
            << 0xB0203u << "Delete operation failed - unable to delete directory.";
    // Number 0 gives the server text in this module, while photo 0 gives the unknown one.
    QTest::newRow("cloud 0") << 0x130000u << web;
    // The component byte is 0x77 here, and the number alone, 3, picks the text.
    QTest::newRow("cloud 3, any component")
            << 0x137703u << "You do not have access to given source";
    QTest::newRow("cloud 6") << 0x130106u << "You do not have access to given source";
    // 0xC8 is 200, a number without a text of its own, so the module's server text stands in.
    QTest::newRow("cloud 200") << 0x1301C8u << web;
    QTest::newRow("module without table") << 0x20101u << unknown;
    // The highest value the module byte can hold, with bit 31 still clear, so the answer is the
    // unknown text and not an empty one.
    QTest::newRow("module 255") << 0xFF0101u << unknown;
}

void TestErrorMessageProvider::codeToText()
{
    QFETCH(uint, code);
    QFETCH(QString, text);
    // The test loads no language into the shared translator, and the expected texts are the
    // English ones. They are compared whole, line breaks included, so rewording a message means
    // changing its row too.
    QCOMPARE(CErrorMessageProvider::errorCodeToString(CErrorCode(code), *CTranslator::instance()),
             text);
}

QTEST_GUILESS_MAIN(TestErrorMessageProvider)
#include "tst_errormessageprovider.moc"
