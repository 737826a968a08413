/*
 * Registers overlay elements under a key worked out from their parameters, then changes them
 * through that key alone and reads the result from the element itself. Each test has its own
 * accessor, while the elements belong to the test object and so outlive the accessor they were
 * registered with. The helper created() joins the two: it derives the key, registers the element
 * and hands back a borrowed pointer. The later tests cover what happens when a key is taken over,
 * released, unknown or left behind by a destroyed element.
 */
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/elementparam.h"

#include <QTest>

#include <memory>

using Tavrin::VideoOverlay::CVideoOverlayElement;
using Tavrin::VideoOverlay::CVideoOverlayImage;
using Tavrin::VideoOverlay::CVideoOverlayText;
using Tavrin::VideoOverlay::ElementParam;
using Velk::Pelagon::ZemVideoOverlayElementAccessor;

class TestAccessor : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void laterElementTakesTheKey();
    void textSettersNeedATextElement();
    void setters();
    void unregisteredKeysDoNothing();

private:
    // What the overlay manager does for a new element.
    template<typename Element>
    Element *created(ZemVideoOverlayElementAccessor &accessor, const QVariantHash &values)
    {
        // The vector owns the element from the next line on; the accessor and the caller only get
        // the bare pointer.
        auto *element = new Element;
        m_elements.emplace_back(element);
        ElementParam param(values);
        accessor.registerElement(accessor.generateElementKey(param), element);
        return element;
    }

    // Elements pile up here over the tests until the test object goes. The newest is last, which
    // unregisteredKeysDoNothing relies on to destroy the one it has just made.
    std::vector<std::unique_ptr<CVideoOverlayElement>> m_elements;
};

void TestAccessor::keys_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("key");

    // The key sources are tried in the order columnBound, staticId, columnCaption; here both of
    // the first two are filled and DATE wins.
    QTest::newRow("column before static id")
            << QVariantHash{{"columnBound", "DATE"}, {"staticId", "3"}} << "DATE";
    // An empty value counts as missing, so the search goes on and ends at "2".
    QTest::newRow("static id after empty column")
            << QVariantHash{{"columnBound", ""}, {"staticId", "2"}} << "2";
    QTest::newRow("caption last") << QVariantHash{{"columnCaption", "Operator"}} << "Operator";
    QTest::newRow("number converts") << QVariantHash{{"columnBound", 5}} << "5";
    // A list has no string form, so it is passed over like an empty value and the caption C
    // becomes the key.
    QTest::newRow("list does not")
            << QVariantHash{{"columnBound", QVariantList{1, 2}}, {"columnCaption", "C"}} << "C";
    QTest::newRow("none") << QVariantHash{{"other", "x"}} << "";
}

void TestAccessor::keys()
{
    QFETCH(QVariantHash, values);
    QFETCH(QString, key);

    ZemVideoOverlayElementAccessor accessor;
    ElementParam param(values);
    QCOMPARE(accessor.generateElementKey(param), key);

    CVideoOverlayText *text = created<CVideoOverlayText>(accessor, values);
    text->setText("before");
    accessor.setElementText(key, "after");
    // An empty key must not work as a name: the element registered with it keeps "before" and
    // cannot be looked up.
    QCOMPARE(text->text(), key.isEmpty() ? QString("before") : QString("after"));
    QCOMPARE(accessor.element(key), key.isEmpty() ? nullptr : text);
}

void TestAccessor::laterElementTakesTheKey()
{
    ZemVideoOverlayElementAccessor accessor;
    auto *first = created<CVideoOverlayText>(accessor, {{"columnBound", "TIME"}});
    auto *second = created<CVideoOverlayText>(accessor, {{"columnBound", "TIME"}});
    accessor.setElementText("TIME", "12:00");
    QCOMPARE(second->text(), QString("12:00"));
    QVERIFY(first->text() != "12:00");

    // The key now belongs to the second element, so taking the first away must leave it in place;
    // otherwise 13:00 would reach nobody.
    accessor.unregisterElement(first);
    accessor.setElementText("TIME", "13:00");
    QCOMPARE(second->text(), QString("13:00"));
}

void TestAccessor::textSettersNeedATextElement()
{
    ZemVideoOverlayElementAccessor accessor;
    auto *image = created<CVideoOverlayImage>(accessor, {{"columnCaption", "Logo"}});
    // Starting from 1, 1 makes sure that the 7 and 9 checked below come from the accessor.
    image->setColumn(1);
    image->setRow(1);
    // An image has no text to set. Both text calls must pass it by, and the position call after
    // them must still work, with x as column and y as row.
    accessor.setElementText("Logo", "X");
    accessor.setElementFreeTextEnabled("Logo", 5, "X");
    accessor.setElementPosition("Logo", QPoint(7, 9));
    QCOMPARE(image->column(), 7);
    QCOMPARE(image->row(), 9);
}

void TestAccessor::setters()
{
    ZemVideoOverlayElementAccessor accessor;
    auto *text = created<CVideoOverlayText>(accessor, {{"staticId", "1"}});
    // Both states start on, so the element can only vanish below through the enabled state.
    text->setVisible(true);
    text->setEnabled(true);

    accessor.setElementVisibility("1", false);
    QVERIFY(!text->enabled());
    QVERIFY(!text->visible());
    // Only the enabled state was cleared: enabling shows the element again.
    accessor.setElementVisibility("1", true);
    QVERIFY(text->visible());

    accessor.setElementTextColor("1", QColor(Qt::red));
    accessor.setElementBackgroundColor("1", QColor(Qt::blue));
    accessor.setElementUnit("1", "m");
    QCOMPARE(text->textColor(), QColor(Qt::red));
    // The shown alpha follows the element's transparency; the colour is the one set.
    QCOMPARE(text->backgroundColor().rgb(), QColor(Qt::blue).rgb());
    QCOMPARE(text->unit(), QString("m"));

    // One call sets the timeout and the text together, and the element must be enabled and visible
    // after it.
    accessor.setElementFreeTextEnabled("1", 5, "X");
    QVERIFY(text->enabled());
    QVERIFY(text->visible());
    QCOMPARE(text->timeout(), 5);
    QCOMPARE(text->text(), QString("X"));
}

void TestAccessor::unregisteredKeysDoNothing()
{
    ZemVideoOverlayElementAccessor accessor;
    auto *text = created<CVideoOverlayText>(accessor, {{"columnBound", "DATE"}});
    text->setText("kept");
    accessor.unregisterElement(text);
    accessor.setElementText("DATE", "changed");
    accessor.setElementPosition("DATE", QPoint(4, 4));
    QCOMPARE(text->text(), QString("kept"));
    QVERIFY(text->column() != 4);
    // A key that was never registered: the call just has to return.
    accessor.setElementText("UNKNOWN", "x");

    // Destroyed without being unregistered: the key reads as absent instead of dangling.
    auto *gone = created<CVideoOverlayText>(accessor, {{"columnBound", "TIME"}});
    // Destroys the element made on the line before, leaving gone dangling; from here on it must
    // not be dereferenced.
    m_elements.pop_back();
    QVERIFY(accessor.element("TIME") == nullptr);
    accessor.setElementText("TIME", "x");
    Q_UNUSED(gone);
}

QTEST_MAIN(TestAccessor)
#include "tst_accessor.moc"
