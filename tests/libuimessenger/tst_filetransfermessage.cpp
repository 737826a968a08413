/*
 * Checks what the user gets to see for each file transfer code: title, body, level, button and
 * error code. Each row first asks the static functions of CFileTransferMessage and then has the
 * message built and sent through the messenger singleton. The same message is then answered with
 * finish, after which it must be gone, so that no row leaves its message to the next one.
 */
#include "libuimessenger/cfiletransfermessage.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::UiMessenger;
using Tavrin::Base::UiMessageTypes;

class TestFileTransferMessage : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
};

void TestFileTransferMessage::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("level");
    QTest::addColumn<uint>("errorCode");
    // Shared by the codes that report a failure; success and the unknown code have titles of their
    // own.
    const QString error = QStringLiteral("<b>ERROR</b>");
    const int e = UiMessageTypes::Error;
    // Given to most rows although few texts use it, which shows that the other bodies leave the
    // argument out.
    const QVariant name(QStringLiteral("report.pdf"));
    // The error code is 0x170000 plus the detail code: 0 gives 0x170000, and 42, which is 0x2A,
    // gives 0x17002A.
    QTest::newRow("0 no drive")
            << 0 << name << error
            << "<b>No USB drive detected.</b><p><p>Please mount an external drive and try again."
            << e << 0x170000u;
    QTest::newRow("1 file system")
            << 1 << name << error
            << "<b>Unsupported File System.</b><p><p>One of connected USB drives uses unsupported "
               "file system.<p><p>Please use drives formatted with FAT/VFAT/FAT32 or NTFS only"
            << e << 0x170001u;
    QTest::newRow("2 path") << 2 << name << error
                            << "<b>Definition of the wrong directory path</b> <p>" << e
                            << 0x170002u;
    QTest::newRow("3 aborted") << 3 << name << error << "<b>Operation aborded.</b> <p>" << e
                               << 0x170003u;
    QTest::newRow("4 not writable")
            << 4 << name << error << "<b>Not able to write to USB</b> <p>" << e << 0x170004u;
    // The argument is put in as it comes, behind the label that explains its two numbers.
    QTest::newRow("5 space") << 5 << QVariant(QStringLiteral("120/300")) << error
                             << "<b>Not enough space to export Dabatase.</b><p><p>There is not "
                                "enough space available to export database [available/needed]MB: "
                                "120/300"
                             << e << 0x170005u;
    QTest::newRow("6 exists")
            << 6 << name << error
            << "<b>File already exists!</b><p><p>File with the same name already exists: report.pdf"
            << e << 0x170006u;
    // An empty name leaves the body ending after the colon and the blank; no other text takes its
    // place.
    QTest::newRow("6 exists, empty argument")
            << 6 << QVariant(QString()) << error
            << "<b>File already exists!</b><p><p>File with the same name already exists: " << e
            << 0x170006u;
    // The body is rich text, so markup in a file name has to be escaped: "<b>" arrives as
    // "&lt;b&gt;" and is shown as typed instead of turning the name bold.
    QTest::newRow("6 name with markup")
            << 6 << QVariant(QStringLiteral("<b>x</b> & \"y\".ini")) << error
            << "<b>File already exists!</b><p><p>File with the same name already exists: "
               "&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;.ini"
            << e << 0x170006u;
    // The directory name is escaped like the file name; otherwise the body would carry an image
    // element.
    QTest::newRow("7 directory")
            << 7 << QVariant(QStringLiteral("<img src=x>")) << error
            << "<b>Unable to open directory!</b><p><p>The following desidered directory can not "
               "be opened: &lt;img src=x&gt;"
            << e << 0x170007u;
    // This text has no place for an argument, so the markup given must not show up anywhere in the
    // body.
    QTest::newRow("8 success, argument ignored")
            << 8 << QVariant(QStringLiteral("<b>ignored</b>")) << "<b>INFORMATION</b>"
            << "<b>USB export success.</b><p><p>Close this dialog and then you can safely remove "
               "the USB stick.<p>The settings are saved in the folder named: RT850_settings."
            << int(UiMessageTypes::Info) << 0x170008u;
    // A code without an entry gets the general text and the DEBUG title, yet its level is still
    // Error, and its number remains readable in the error code.
    QTest::newRow("42 unknown") << 42 << name << "<b>DEBUG</b>"
                                << "<b>Please contact your service partner</b>" << e << 0x17002Au;
}

void TestFileTransferMessage::messages()
{
    QFETCH(int, code);
    QFETCH(QVariant, argument);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(int, level);
    QFETCH(uint, errorCode);
    // The rows carry plain integers so that a value without an entry, such as 42, can be passed as
    // well.
    const auto detail = IFileTransferMessage::EDetailCode(code);
    QCOMPARE(CFileTransferMessage::getErrorCode(detail), errorCode);
    QCOMPARE(int(CFileTransferMessage::getMessageLevel(detail)), level);
    QCOMPARE(CFileTransferMessage::getMessageButtons(detail), int(UiMessage::ButtonOk));

    // Connected before the message is made, because the display signal is emitted within that
    // call; the count is checked without running an event loop.
    QSignalSpy display(UiMessenger::instance(), &UiMessenger::displayNotification);
    UiMessage *message = CFileTransferMessage::logUiFileTransferMessage(detail, argument);
    QVERIFY(message);
    QCOMPARE(display.count(), 1);
    QCOMPARE(UiMessenger::instance()->currentMessage(), message);
    QCOMPARE(message->getTitle(), title);
    QCOMPARE(message->getBody(), body);
    QCOMPARE(int(message->getLevel()), level);
    QCOMPARE(message->getErrorCode(), errorCode);
    QCOMPARE(message->getMsgButtons(), int(UiMessage::ButtonOk));
    QCOMPARE(message->getCategory(), int(UiMessageTypes::General));
    QCOMPARE(message->getDeviceSerialNumber(), 0);
    // Ownership on the C++ side is what makes finish delete the message further down.
    QVERIFY(message->cppOwnership());
    // Becomes null by itself when the message is deleted, so it can be asked afterwards without
    // touching freed memory.
    QPointer<UiMessage> watched = message;
    message->finish(UiMessageTypes::Accepted);
    // No event loop runs in this test, so the deletion that finish has posted is carried out by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

QTEST_GUILESS_MAIN(TestFileTransferMessage)
#include "tst_filetransfermessage.moc"
