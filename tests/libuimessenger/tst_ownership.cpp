/*
 * Runs messages through the process-wide messenger while one shared QML engine reads them, and
 * checks which objects are gone after garbage collection and after finish(). The engine is built
 * once, after the QML types are registered, and inline QML documents are turned into objects that
 * the calling test owns. A test sends or declares a message, lets QML touch it, forces a
 * collection, and then asks guarded pointers what is still alive. The current message is state
 * shared by all tests through the singleton, so it is emptied between them.
 */
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessageaction.h"
#include "libuimessenger/uimessenger.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace Tavrin::UiMessenger;
using Tavrin::Base::UiMessageTypes;

// One owner per message while QML reads it, the engine collects garbage and the message
// finishes: a double delete or a dangling current message shows here, the more so under
// AddressSanitizer.
class TestOwnership : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void collectedOnlyWhenHandedOver_data();
    void collectedOnlyWhenHandedOver();
    void messageMadeByQmlCallSurvivesCollection();
    void declaredActionsStayWithTheirDocument();
    void declaredMessageWithItsActions();

private:
    QObject *create(const QByteArray &qml);
    void collect();

    QScopedPointer<QQmlEngine> m_engine;
};

void TestOwnership::initTestCase()
{
    // The import lines in the test documents resolve against these names and version 1.0, so
    // registration has to come before any QML is compiled.
    qmlRegisterSingletonInstance("Tavrin.UiMessenger", 1, 0, "UiMessenger",
                                 UiMessenger::instance());
    qmlRegisterType<UiMessage>("Tavrin.UiMessenger", 1, 0, "UiMessage");
    qmlRegisterType<UiMessageAction>("Tavrin.UiMessenger", 1, 0, "UiMessageAction");
    // The singleton instance serves one engine only.
    m_engine.reset(new QQmlEngine);
}

void TestOwnership::cleanupTestCase()
{
    // Objects the engine still owns are destroyed with it, so this happens inside the test run and
    // not only when the member's destructor runs.
    m_engine.reset();
}

// QtTest calls this after each test function and each data row, also after a failed check has
// returned early, so a message left current by one case does not reach the next. The last flush
// delivers deletes that letting go of the message may have posted.
void TestOwnership::cleanup()
{
    collect();
    UiMessenger::instance()->setMessage(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compiles the text from memory and hands the new object to the caller, who must delete it. The
// URL only names the document for error texts and relative paths. When compiling or creating
// fails, the reason is logged and null comes back, which the callers catch with QVERIFY.
QObject *TestOwnership::create(const QByteArray &qml)
{
    QQmlComponent component(m_engine.data());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
    QObject *object = component.create();
    if (!object)
        qWarning("%s", qPrintable(component.errorString()));
    return object;
}

void TestOwnership::collect()
{
    m_engine->collectGarbage();
    // The engine removes collected QObjects through deleteLater(), and no event loop runs between
    // these calls. Without this flush the guarded pointers would still look alive after a
    // collection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestOwnership::collectedOnlyWhenHandedOver_data()
{
    QTest::addColumn<bool>("cppOwnership");
    QTest::newRow("native ownership") << true;
    QTest::newRow("handed to the engine") << false;
}

void TestOwnership::collectedOnlyWhenHandedOver()
{
    QFETCH(bool, cppOwnership);
    auto *raw = new UiMessage;
    // The guarded pointer turns null when the message is deleted, so the later checks can ask
    // about a dead message without reading its memory.
    QPointer<UiMessage> message = raw;
    message->setTitle(QStringLiteral("Lamp"));
    message->setCppOwnership(cppOwnership);
    UiMessenger::instance()->send(message);

    // QML reads the current message once and lets it go again.
    QScopedPointer<QObject> reader(create("import QtQml 2.15\n"
                                          "import Tavrin.UiMessenger 1.0\n"
                                          "QtObject { property string seen\n"
                                          "  Component.onCompleted: "
                                          "seen = UiMessenger.message.title }\n"));
    QVERIFY(reader);
    QCOMPARE(reader->property("seen").toString(), QStringLiteral("Lamp"));
    // Once the reader is gone, its binding context no longer keeps anything in QML alive, and only
    // the ownership flag decides what the collection may take.
    reader.reset();
    collect();
    collect();
    // With cppOwnership true the message must still exist and be current. With false it must be
    // gone, and the messenger must then report null instead of the old address.
    QCOMPARE(message.isNull(), !cppOwnership);
    QCOMPARE(UiMessenger::instance()->currentMessage() == nullptr, !cppOwnership);
    if (cppOwnership) {
        message->finish(UiMessageTypes::Accepted);
        // The flush allows for a delete that finish() posts instead of carrying out at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(message.isNull());
        QCOMPARE(UiMessenger::instance()->currentMessage(), nullptr);
    }
    // One more collection after the message has gone, so that an engine still holding it would
    // touch it here.
    collect();
}

void TestOwnership::messageMadeByQmlCallSurvivesCollection()
{
    // A message returned to JavaScript by a call would otherwise become the engine's.
    QScopedPointer<QObject> sender(
            create("import QtQml 2.15\n"
                   "import Tavrin.UiMessenger 1.0\n"
                   "QtObject {\n"
                   "  property int answer: -1\n"
                   "  function ask() {\n"
                   "    var m = UiMessenger.question('Delete?', 'Really?', 0x170004)\n"
                   "    m.finished.connect(function(result) { answer = result })\n"
                   "    return m.errorCodeHex()\n"
                   "  }\n"
                   "}\n"));
    QVERIFY(sender);
    QVariant hex;
    QVERIFY(QMetaObject::invokeMethod(sender.data(), "ask", Q_RETURN_ARG(QVariant, hex)));
    // The code 0x170004 has six hex digits and is padded to eight, giving 0x00170004.
    QCOMPARE(hex.toString(), QStringLiteral("0x00170004"));
    // ask() returns only the hex text, so the test has to fetch the message itself from the
    // messenger.
    QPointer<UiMessage> message = UiMessenger::instance()->currentMessage();
    QVERIFY(message);
    QCOMPARE(message->getMsgButtons(), 12);
    collect();
    collect();
    QVERIFY(message);
    message->finish(UiMessageTypes::Rejected);
    // No event loop runs between finish() and this check, so the JavaScript handler must have
    // stored the result during the call, even after two collections.
    QCOMPARE(sender->property("answer").toInt(), int(UiMessageTypes::Rejected));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(message.isNull());
    collect();
}

void TestOwnership::declaredActionsStayWithTheirDocument()
{
    QScopedPointer<QObject> document(create("import QtQml 2.15\n"
                                            "import Tavrin.UiMessenger 1.0\n"
                                            "QtObject {\n"
                                            "  property UiMessageAction retry: UiMessageAction {"
                                            " text: 'Retry'; data: 3 }\n"
                                            "}\n"));
    QVERIFY(document);
    QPointer<UiMessageAction> declared = document->property("retry").value<UiMessageAction *>();
    QVERIFY(declared);
    // This action has no parent, whereas the declared one is a child of the document. The message
    // gets one of each and has to treat them differently when it finishes.
    QPointer<UiMessageAction> own = new UiMessageAction;

    auto *message = new UiMessage;
    message->setActions({declared, own});
    UiMessenger::instance()->send(message);
    // A message that carries its own actions reports 0 here, while the one made by question()
    // reports 12.
    QCOMPARE(message->getMsgButtons(), 0);
    message->finish(UiMessageTypes::CustomActiontriggered);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // finish() must take the parentless action along but leave the declared one usable, which
    // reading its text confirms.
    QVERIFY(own.isNull());
    QVERIFY(declared);
    QCOMPARE(declared->getText(), QStringLiteral("Retry"));
    // The document deletes its own action once, on its own.
    document.reset();
    collect();
}

void TestOwnership::declaredMessageWithItsActions()
{
    QScopedPointer<QObject> document(
            create("import QtQml 2.15\n"
                   "import Tavrin.UiMessenger 1.0\n"
                   "QtObject {\n"
                   "  property string chosen\n"
                   "  property UiMessage message: UiMessage {\n"
                   "    title: 'Cutter'; body: 'Choose'; cppOwnership: false\n"
                   "    actions: [ UiMessageAction { text: 'Left'; data: 'L';"
                   "                 onTriggered: chosen = data },\n"
                   "               UiMessageAction { text: 'Right'; data: 'R';"
                   "                 onTriggered: chosen = data } ]\n"
                   "  }\n"
                   "  function show() { UiMessenger.send(message) }\n"
                   "}\n"));
    QVERIFY(document);
    QVERIFY(QMetaObject::invokeMethod(document.data(), "show"));
    QPointer<UiMessage> message = UiMessenger::instance()->currentMessage();
    QVERIFY(message);
    QCOMPARE(message->getTitle(), QStringLiteral("Cutter"));
    QCOMPARE(message->getActions().size(), 2);
    QCOMPARE(message->getMsgButtons(), 0);
    // Index 1 is the action with data 'R'. Its handler copies that value into the document's
    // chosen property, so a mix-up of the two actions would show as 'L'.
    message->getActions().at(1)->trigger();
    message->finish(UiMessageTypes::CustomActiontriggered);
    collect();
    // The message belongs to the document that declares it, so neither finish() nor a collection
    // may delete it, although cppOwnership is false.
    QVERIFY(message);
    QCOMPARE(document->property("chosen").toString(), QStringLiteral("R"));
    // The document takes message and actions with it.
    document.reset();
    collect();
    QVERIFY(message.isNull());
    QCOMPARE(UiMessenger::instance()->currentMessage(), nullptr);
}

QTEST_GUILESS_MAIN(TestOwnership)
#include "tst_ownership.moc"
