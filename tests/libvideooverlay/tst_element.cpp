/*
 * Drives one CVideoOverlayElement through its public setters and checks its visibility rules, its
 * display timeout and its record of changed properties. Most rules are table driven: a _data slot
 * fills rows, and Qt Test then runs the slot of the same name once per row, reading the columns
 * with QFETCH. The visibility table compares whole lists of signal names, so the order and number
 * of signals count as much as the final state. The timeout cases use short real timeouts, given in
 * seconds, and need a running event loop to see them expire.
 */
#include "libvideooverlay/cvideooverlayelement.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace Tavrin::VideoOverlay;
using Type = CVideoOverlayElement::Type;

namespace {

// Every visibility signal of an element, by name, in emission order.
QStringList *recordVisibilitySignals(CVideoOverlayElement &element, QObject *context)
{
    // The list belongs to the context object: it is deleted when the context emits destroyed. A
    // caller must not delete it, nor read it after the context is gone.
    auto *names = new QStringList;
    QObject::connect(context, &QObject::destroyed, [names] { delete names; });
    // Builds one slot per signal. Both captures are plain pointers, which is enough because the
    // list lives as long as the context and the names passed in are string literals.
    const auto record = [names](const char *name) {
        return [names, name] {
            names->append(QLatin1String(name));
        };
    };
    // Passing the context as receiver ends these connections when it is destroyed, so no slot can
    // append to a deleted list. Sender and receiver share a thread, so each slot runs during the
    // emission and the list keeps the true order.
    QObject::connect(&element, &CVideoOverlayElement::enabledChanged, context, record("enabled"));
    QObject::connect(&element, &CVideoOverlayElement::baseVisibleChanged, context, record("base"));
    QObject::connect(&element, &CVideoOverlayElement::visibleChanged, context, record("visible"));
    QObject::connect(&element, &CVideoOverlayElement::renderVisibilityChanged, context,
                     record("render"));
    QObject::connect(&element, &CVideoOverlayElement::timeoutChanged, context, record("timeout"));
    QObject::connect(&element, &CVideoOverlayElement::typeChanged, context, record("type"));
    QObject::connect(&element, &CVideoOverlayElement::timerExpired, context, record("expired"));
    return names;
}

} // namespace

// Each case builds its own element, so no case depends on what an earlier one left behind.
class TestOverlayElement : public QObject
{
    Q_OBJECT

private slots:
    void newElement();
    void visibilityRules_data();
    void visibilityRules();
    void timeoutRunsOnce();
    void longTimeoutRuns();
    void negativeTimeoutKeepsTheElementShown_data();
    void negativeTimeoutKeepsTheElementShown();
    void secondShowDoesNotRestart();
    void suspendAndRestart();
    void disabledTimeout();
    void changeTracking();
    void changedKeysOfMissingRecordValues();
    void canDelete_data();
    void canDelete();
    void recordKindConvertsToType_data();
    void recordKindConvertsToType();
};

void TestOverlayElement::newElement()
{
    CVideoOverlayElement element;
    QCOMPARE(element.id(), -1);
    QCOMPARE(element.type(), CVideoOverlayElement::Invalid);
    QVERIFY(!element.enabled());
    QVERIFY(!element.baseVisible());
    QVERIFY(!element.visible());
    // This flag and the line count of 3 are the two defaults that differ from what an empty record
    // reads as; changeTracking and changedKeysOfMissingRecordValues build on that.
    QVERIFY(element.captionVisible());
    QCOMPARE(element.transparency(), 100);
    QCOMPARE(element.getMaxLineNumber(), 3);
}

void TestOverlayElement::visibilityRules_data()
{
    // The first three columns give the starting state, operation names the single step to take,
    // and the last three give the outcome. An operation must match one of the strings compared in
    // visibilityRules exactly, since an unmatched one runs no step at all.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("baseVisible");

    // The order for a show that takes effect: the base flag first, then the resulting visibility,
    // then the render visibility.
    const QStringList shows{"base", "visible", "render"};
    // Enabling a static text also turns its base flag on, so it appears without a call to
    // setVisible. The two text kinds in the next rows only become enabled and wait for an explicit
    // show.
    QTest::newRow("static enabled is shown")
            << int(CVideoOverlayElement::StaticText) << false << false << "enable"
            << QStringList{"enabled", "base", "visible", "render"} << true << true;
    QTest::newRow("free text enabled stays hidden")
            << int(CVideoOverlayElement::FreeText) << false << false << "enable"
            << QStringList{"enabled"} << false << false;
    QTest::newRow("inspection text enabled stays hidden")
            << int(CVideoOverlayElement::InspText) << false << false << "enable"
            << QStringList{"enabled"} << false << false;
    // The base flag records the wish to be shown, while visible also needs the element to be
    // enabled. Here base becomes true, visible stays false, and so only one signal is sent.
    QTest::newRow("show on disabled") << int(CVideoOverlayElement::StaticText) << false << false
                                      << "show" << QStringList{"base"} << false << true;
    QTest::newRow("show on enabled free text") << int(CVideoOverlayElement::FreeText) << true
                                               << false << "show" << shows << true << true;
    // Setting a timeout on a shown element hides it at once and clears its base flag, all before
    // timeoutChanged. The element has to be shown again for the timeout to run.
    QTest::newRow("timeout hides")
            << int(CVideoOverlayElement::StaticText) << true << true << "timeout 5"
            << QStringList{"base", "visible", "render", "timeout"} << false << false;
    QTest::newRow("disabling a static text keeps its base")
            << int(CVideoOverlayElement::StaticText) << true << true << "disable"
            << QStringList{"enabled", "visible", "render"} << false << true;
    // Disabling leaves a static text with its base flag on even when it was off before. Visible
    // was false and stays false, so neither visible nor render is announced.
    QTest::newRow("disabling a hidden static text turns its base on")
            << int(CVideoOverlayElement::StaticText) << true << false << "disable"
            << QStringList{"enabled", "base"} << false << true;
    QTest::newRow("temporary hide of a hidden element")
            << int(CVideoOverlayElement::StaticText) << false << false << "temporary hide"
            << QStringList() << false << false;
    // Both kinds of hiding mask the element and leave the base flag alone: base stays true while
    // visible turns false. On an element that is already hidden they send nothing.
    QTest::newRow("temporary hide of a shown element")
            << int(CVideoOverlayElement::StaticText) << true << true << "temporary hide"
            << QStringList{"visible", "render"} << false << true;
    QTest::newRow("context hide of a hidden element")
            << int(CVideoOverlayElement::FreeText) << true << false << "context hide"
            << QStringList() << false << false;
    QTest::newRow("context hide of a shown element")
            << int(CVideoOverlayElement::SystemText) << true << true << "context hide"
            << QStringList{"visible", "render"} << false << true;
    QTest::newRow("same type still announced")
            << int(CVideoOverlayElement::StaticText) << true << true << "same type"
            << QStringList{"type"} << true << true;
    QTest::newRow("expire without a running timer")
            << int(CVideoOverlayElement::StaticText) << true << true << "expire" << QStringList()
            << true << true;
    // Determining the visibility anew goes by type: a free text loses its base flag here, although
    // it was enabled and shown.
    QTest::newRow("determine on a shown free text hides it")
            << int(CVideoOverlayElement::FreeText) << true << true << "determine"
            << QStringList{"base", "visible", "render"} << false << false;
}

void TestOverlayElement::visibilityRules()
{
    QFETCH(int, type);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    QFETCH(QString, operation);
    QFETCH(QStringList, signalNames);
    QFETCH(bool, visible);
    QFETCH(bool, baseVisible);

    CVideoOverlayElement element;
    // The order matters. Enabling applies the rules of the type, so the type comes first, and
    // enabling can turn the base flag on, so the wanted flag is set last. For a hidden static
    // text, setEnabled(true) turns base on and setBaseVisible(false) then turns it off again.
    element.setType(Type(type));
    element.setEnabled(enabled);
    element.setBaseVisible(shown);
    // Recording starts after the setup, so the list holds only the signals of the operation. The
    // context is declared after the element and is therefore destroyed first, which ends the
    // recording before the element goes.
    QObject context;
    const QStringList *names = recordVisibilitySignals(element, &context);

    // The determine step is called by name through the meta-object system, so determineVisibility
    // must stay a slot or an invokable method. If the name were not found, nothing would run and
    // the signals expected by that row would be missing.
    if (operation == QLatin1String("enable"))
        element.setEnabled(true);
    else if (operation == QLatin1String("disable"))
        element.setEnabled(false);
    else if (operation == QLatin1String("show"))
        element.setVisible(true);
    else if (operation == QLatin1String("timeout 5"))
        element.setTimeout(5);
    else if (operation == QLatin1String("temporary hide"))
        element.setTemporaryHide(true);
    else if (operation == QLatin1String("context hide"))
        element.setContextHidden(true);
    else if (operation == QLatin1String("same type"))
        element.setType(Type(type));
    else if (operation == QLatin1String("expire"))
        element.expireTimer();
    else if (operation == QLatin1String("determine"))
        QMetaObject::invokeMethod(&element, "determineVisibility");

    QCOMPARE(*names, signalNames);
    QCOMPARE(element.visible(), visible);
    // In every row the render visibility ends up equal to the visibility.
    QCOMPARE(element.renderVisible(), visible);
    QCOMPARE(element.baseVisible(), baseVisible);
}

void TestOverlayElement::timeoutRunsOnce()
{
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    // Enabling has already shown the static text, and this call hides it again, as in the "timeout
    // hides" row. The run starts only with the show below.
    element.setTimeout(1);
    QVERIFY(!element.visible());
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    element.setVisible(true);
    QVERIFY(element.visible());
    // Polls until the count is 1 and gives up after ten seconds, so a slow machine delays the case
    // instead of failing it.
    QTRY_COMPARE_WITH_TIMEOUT(expired.count(), 1, 10000);
    QVERIFY(!element.visible());
    // Waits longer than one more full period of 1000 ms, so a repeating timer would have fired a
    // second time by now.
    QTest::qWait(1300);
    QCOMPARE(expired.count(), 1);
}

// A timeout longer than milliseconds fit an int still runs (the timer takes its start), and
// still ends.
void TestOverlayElement::longTimeoutRuns()
{
    // A message handler is a plain function pointer, so its lambda cannot capture. A static list
    // can be used without capture, but it outlives the call and is therefore cleared first.
    static QStringList refused;
    refused.clear();
    const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                // Qt prints this warning when a timer is given a negative interval. 3000000
                // seconds are 3000000000 ms, above the int maximum of 2147483647; wrapped into 32
                // bits that becomes -1294967296, and the timer would refuse to start.
                if (text.contains(QLatin1String("Timers cannot")))
                    refused.append(text);
            });
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    element.setTimeout(3000000);
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    element.setVisible(true);
    // The handler is process-wide and swallows all other messages, so it is put back before the
    // first check. A failing QVERIFY returns from the function at once and would otherwise leave
    // it installed.
    qInstallMessageHandler(previous);
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
    QVERIFY(element.visible());
    // Ends the run by hand, as waiting would take almost 35 days. The signal and the hiding must
    // be the same as after a normal expiry.
    element.expireTimer();
    QCOMPARE(expired.count(), 1);
    QVERIFY(!element.visible());
}

void TestOverlayElement::negativeTimeoutKeepsTheElementShown_data()
{
    QTest::addColumn<int>("timeout");
    QTest::newRow("-1 from a profile") << -1;
    QTest::newRow("a peer's negative duration") << -30;
    // Converted to milliseconds with 32-bit wraparound, this value would become 0 and lose its
    // sign, so the sign has to be judged on the seconds.
    QTest::newRow("the smallest int") << INT_MIN;
}

// A negative timeout runs no timer: shown, the element stays shown until hidden.
void TestOverlayElement::negativeTimeoutKeepsTheElementShown()
{
    QFETCH(int, timeout);
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    element.setTimeout(timeout);
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    element.setVisible(true);
    QVERIFY(element.visible());
    // Expiring ends a running timer only.
    element.expireTimer();
    // Delivers whatever is already queued, so an expiry posted to the event loop would show up in
    // the count.
    QCoreApplication::processEvents();
    QCOMPARE(expired.count(), 0);
    QVERIFY(element.visible());
    element.setVisible(false);
    QVERIFY(!element.visible());
}

void TestOverlayElement::secondShowDoesNotRestart()
{
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    element.setTimeout(1);
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    QSignalSpy base(&element, &CVideoOverlayElement::baseVisibleChanged);
    element.setVisible(true);
    // The base flag is already true, so this show changes nothing: one baseVisibleChanged in
    // total, and the running timeout goes on.
    element.setVisible(true);
    QCOMPARE(base.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(expired.count(), 1, 10000);
    // A new show after expiry is a new full run.
    element.setVisible(true);
    QVERIFY(element.visible());
    QTRY_COMPARE_WITH_TIMEOUT(expired.count(), 2, 10000);
}

void TestOverlayElement::suspendAndRestart()
{
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    element.setTimeout(1);
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    element.setVisible(true);
    element.suspendTimer();
    // Waits past the one-second timeout: a suspended timer must neither expire nor hide the
    // element.
    QTest::qWait(1500);
    QCOMPARE(expired.count(), 0);
    QVERIFY(element.visible());
    element.startTimer();
    // Allows up to ten seconds, so the case does not fix whether startTimer runs the rest of the
    // second or a full new one.
    QTRY_COMPARE_WITH_TIMEOUT(expired.count(), 1, 10000);
    QVERIFY(!element.visible());
}

void TestOverlayElement::disabledTimeout()
{
    CVideoOverlayElement element;
    element.setType(CVideoOverlayElement::StaticText);
    element.setEnabled(true);
    element.setTimeout(1);
    // The flag counts at the moment of the show: this show starts no timer, and clearing the flag
    // afterwards does not start one for an element that is already on screen.
    element.setTimeoutDisabled(true);
    QSignalSpy expired(&element, &CVideoOverlayElement::timerExpired);
    element.setVisible(true);
    element.setTimeoutDisabled(false);
    QTest::qWait(1500);
    QCOMPARE(expired.count(), 0);
    QVERIFY(element.visible());
    // Hiding first is needed, because a show on an element already shown changes nothing. The new
    // show finds the flag cleared and runs the timeout.
    element.setVisible(false);
    element.setVisible(true);
    QTRY_COMPARE_WITH_TIMEOUT(expired.count(), 1, 10000);
}

void TestOverlayElement::changeTracking()
{
    CVideoOverlayElement element;
    // Sets the two non-zero defaults to what a missing key reads as, false and 0. The element then
    // equals its empty original record, so a later change stands alone in the list.
    element.setCaptionVisible(false);
    element.setMaxLineNumber(0);
    QVERIFY(element.getChangedProperties().isEmpty());

    element.setRow(2);
    ElementParam changed = element.getChangedProperties();
    QCOMPARE(changed.keys(), QStringList{QStringLiteral("row")});
    QCOMPARE(changed.value(QStringLiteral("row")).toInt(), 2);

    // Moves the changes into the original record, against which later changes are measured. The
    // full record then holds just the row, since values equal to a missing key are never written.
    element.applyChangesToOrigParams();
    QVERIFY(element.getChangedProperties().isEmpty());
    const ElementParam all = element.getAllProperties();
    QCOMPARE(all.count(), 1);
    QCOMPARE(all.value(QStringLiteral("row")).toInt(), 2);
}

void TestOverlayElement::changedKeysOfMissingRecordValues()
{
    // A missing key reads as 0 or false: a new element's defaults that differ count as changed.
    CVideoOverlayElement element;
    ElementParam param;
    // Text that is no number reads as 0, so column 0 does not count as a change against it. The
    // stored text itself is kept and comes back unaltered in getAllProperties.
    param.insert(QStringLiteral("col"), QStringLiteral("not a number"));
    param.insert(QStringLiteral("timeout"), 0);
    element.setParamObject(param);
    element.setColumn(0);
    const ElementParam changed = element.getChangedProperties();
    QStringList keys = changed.keys();
    // Sorting frees the comparison from the order in which the record returns its keys.
    keys.sort();
    QCOMPARE(keys,
             QStringList({QStringLiteral("captionEnabled"), QStringLiteral("maxLineNumber")}));
    QCOMPARE(changed.value(QStringLiteral("maxLineNumber")).toInt(), 3);
    const ElementParam all = element.getAllProperties();
    QCOMPARE(all.value(QStringLiteral("col")).toString(), QStringLiteral("not a number"));
    QCOMPARE(all.value(QStringLiteral("captionEnabled")).toBool(), true);
}

void TestOverlayElement::canDelete_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("canDelete");
    // A missing key permits deletion, while a key that is present decides by its bool value. A
    // point cannot convert to bool and reads as false, so it forbids deletion, the opposite of no
    // key. The present column keeps these two cases apart.
    QTest::newRow("no key") << QVariant() << false << true;
    QTest::newRow("false") << QVariant(false) << true << false;
    QTest::newRow("true") << QVariant(true) << true << true;
    QTest::newRow("not convertible") << QVariant(QPointF(1, 2)) << true << false;
}

void TestOverlayElement::canDelete()
{
    QFETCH(QVariant, value);
    QFETCH(bool, present);
    QFETCH(bool, canDelete);
    CVideoOverlayElement element;
    ElementParam param;
    if (present)
        param.insert(QStringLiteral("canDelete"), value);
    element.setParamObject(param);
    QCOMPARE(element.canDelete(), canDelete);
}

void TestOverlayElement::recordKindConvertsToType_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kind");
    QTest::newRow("static text") << 0 << int(CVideoOverlayElement::StaticText);
    QTest::newRow("system text") << 1 << int(CVideoOverlayElement::SystemText);
    QTest::newRow("free picture") << 2 << int(CVideoOverlayElement::FreePicture);
    QTest::newRow("inspection text") << 3 << int(CVideoOverlayElement::InspText);
    QTest::newRow("free text") << 4 << int(CVideoOverlayElement::FreeText);
    QTest::newRow("inspection static text") << 6 << int(CVideoOverlayElement::InspStaticText);
    // 7 is the type that createGeneralSettingsDefault stores; it describes no element to draw and
    // converts to Invalid.
    QTest::newRow("general settings") << 7 << int(CVideoOverlayElement::Invalid);
}

// Records hold the kind as a plain int (from a profile file, a peer, QML); it must convert to
// the kind without a cast, through the variant and through the property.
void TestOverlayElement::recordKindConvertsToType()
{
    QFETCH(int, stored);
    QFETCH(int, kind);
    ElementParam record;
    record.insert(QStringLiteral("type"), stored);
    const QVariant value = record.value(QStringLiteral("type"));
    // This only tells that the two types can convert; the next check compares the converted value
    // itself.
    QVERIFY(value.canConvert<Type>());
    QCOMPARE(int(value.value<Type>()), kind);
    CVideoOverlayElement element;
    // setProperty returns true only for a declared property that accepts the value. For an unknown
    // name Qt would add a dynamic property and return false.
    QVERIFY(element.setProperty("type", value));
    QCOMPARE(int(element.type()), kind);
}

// Sets up the application object that the timers and the waits above depend on.
QTEST_MAIN(TestOverlayElement)
#include "tst_element.moc"
