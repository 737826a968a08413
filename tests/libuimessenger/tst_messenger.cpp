#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::UiMessenger;
using Tavrin::Base::UiMessageTypes;

class TestMessenger : public QObject
{
    Q_OBJECT

private slots:
    void messageWithoutButtonsGetsOk_data();
    void messageWithoutButtonsGetsOk();
    void answerFinishesOnce();
    void historyIsBounded();
};

void TestMessenger::messageWithoutButtonsGetsOk_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << int(UiMessage::ButtonNoButtons) << int(UiMessage::ButtonOk);
    QTest::newRow("yes and no") << int(UiMessage::ButtonYes | UiMessage::ButtonNo) << 12;
}

void TestMessenger::messageWithoutButtonsGetsOk()
{
    QFETCH(int, buttons);
    QFETCH(int, shown);
    UiMessenger *messenger = UiMessenger::instance();
    QSignalSpy display(messenger, &UiMessenger::displayNotification);
    auto *message = new UiMessage;
    message->setMsgButtons(buttons);
    messenger->send(message);
    QCOMPARE(display.count(), 1);
    QCOMPARE(messenger->currentMessage(), message);
    QCOMPARE(message->msgButtonsValue(), shown);
    QCOMPARE(message->parent(), messenger);
}

void TestMessenger::answerFinishesOnce()
{
    auto *message = new UiMessage;
    UiMessenger::instance()->send(message);
    QSignalSpy finished(message, &UiMessage::finished);
    message->answer(UiMessageTypes::Accepted);
    message->answer(UiMessageTypes::Rejected);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<UiMessageTypes::MsgResult>(), UiMessageTypes::Accepted);
}

void TestMessenger::historyIsBounded()
{
    UiMessenger *messenger = UiMessenger::instance();
    QPointer<UiMessage> first = new UiMessage;
    messenger->send(first);
    for (int i = 0; i < UiMessenger::HistoryLimit; ++i)
        messenger->send(new UiMessage);
    QCOMPARE(messenger->history().size(), UiMessenger::HistoryLimit);
    QVERIFY(!messenger->history().contains(first.data()));
    QTRY_VERIFY(first.isNull());
}

QTEST_MAIN(TestMessenger)
#include "tst_messenger.moc"
