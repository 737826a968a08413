/*
 * Checks message objects, their actions and the messenger singleton that makes a message current
 * and announces it for display. In the usual path a message is sent, becomes current and is
 * announced, and finish then reports the answer and has the message deleted if it is owned by C++.
 * The singleton is shared by all tests, so init clears its current message before each of them.
 * Signals are mostly counted right after a call, while deletions are posted and need
 * deleteDeferred or a running event loop to take effect.
 */
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessageaction.h"
#include "libuimessenger/uimessenger.h"

#include "testsupport/logcapture.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::UiMessenger;
using Tavrin::Base::UiMessageTypes;

namespace {

// Carries out the pending deleteLater calls of this thread at once. Without it, finished messages
// would stay alive until an event loop runs, and checks for their deletion would come too early.
void deleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without a parent the action belongs to whoever holds it, which is the message once setActions
// has taken it.
UiMessageAction *newAction(const QString &text, const QVariant &data, QObject *parent = nullptr)
{
    auto *action = new UiMessageAction(parent);
    action->setText(text);
    action->setData(data);
    return action;
}

} // namespace

class TestMessenger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void send_data();
    void send();
    void standardOperations_data();
    void standardOperations();
    void showMessageKeepsTheRest();
    void sameMessageTwiceIsRefused();
    void oneLogLinePerCurrentMessage_data();
    void oneLogLinePerCurrentMessage();
    void errorCodeHex_data();
    void errorCodeHex();
    void equalityAndCopies_data();
    void equalityAndCopies();
    void copyTakesNewIdAndResetsOwnFields();
    void finishDeletesOnlyOwnedMessages_data();
    void finishDeletesOnlyOwnedMessages();
    void messageDeletesItsActions();
    void actionListOperations();
    void actionSignals();
    void currentMessageIsWeak();
    void heldMessagesShowInOrderOnceReleased();
};

// Qt Test calls this before each test function and again before each data row, so a message left
// by the previous one can be neither current nor still waiting for its deletion.
void TestMessenger::init()
{
    UiMessenger::instance()->setMessage(nullptr);
    deleteDeferred();
}

void TestMessenger::send_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("shown");
    // A message with neither actions nor buttons gets an OK button, as the user would otherwise
    // have nothing to press.
    QTest::newRow("no actions, no buttons") << 0 << 0 << int(UiMessage::ButtonOk);
    // A single action is enough to answer the message, so no button is added.
    QTest::newRow("one action, no buttons") << 1 << 0 << 0;
    // 12 is the combined value of the two buttons; a choice made by the sender is left alone.
    QTest::newRow("yes and no kept") << 0 << int(UiMessage::ButtonYes | UiMessage::ButtonNo) << 12;
    QTest::newRow("action and cancel")
            << 2 << int(UiMessage::ButtonCancle) << int(UiMessage::ButtonCancle);
}

void TestMessenger::send()
{
    QFETCH(int, actions);
    QFETCH(int, buttons);
    QFETCH(int, shown);
    UiMessenger *messenger = UiMessenger::instance();
    QSignalSpy display(messenger, &UiMessenger::displayNotification);
    QSignalSpy changed(messenger, &UiMessenger::messageChanged);
    auto *message = new UiMessage;
    // setActions replaces the whole list, so each round passes the old list with one more action
    // added. The names and data are simply the running numbers.
    for (int i = 0; i < actions; ++i)
        message->setActions(message->getActions() << newAction(QString::number(i), i));
    message->setMsgButtons(buttons);
    messenger->send(message);
    QCOMPARE(message->getMsgButtons(), shown);
    QCOMPARE(messenger->currentMessage(), message);
    QCOMPARE(display.count(), 1);
    QCOMPARE(display.at(0).at(0).value<UiMessage *>(), message);
    QCOMPARE(changed.count(), 1);
    // Sending does not make the messenger the parent; the lifetime depends on finish and the
    // ownership flag.
    QCOMPARE(message->parent(), nullptr);
    message->finish(UiMessageTypes::Accepted);
}

void TestMessenger::standardOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("displayed");
    const int ok = UiMessage::ButtonOk;
    QTest::newRow("error") << "error" << int(UiMessageTypes::Error) << ok << 1;
    QTest::newRow("warning") << "warning" << int(UiMessageTypes::Warning) << ok << 1;
    QTest::newRow("info") << "info" << int(UiMessageTypes::Info) << ok << 1;
    // 12 is again Yes and No together, so a question offers both without being told to.
    QTest::newRow("question") << "question" << int(UiMessageTypes::Question) << 12 << 1;
    QTest::newRow("showMessage") << "showMessage" << int(UiMessageTypes::Debug) << 2 << 1;
    // The message becomes current as usual, but the last argument suppresses the display signal.
    QTest::newRow("showMessage without notification")
            << "showMessage quiet" << int(UiMessageTypes::Debug) << 2 << 0;
    // Makes the message current without announcing it for display.
    QTest::newRow("setStandardMessage")
            << "setStandardMessage" << int(UiMessageTypes::Warning) << 3 << 0;
}

void TestMessenger::standardOperations()
{
    QFETCH(QString, operation);
    QFETCH(int, level);
    QFETCH(int, buttons);
    QFETCH(int, displayed);
    UiMessenger *messenger = UiMessenger::instance();
    QSignalSpy display(messenger, &UiMessenger::displayNotification);
    QSignalSpy changed(messenger, &UiMessenger::messageChanged);
    const QString title = QStringLiteral("Title");
    const QString body = QStringLiteral("<b>Body</b>");
    const uint code = 0x170004;
    UiMessage *message = nullptr;
    if (operation == QLatin1String("error"))
        message = messenger->error(title, body, code);
    else if (operation == QLatin1String("warning"))
        message = messenger->warning(title, body, code);
    else if (operation == QLatin1String("info"))
        message = messenger->info(title, body, code);
    else if (operation == QLatin1String("question"))
        message = messenger->question(title, body, code);
    else if (operation == QLatin1String("showMessage"))
        message = messenger->showMessage(title, body, level, buttons, 5, code);
    else if (operation == QLatin1String("showMessage quiet"))
        message = messenger->showMessage(title, body, level, buttons, 5, code, nullptr, false);
    else
        message = messenger->setStandardMessage(title, body, level, buttons, 5, code);
    QVERIFY(message);
    QCOMPARE(messenger->currentMessage(), message);
    QCOMPARE(int(message->getLevel()), level);
    QCOMPARE(message->getMsgButtons(), buttons);
    QCOMPARE(message->getTitle(), title);
    QCOMPARE(message->getBody(), body);
    QCOMPARE(message->getErrorCode(), code);
    // The operations beginning with "s" are the ones given category 5 above; error, warning, info
    // and question take no category and leave it at 0.
    QCOMPARE(message->getCategory(), operation.startsWith(QLatin1String("s")) ? 5 : 0);
    // The change of the current message is announced once for every operation, also for those that
    // display nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(display.count(), displayed);
    message->finish(UiMessageTypes::NoResult);
}

void TestMessenger::showMessageKeepsTheRest()
{
    // Lives on the stack, so ownership is taken from C++ below; a later finish would otherwise try
    // to delete it.
    UiMessage given;
    given.setDeviceType(7);
    given.setDeviceSerialNumber(1234);
    given.setResult(UiMessageTypes::Rejected);
    given.setCppOwnership(false);
    UiMessage *shown = UiMessenger::instance()->showMessage(
            QStringLiteral("T"), QStringLiteral("B"), UiMessageTypes::Info, 1, 0, 0, &given);
    // A message handed in is filled and shown itself; no new one is made.
    QCOMPARE(shown, &given);
    // showMessage sets what it has arguments for. Device type, serial number, result and ownership
    // are not among them and must keep their values.
    QCOMPARE(given.getDeviceType(), 7u);
    QCOMPARE(given.getDeviceSerialNumber(), 1234);
    QCOMPARE(given.getResult(), UiMessageTypes::Rejected);
    QCOMPARE(given.cppOwnership(), false);
    // Takes the message out of the messenger before it goes out of scope.
    UiMessenger::instance()->setMessage(nullptr);
}

void TestMessenger::sameMessageTwiceIsRefused()
{
    UiMessenger *messenger = UiMessenger::instance();
    auto *message = new UiMessage;
    messenger->send(message);
    QSignalSpy display(messenger, &UiMessenger::displayNotification);
    QSignalSpy changed(messenger, &UiMessenger::messageChanged);
    // Begins after the first send, so the line logged for that one is not counted.
    LogCapture log;
    // Has to be announced before the call that prints it. It is also a check, because Qt Test
    // fails the test if the message does not come.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral(
                                 "^ERROR: two time the same message should never been displayed "
                                 "- check the code workflow and firmware for bugs "
                                 "Tavrin::UiMessenger::UiMessage\\(0x")));
    messenger->send(message);
    // The second send changes nothing and logs nothing, but the display signal is still emitted
    // once more.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(display.count(), 1);
    QCOMPARE(log.lines().size(), 0);
    QCOMPARE(messenger->currentMessage(), message);
    message->finish(UiMessageTypes::Accepted);
}

void TestMessenger::oneLogLinePerCurrentMessage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tag");
    QTest::newRow("error") << int(UiMessageTypes::Error) << "[Log][error  ]";
    QTest::newRow("warning") << int(UiMessageTypes::Warning) << "[Log][warning]";
    // Questions have no tag of their own and are logged as info.
    QTest::newRow("question") << int(UiMessageTypes::Question) << "[Log][info   ]";
    QTest::newRow("info") << int(UiMessageTypes::Info) << "[Log][info   ]";
    QTest::newRow("debug") << int(UiMessageTypes::Debug) << "[Log][debug  ]";
    // A value that matches no level still gives a line, tagged none. The tags are padded to seven
    // characters, so the columns stay aligned.
    QTest::newRow("outside the levels") << 9 << "[Log][none   ]";
}

void TestMessenger::oneLogLinePerCurrentMessage()
{
    QFETCH(int, level);
    QFETCH(QString, tag);
    LogCapture log;
    UiMessenger *messenger = UiMessenger::instance();
    UiMessage *message = messenger->showMessage(
            QStringLiteral("Velk Camera"), QStringLiteral("Lamp <b>broken</b>"), level, 1, 0, 0);
    // Shown again through send (refused) and read by the user interface: no further line.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ERROR: two time")));
    messenger->send(message);
    QCOMPARE(messenger->getMessage(), message);
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 1);
    // The tag is escaped because its brackets would otherwise be read as character classes. Title
    // and body follow the time stamp as they are, with the markup of the body kept.
    const QRegularExpression format(
            QRegularExpression::escape(tag)
            + QStringLiteral("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]"
                             "\\[Velk Camera\\]Lamp <b>broken</b>$"));
    QVERIFY2(format.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    message->finish(UiMessageTypes::Accepted);
    // A null message logs nothing.
    UiMessenger::logMessage(nullptr);
    // Clearing the current message must not add a line either, so the count remains 1.
    messenger->setMessage(nullptr);
    QCOMPARE(log.lines().size(), 1);
}

void TestMessenger::errorCodeHex_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("hex");
    // Always eight digits after a small "0x": 0x170004 is filled up with two zeros. Letters are
    // written as capitals, as the device domain row shows.
    QTest::newRow("file transfer") << 0x170004u << "0x00170004";
    QTest::newRow("none") << 0u << "0x00000000";
    QTest::newRow("device domain") << 0x80300abcu << "0x80300ABC";
    QTest::newRow("all bits") << 0xffffffffu << "0xFFFFFFFF";
}

void TestMessenger::errorCodeHex()
{
    QFETCH(uint, code);
    QFETCH(QString, hex);
    UiMessage message;
    message.setErrorCode(code);
    QCOMPARE(message.errorCodeHex(), hex);
}

void TestMessenger::equalityAndCopies_data()
{
    // One field of a is changed. "equal" tells whether a still equals b, "copyEqual" whether a
    // copy made of a equals a.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("copyEqual");
    QTest::newRow("nothing") << "" << true << true;
    // The serial number takes no part in the comparison, so even a copy, which starts again at 0
    // instead of 77, equals its source.
    QTest::newRow("serial number only") << "serial" << true << true;
    QTest::newRow("title") << "title" << false << true;
    QTest::newRow("body") << "body" << false << true;
    QTest::newRow("category") << "category" << false << true;
    QTest::newRow("level") << "level" << false << true;
    QTest::newRow("device type") << "deviceType" << false << true;
    QTest::newRow("result") << "result" << false << true;
    QTest::newRow("error code") << "errorCode" << false << true;
    QTest::newRow("buttons") << "buttons" << false << true;
    // The copy takes cppOwnership anew and holds new action objects.
    QTest::newRow("ownership") << "ownership" << false << false;
    QTest::newRow("same action on both") << "sharedAction" << true << false;
}

void TestMessenger::equalityAndCopies()
{
    QFETCH(QString, change);
    QFETCH(bool, equal);
    QFETCH(bool, copyEqual);
    UiMessage a;
    UiMessage b;
    for (UiMessage *m : {&a, &b}) {
        m->setTitle(QStringLiteral("T"));
        m->setBody(QStringLiteral("B"));
        m->setErrorCode(3);
    }
    // The ids differ from the start, yet the first row expects equality, so the id is not
    // compared.
    QVERIFY(a.getId() != b.getId());
    UiMessageAction action;
    if (change == QLatin1String("serial"))
        a.setDeviceSerialNumber(77);
    else if (change == QLatin1String("title"))
        a.setTitle(QStringLiteral("other"));
    else if (change == QLatin1String("body"))
        a.setBody(QStringLiteral("other"));
    else if (change == QLatin1String("category"))
        a.setCategory(2);
    else if (change == QLatin1String("level"))
        a.setLevel(UiMessageTypes::Error);
    else if (change == QLatin1String("deviceType"))
        a.setDeviceType(3);
    else if (change == QLatin1String("result"))
        a.setResult(UiMessageTypes::Accepted);
    else if (change == QLatin1String("errorCode"))
        a.setErrorCode(4);
    else if (change == QLatin1String("buttons"))
        a.setMsgButtons(UiMessage::ButtonCancle);
    else if (change == QLatin1String("ownership"))
        a.setCppOwnership(false);
    else if (change == QLatin1String("sharedAction")) {
        // Both lists hold the same object. Actions are compared by pointer, which is why these two
        // are equal while the copy with its new actions is not.
        a.setActions({&action});
        b.setActions({&action});
    }
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    // The copy is a message of its own and deletes the actions that were made for it.
    QScopedPointer<UiMessage> copy(new UiMessage(a));
    QCOMPARE(*copy == a, copyEqual);
    // The message deletes the actions made in program code, so the shared one leaves first.
    a.setActions({});
    b.setActions({});
}

void TestMessenger::copyTakesNewIdAndResetsOwnFields()
{
    QObject parent;
    // A child of the object above, which deletes it together with the two actions at the end of
    // the test.
    auto *source = new UiMessage(&parent);
    source->setDeviceSerialNumber(42);
    source->setCppOwnership(false);
    source->setLevel(UiMessageTypes::Question);
    source->setDeviceType(5);
    source->setActions({newAction(QStringLiteral("Retry"), 7, &parent),
                        newAction(QStringLiteral("Skip"), QStringLiteral("s"), &parent)});
    // Taken after the source exists, so the copy is the next message to be counted.
    const int created = UiMessage::createdCount();
    UiMessage copy(*source);
    QCOMPARE(UiMessage::createdCount(), created + 1);
    // Ids come from the counter of created messages: with n made so far, the copy gets n + 1.
    QCOMPARE(copy.getId(), created + 1);
    QCOMPARE(copy.parent(), &parent);
    // Serial number and ownership go back to their defaults, 42 to 0 and false to true, while
    // level and device type are carried over.
    QCOMPARE(copy.getDeviceSerialNumber(), 0);
    QCOMPARE(copy.cppOwnership(), true);
    QCOMPARE(copy.getLevel(), UiMessageTypes::Question);
    QCOMPARE(copy.getDeviceType(), 5u);
    const QList<UiMessageAction *> copied = copy.getActions();
    QCOMPARE(copied.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The actions are new objects with the same text and data, so that source and copy can
        // each delete their own.
        QVERIFY(copied.at(i) != source->getActions().at(i));
        QCOMPARE(copied.at(i)->getText(), source->getActions().at(i)->getText());
        QCOMPARE(copied.at(i)->getData(), source->getActions().at(i)->getData());
        QCOMPARE(copied.at(i)->parent(), &parent);
    }
    // The parent deletes its children, which must not happen to an object on the stack.
    copy.setParent(nullptr);
}

void TestMessenger::finishDeletesOnlyOwnedMessages_data()
{
    QTest::addColumn<bool>("cppOwnership");
    QTest::newRow("native ownership") << true;
    // With the flag cleared, finish reports the answer but leaves the deletion to the other side.
    QTest::newRow("handed over") << false;
}

void TestMessenger::finishDeletesOnlyOwnedMessages()
{
    QFETCH(bool, cppOwnership);
    // The counters cover the whole process, so only the difference from here on can be checked.
    const int destroyed = UiMessage::destroyedCount();
    auto *raw = new UiMessage;
    QPointer<UiMessage> message = raw;
    message->setCppOwnership(cppOwnership);
    UiMessenger::instance()->send(message);
    QSignalSpy finished(message.data(), &UiMessage::finished);
    message->finish(UiMessageTypes::Rejected);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<UiMessageTypes::MsgResult>(), UiMessageTypes::Rejected);
    // Still readable after finish in both rows, because an owned message is deleted later and not
    // within the call.
    QCOMPARE(message->getResult(), UiMessageTypes::Rejected);
    deleteDeferred();
    QCOMPARE(message.isNull(), cppOwnership);
    // The messenger holds no strong reference: its current message becomes null with the deletion
    // and remains set if the message was handed over.
    QCOMPARE(UiMessenger::instance()->currentMessage() == nullptr, cppOwnership);
    QCOMPARE(UiMessage::destroyedCount(), destroyed + (cppOwnership ? 1 : 0));
    // Nobody else deletes a message that was handed over, so the test has to.
    if (!cppOwnership)
        delete raw;
}

void TestMessenger::messageDeletesItsActions()
{
    auto *message = new UiMessage;
    QPointer<UiMessageAction> owned = newAction(QStringLiteral("a"), 1);
    QPointer<UiMessageAction> replaced = newAction(QStringLiteral("b"), 2);
    message->setActions({replaced});
    // Replaces the list; the former action drops out of it without being deleted.
    message->setActions({owned});
    delete message;
    QVERIFY(owned.isNull());
    // Replaced actions are the caller's again.
    QVERIFY(!replaced.isNull());
    delete replaced.data();
}

void TestMessenger::actionListOperations()
{
    UiMessage message;
    QSignalSpy changed(&message, &UiMessage::actionsChanged);
    // The list as QML sees it. The calls below go through its function pointers, as the QML engine
    // would make them.
    QQmlListProperty<UiMessageAction> list = message.actionList();
    UiMessageAction first;
    UiMessageAction second;
    list.append(&list, &first);
    // A null action is ignored: two entries follow from three calls, and just two change signals.
    list.append(&list, nullptr);
    list.append(&list, &second);
    QCOMPARE(list.count(&list), 2);
    QCOMPARE(list.at(&list, 0), &first);
    QCOMPARE(list.at(&list, 1), &second);
    // An index past the end gives null instead of reading beyond the list.
    QCOMPARE(list.at(&list, 2), nullptr);
    QCOMPARE(changed.count(), 2);
    list.clear(&list);
    QCOMPARE(list.count(&list), 0);
    QCOMPARE(message.getActions(), QList<UiMessageAction *>());
    // An action deleted elsewhere leaves the list.
    auto *gone = new UiMessageAction;
    message.setActions({&first, gone});
    delete gone;
    // The message notices the deletion itself, so the list never hands out a pointer to a deleted
    // action.
    QCOMPARE(message.getActions(), QList<UiMessageAction *>({&first}));
    // The remaining action lives on the stack, and a message deletes the actions it still holds.
    message.setActions({});
}

void TestMessenger::actionSignals()
{
    UiMessageAction action;
    QSignalSpy text(&action, &UiMessageAction::textChanged);
    QSignalSpy triggered(&action, &UiMessageAction::triggered);
    action.setText(QStringLiteral("Retry"));
    // The same text again is no change and emits nothing, so the count stays at 1.
    action.setText(QStringLiteral("Retry"));
    action.setData(QVariantList{1, QStringLiteral("x")});
    action.trigger();
    QCOMPARE(text.count(), 1);
    QCOMPARE(triggered.count(), 1);
    // The signal carries the action's data, so a receiver need not ask the action for it.
    QCOMPARE(triggered.at(0).at(0).value<QVariant>(),
             QVariant(QVariantList{1, QStringLiteral("x")}));
    // Given another action, the constructor takes over its text.
    UiMessageAction byPointer(&action);
    QCOMPARE(byPointer.getText(), QStringLiteral("Retry"));

    UiMessage message;
    QSignalSpy owner(&message, &UiMessage::cppOwnershipChanged);
    QSignalSpy serial(&message, &UiMessage::deviceSerialNumberChanged);
    QSignalSpy clicked(&message, &UiMessage::standardButtonClickt);
    // True and, below, serial number 0 are the values a new message starts with, so setting them
    // is silent. The second call of each pair is a real change, which gives one signal each.
    message.setCppOwnership(true);
    message.setCppOwnership(false);
    message.setDeviceSerialNumber(0);
    message.setDeviceSerialNumber(5);
    // The button's answer is passed on as it is; here false must arrive, not merely some signal.
    message.onStandardButtonClicked(false);
    QCOMPARE(owner.count(), 1);
    QCOMPARE(serial.count(), 1);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    QCOMPARE(message.getDeviceType(), UiMessage::NoDeviceType);
}

void TestMessenger::currentMessageIsWeak()
{
    UiMessenger *messenger = UiMessenger::instance();
    QSignalSpy changed(messenger, &UiMessenger::messageChanged);
    // Reading without a current message makes an empty one current, unannounced.
    UiMessage *placeholder = messenger->getMessage();
    QVERIFY(placeholder);
    // A second read gives the same placeholder and does not make another one.
    QCOMPARE(messenger->getMessage(), placeholder);
    QCOMPARE(changed.count(), 0);
    auto *message = new UiMessage;
    messenger->send(message);
    // The messenger does not delete the message it replaces.
    QVERIFY(placeholder->getTitle().isEmpty());
    // The replaced placeholder is still alive, so it has to be deleted here.
    delete placeholder;
    message->finish(UiMessageTypes::Accepted);
    deleteDeferred();
    QCOMPARE(messenger->currentMessage(), nullptr);
    // The history must drop a deleted message. Here the address alone is compared, as the object
    // no longer exists.
    QVERIFY(!messenger->history().contains(message));
}

// Messages sent before anybody listens wait and come one after the other, each once the one
// before is answered or gone; a copy of a waiting one is not shown twice.
void TestMessenger::heldMessagesShowInOrderOnceReleased()
{
    UiMessenger *messenger = UiMessenger::instance();
    QSignalSpy display(messenger, &UiMessenger::displayNotification);
    // The message of the most recent display signal; at least one must have been emitted before it
    // is called.
    auto shownLast = [&display] {
        return display.last().at(0).value<UiMessage *>();
    };
    // From here on messages still become current when sent, but their display is put off.
    messenger->holdNotifications();
    UiMessage *first = messenger->error(QStringLiteral("Devices"), QStringLiteral("no bus"));
    // Equal to the first in all that is compared, so it is tied to the first instead of waiting
    // for a turn of its own.
    QPointer<UiMessage> copy =
            messenger->error(QStringLiteral("Devices"), QStringLiteral("no bus"));
    QSignalSpy copyAnswered(copy.data(), &UiMessage::finished);
    QSignalSpy copyClicked(copy.data(), &UiMessage::standardButtonClickt);
    UiMessage *second = messenger->warning(QStringLiteral("Link"), QStringLiteral("internal"));
    auto *third = new UiMessage;
    third->setBody(QStringLiteral("third"));
    messenger->send(third);
    QCOMPARE(display.count(), 0);
    // The current message follows the last send, whether or not anything has been displayed.
    QCOMPARE(messenger->currentMessage(), third);

    messenger->releaseNotifications();
    // The release shows the first one within the call; the others wait for its answer.
    QCOMPARE(display.count(), 1);
    QCOMPARE(shownLast(), first);
    // Sent after the release: shown at once, the waiting ones stay behind the first.
    UiMessage *late = messenger->info(QStringLiteral("Late"), QStringLiteral("at once"));
    QCOMPARE(display.count(), 2);
    QCOMPARE(shownLast(), late);
    // Gives the event loop time to run, so that a waiting message coming forward too early would
    // be seen.
    QTest::qWait(50);
    QCOMPARE(display.count(), 2);

    QCOMPARE(copyAnswered.count(), 0);
    // A click on the shown message is passed on to its double as well, and likewise the result of
    // finish.
    first->onStandardButtonClicked(true);
    first->finish(UiMessageTypes::Accepted);
    // Shown once, answered for both senders.
    QCOMPARE(copyAnswered.count(), 1);
    QCOMPARE(copyAnswered.at(0).at(0).value<UiMessageTypes::MsgResult>(), UiMessageTypes::Accepted);
    QCOMPARE(copyClicked.count(), 1);
    QCOMPARE(copyClicked.at(0).at(0).toBool(), true);
    // The next message is shown from the event loop and not within finish, hence the wait.
    QTRY_COMPARE(display.count(), 3);
    QCOMPARE(shownLast(), second);
    // Deleting the answered first message must not count as a second reason to move on, so the
    // third one has to stay back.
    deleteDeferred();
    QTest::qWait(50);
    QCOMPARE(display.count(), 3);
    // Gone without an answer: the next one still comes.
    delete second;
    QTRY_COMPARE(display.count(), 4);
    QCOMPARE(shownLast(), third);
    third->finish(UiMessageTypes::Accepted);
    late->finish(UiMessageTypes::Accepted);
    deleteDeferred();
    QTest::qWait(50);
    QCOMPARE(display.count(), 4);
    // The double was owned by C++ too and has been deleted after its answer.
    QVERIFY(copy.isNull());
    // Its deletion must not answer it a second time.
    QCOMPARE(copyAnswered.count(), 1);

    // A waiting message that goes unanswered ends its double without a result.
    messenger->holdNotifications();
    auto *held = new UiMessage;
    held->setBody(QStringLiteral("held"));
    // Ownership is cleared on both messages because the test deletes them itself, the held one
    // while it is still waiting.
    held->setCppOwnership(false);
    messenger->send(held);
    QPointer<UiMessage> twin = new UiMessage;
    twin->setBody(QStringLiteral("held"));
    twin->setCppOwnership(false);
    messenger->send(twin);
    QSignalSpy twinAnswered(twin.data(), &UiMessage::finished);
    delete held;
    // The double is ended within the deletion; otherwise its sender would wait for an answer that
    // can no longer come.
    QCOMPARE(twinAnswered.count(), 1);
    QCOMPARE(twinAnswered.at(0).at(0).value<UiMessageTypes::MsgResult>(), UiMessageTypes::NoResult);
    // Ends the hold so that the singleton does not stay in that state.
    messenger->releaseNotifications();
    delete twin.data();
}

QTEST_GUILESS_MAIN(TestMessenger)
#include "tst_messenger.moc"
