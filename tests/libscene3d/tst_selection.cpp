/*
 * Checks selecting, limiting, connecting and deleting scene objects, the visibility and shape of
 * virtual nodes, the tracking of the lowest manhole bottom and the colouring of pipes from a
 * palette. One scene root serves the whole run beside singletons for the selection register, the
 * entity tables and the tracker, so init and cleanup bring that shared state back between cases.
 * Selection time comes from a counter the tests advance by hand, which makes the 350 ms interval
 * after a selection exact. Nodes and connections are entered in the entity tables before they are
 * selected through the root, which finds them there by id.
 */
#include "fixtureadapters.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libscene3d/scene/selectionawareness.h"
#include "scene3dfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DInput/QMouseEvent>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Tavrin::View3d;

namespace SelectionTest {

// A pipe end that records what the connect commands ask of it.
class Joinable : public Renderable
{
public:
    // The guid has to equal the key the object is entered under in the lateral connections,
    // because the tests select by that id and read it back from the recorded calls.
    Joinable(Qt3DCore::QEntity *parent, const QString &guid) : Renderable(parent), m_guid(guid) { }
    QString renderableType() const override { return QStringLiteral("section"); }
    QString guid() const override { return m_guid; }
    // Notes the target's guid, so a test can tell which object of the pair was asked and which one
    // it was given.
    void connectTo(Renderable *target) override
    {
        calls << QStringLiteral("connectTo %1").arg(target->guid());
    }
    void connectApply() override { calls << QStringLiteral("apply"); }
    void connectCancel() override { calls << QStringLiteral("cancel"); }

    // In order of arrival. Tests compare the whole list, so a call too many, a missing one or a
    // swapped order fails.
    QStringList calls;

private:
    QString m_guid;
};

// The warm colour of every segment of a pipe, once each: what the palette painted.
QSet<QString> pipeColours(Section *section)
{
    // Being a set, it has exactly one element when every piece wears the same colour; a piece that
    // was skipped shows up as a second one. A missing section or pipe gives the empty set, which
    // equals no expected colour.
    QSet<QString> colours;
    if (section && section->pipe()) {
        // The materials are the scene's, one per colour: what each segment's entities wear.
        const auto entities = section->pipe()->findChildren<Qt3DCore::QEntity *>();
        // An entity without such a material yields an empty list and adds nothing, so entities
        // that only hold others do no harm.
        for (Qt3DCore::QEntity *entity : entities)
            for (auto *material : entity->componentsOfType<Qt3DExtras::QGoochMaterial>())
                colours.insert(material->warm().name());
    }
    return colours;
}

} // namespace SelectionTest

using namespace SelectionTest;

class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each row of a data-driven case too, so rows start alike
    // and do not see each other's nodes.
    void init();
    void cleanup();
    void registerKeepsSelectionOrder();
    void deselectWaitsOutTheSelectingTouch();
    void selectionLimit();
    void onlyPlacedOrVirtualNodesAreSelectable();
    void deselectAllCases_data();
    void deselectAllCases();
    void shortTapAfterTheInterval();
    void connectThenCancelOrApply();
    void deletion();
    void deletedSelectionDoesNotOutliveTheProject();
    void virtualNodesAndVisibility();
    void virtualNodeKeepsItsFirstGeometryUntilRebuilt();
    void lowestManhole();
    void lowestManholeBesideOneWithoutHeight();
    void lowestPointAfterABurst_data();
    void lowestPointAfterABurst();
    void lowestPointWhenTheDeepestGoes_data();
    void lowestPointWhenTheDeepestGoes();
    void paletteColouring_data();
    void paletteColouring();

private:
    // Places the node, which makes it selectable, and enters it in the node table, from which the
    // root resolves the id and cleanup later deletes the node.
    Node *placedNode(const QString &id, QVector3D position = QVector3D(1, 0, 1));
    Node *manholeJoiningTheScene(const QString &id, float top, float depth);
    // The only way time passes for the register: real waiting does not bring a selection interval
    // to its end.
    void advance(qint64 ms) { m_now += ms; }

    SceneRoot *m_root = nullptr;
    SelectionAwareness *m_selection = nullptr;
    // Milliseconds, read by the register through the clock set in initTestCase. It grows through
    // the whole run and is not reset between cases; only differences count.
    qint64 m_now = 0;
};

void TestSelection::initTestCase()
{
    // The spies keep signal arguments as QVariant and need this pointer type registered to record
    // those of selectedRenderableChanged.
    qRegisterMetaType<Renderable *>();
    m_root = new SceneRoot;
    m_selection = SelectionAwareness::instance();
    // Must be in place before the first selection, or that one would be timed by another clock
    // than the later checks.
    m_selection->setClock([this] { return m_now; });
    Tavrin::Database::CDatabaseLibrary::initialize();
}

void TestSelection::cleanupTestCase()
{
    Tavrin::Database::CDatabaseLibrary::finalize();
}

void TestSelection::init()
{
    // A failed check returns from its test function at once, so the lines that restore these
    // settings at the end of a case may not have run.
    m_root->setSelectionsEnabled(true);
    m_root->setMaxSelection(1);
    advance(1000);
}

void TestSelection::cleanup()
{
    advance(1000);
    m_root->deselectAll();
    // The root's deselectAll leaves ids it cannot resolve, as the row with only unknown ids shows,
    // so the register is emptied directly as well.
    m_selection->deselectAll();
    // The pointers are copied out and the table is emptied before anything is deleted, so code run
    // during a deletion finds no freed node in the table.
    const QList<Node *> nodes = SceneEntities::instance()->getNodes()->values();
    SceneEntities::instance()->getNodes()->clear();
    qDeleteAll(nodes);
    // Deletions put off with deleteLater normally wait for an event loop. They are delivered here,
    // so the next case does not meet these objects under the shared root.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Node *TestSelection::placedNode(const QString &id, QVector3D position)
{
    auto *node = new Node(m_root, id);
    node->setPosition(position, 8);
    SceneEntities::instance()->getNodes()->insert(id, node);
    return node;
}

void TestSelection::registerKeepsSelectionOrder()
{
    // Selecting an id again moves it to the end instead of listing it twice: a, b, c, a leaves b,
    // c, a, and the last selected is a.
    m_selection->selectNext(QStringLiteral("a"));
    m_selection->selectNext(QStringLiteral("b"));
    m_selection->selectNext(QStringLiteral("c"));
    m_selection->selectNext(QStringLiteral("a"));
    QCOMPARE(m_selection->selectedGuids(), (QList<QString>{"b", "c", "a"}));
    QCOMPARE(m_selection->lastSelected(), QStringLiteral("a"));
    m_selection->selectOne(QStringLiteral("c"));
    QCOMPARE(m_selection->selectedGuids(), QList<QString>{"c"});
    QVERIFY(m_selection->onlyOneSelected());

    // Selecting the only selected id again keeps it and restarts the interval.
    advance(300);
    m_selection->selectOne(QStringLiteral("c"));
    // Now 600 ms after the first selection of c but 300 ms after the second, so still being in
    // progress proves the restart. Another 50 ms make 350, at which the interval is already over.
    advance(300);
    QVERIFY(m_selection->selectionInProgress());
    QCOMPARE(m_selection->selectedGuids(), QList<QString>{"c"});
    advance(50);
    QVERIFY(!m_selection->selectionInProgress());
}

void TestSelection::deselectWaitsOutTheSelectingTouch()
{
    LogCapture log;
    m_selection->selectOne(QStringLiteral("a"));
    // One millisecond short of the interval. The deselect is then ignored without a log entry, so
    // that the touch that selected an object does not drop it again.
    advance(349);
    m_selection->deselect(QStringLiteral("a"));
    QVERIFY(m_selection->isSelected(QStringLiteral("a")));
    QVERIFY(log.content().isEmpty());
    // The second argument overrides the wait: the id goes at once, still at 349 ms.
    m_selection->deselect(QStringLiteral("a"), true);
    QVERIFY(m_selection->nothingSelected());

    // This makes 699 ms since the selection, so the interval cannot be what holds the next call
    // back. The id is unknown, and that is logged.
    advance(350);
    m_selection->deselect(QStringLiteral("unknown"));
    QVERIFY(log.content().contains(
            QStringLiteral("Trying to deselect id, which is not on selection list")));
}

void TestSelection::selectionLimit()
{
    placedNode(QStringLiteral("n1"));
    placedNode(QStringLiteral("n2"));
    QSignalSpy changed(m_root, &SceneRoot::selectedRenderableChanged);
    QSignalSpy exceeded(m_root, &SceneRoot::maxSelectionExceeded);

    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n1")).isValid());
    QCOMPARE(changed.count(), 1);
    // With the limit of 1 set in init, the list is full after n1. The refusal comes back as an
    // invalid QVariant and the signal carries the limit, not the number of objects asked for.
    QVERIFY(!m_root->selectNextByDomainGuid(QStringLiteral("n2")).isValid());
    QCOMPARE(exceeded.count(), 1);
    QCOMPARE(exceeded.at(0).at(0).toInt(), 1);
    // A full selection refuses even the id that is already selected.
    QVERIFY(!m_root->selectNextByDomainGuid(QStringLiteral("n1")).isValid());
    QCOMPARE(exceeded.count(), 2);

    // Selecting the only selected object again returns it and says nothing.
    const QVariant again = m_root->selectOneByDomainGuid(QStringLiteral("n1"));
    QCOMPARE(again.value<Renderable *>(), SceneEntities::instance()->getNodes()->value("n1"));
    QCOMPARE(changed.count(), 1);

    // A full list does not stop this call, because selectOne replaces the selection where
    // selectNext adds to it.
    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n2")).isValid());
    QCOMPARE(m_selection->selectedGuids(), QList<QString>{"n2"});
    QCOMPARE(m_root->selectedRenderable(), SceneEntities::instance()->getNodes()->value("n2"));

    // Raising the limit keeps what is selected: n2 stays and n1 joins it, which makes two.
    m_root->setMaxSelection(2);
    QVERIFY(m_root->selectNextByDomainGuid(QStringLiteral("n1")).isValid());
    QCOMPARE(m_root->selectionsCount(), 2);

    // While selections are disabled, selectOne is refused as well, although it would only replace.
    m_root->setSelectionsEnabled(false);
    QVERIFY(!m_root->selectOneByDomainGuid(QStringLiteral("n1")).isValid());
    m_root->setSelectionsEnabled(true);
}

void TestSelection::onlyPlacedOrVirtualNodesAreSelectable()
{
    // In the table but never given a position, so the refusal is due to the missing place and not
    // to an unknown id.
    auto *unplaced = new Node(m_root, QStringLiteral("unplaced"));
    SceneEntities::instance()->getNodes()->insert(unplaced->guid(), unplaced);
    QVERIFY(!m_root->selectOneByDomainGuid(QStringLiteral("unplaced")).isValid());
    QVERIFY(m_root->nothingSelected());

    // No position is set and no table entry made by the test; the root enters the node itself, and
    // being virtual is enough for it to be selectable.
    auto *created = m_root->createVirtualVisibleNode(QStringLiteral("V1"), QStringLiteral("CON"))
                            .value<QObject *>();
    auto *virtualNode = qobject_cast<Node *>(created);
    QVERIFY(virtualNode && virtualNode->isVirtual());
    QVERIFY(m_root->selectOneByDomainGuid(virtualNode->guid()).isValid());
    QVERIFY(m_root->isSelected(virtualNode->guid()));
}

void TestSelection::deselectAllCases_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("left");
    // Counts the log entries about a failed cast, one for each selected id that resolves to no
    // object.
    QTest::addColumn<int>("errors");
    // Counts change signals: two nodes dropped together give one signal, and a call that drops
    // nothing gives none.
    QTest::addColumn<int>("changed");
    QTest::addColumn<bool>("connectionModeAfter");
    // Disabled, the call does nothing at all: the connection mode and the raised limit stay as
    // well.
    QTest::newRow("disabled keeps everything")
            << false << QStringList{"n1"} << QStringList{"n1"} << 0 << 0 << true;
    QTest::newRow("resolvable") << true << QStringList{"n1", "n2"} << QStringList() << 0 << 1
                                << false;
    // Ids without an object are logged and left on the list, yet the connection mode still ends.
    QTest::newRow("only unknown ids") << true << QStringList{"gone1", "gone2"}
                                      << QStringList{"gone1", "gone2"} << 2 << 0 << false;
    QTest::newRow("empty") << true << QStringList() << QStringList() << 0 << 0 << false;
}

void TestSelection::deselectAllCases()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, left);
    QFETCH(int, errors);
    QFETCH(int, changed);
    QFETCH(bool, connectionModeAfter);
    placedNode(QStringLiteral("n1"));
    placedNode(QStringLiteral("n2"));
    // Goes straight to the register, past the root's limit and lookup. That is how two ids fit
    // while the limit is still 1, and how ids without an object get in.
    for (const QString &guid : selected)
        m_selection->selectNext(guid);
    GlobalNav::instance()->setConnectionMode(true);
    // Set to 2 so that the drop back to 1, which deselectAll brings when selections are enabled,
    // can be seen.
    m_root->setMaxSelection(2);
    m_root->setSelectionsEnabled(enabled);

    LogCapture log;
    QSignalSpy spy(m_root, &SceneRoot::selectedRenderableChanged);
    m_root->deselectAll();
    QCOMPARE(QStringList(m_selection->selectedGuids()), left);
    QCOMPARE(
            log.content().count(QStringLiteral("Cannot dynamic cast existing QNode to Renderable")),
            errors);
    QCOMPARE(spy.count(), changed);
    QCOMPARE(GlobalNav::instance()->connectionMode(), connectionModeAfter);
    QCOMPARE(m_root->maxSelection(), enabled ? 1 : 2);
    m_root->setSelectionsEnabled(true);
    GlobalNav::instance()->setConnectionMode(false);
    m_selection->deselectAll();
}

void TestSelection::shortTapAfterTheInterval()
{
    placedNode(QStringLiteral("n1"));
    QSignalSpy tapped(m_root, &SceneRoot::deselectionMouseEvent);
    m_root->selectOneByDomainGuid(QStringLiteral("n1"));
    // Handed to the signal directly, so the case needs no window and no real input. The checks
    // follow straight after each emit, so the tap has to be handled within it.
    Qt3DInput::QMouseEvent event(QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    advance(200);
    emit GlobalNav::instance()->shortTap(&event);
    QVERIFY(m_root->isSelected(QStringLiteral("n1")));
    QCOMPARE(tapped.count(), 0);
    // 400 ms in all since the selection. The tap at 200 ms was swallowed without a signal; this
    // one clears the selection and is passed on once.
    advance(200);
    emit GlobalNav::instance()->shortTap(&event);
    QVERIFY(m_root->nothingSelected());
    QCOMPARE(tapped.count(), 1);
}

void TestSelection::connectThenCancelOrApply()
{
    auto *first = new Joinable(m_root, QStringLiteral("connection_a"));
    auto *second = new Joinable(m_root, QStringLiteral("connection_b"));
    auto *third = new Joinable(m_root, QStringLiteral("connection_c"));
    auto *table = SceneEntities::instance()->getLateralConnections();
    // Entered under their guids so that the root can resolve them; no nodes are involved in this
    // case.
    for (Joinable *joinable : {first, second, third})
        table->insert(joinable->guid(), joinable);
    m_root->setMaxSelection(3);

    m_root->selectNextByDomainGuid(first->guid());
    // One object makes no pair, so nothing is called and the selection stays: the two selected
    // next join it as second and third.
    m_root->connectSelectedObjects();
    QVERIFY(first->calls.isEmpty());

    m_root->selectNextByDomainGuid(second->guid());
    m_root->selectNextByDomainGuid(third->guid());
    // Of three selected, only the first is asked to connect, to the second. The third gets no
    // call, and the selection is emptied.
    m_root->connectSelectedObjects();
    QCOMPARE(first->calls, QStringList{"connectTo connection_b"});
    QVERIFY(second->calls.isEmpty());
    QVERIFY(m_root->nothingSelected());
    // Reaches the first object although the selection is already empty, so the root remembers the
    // pending connection apart from the selection.
    m_root->connectCancel();
    QCOMPARE(first->calls, (QStringList{"connectTo connection_b", "cancel"}));
    // The pending list is empty after a cancel.
    m_root->connectApply();
    QCOMPARE(first->calls.size(), 2);

    // Set again before two more are picked, because at a limit of 1 the second pick would be
    // refused.
    m_root->setMaxSelection(2);
    m_root->selectNextByDomainGuid(second->guid());
    m_root->selectNextByDomainGuid(third->guid());
    m_root->connectSelectedObjects();
    m_root->connectApply();
    QCOMPARE(second->calls, (QStringList{"connectTo connection_c", "apply"}));
    // Emptied before the objects are deleted, so the table does not keep pointers to freed ones.
    table->clear();
    qDeleteAll(QList<Joinable *>{first, second, third});
}

void TestSelection::deletion()
{
    QSignalSpy changed(m_root, &SceneRoot::selectedRenderableChanged);
    // An id that nobody has still gives one change signal, carrying a null object.
    m_root->deleteById(QStringLiteral("nobody"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Renderable *>(), nullptr);

    QPointer<Node> node = placedNode(QStringLiteral("n1"));
    m_root->selectOneByDomainGuid(QStringLiteral("n1"));
    advance(1000);
    m_root->deleteById(QStringLiteral("n1"));
    // Out of the table, the selection and the picture at once; freed once the loop runs, so
    // that what Qt 3D queued for it in this turn is done first.
    QVERIFY(!SceneEntities::instance()->getNodes()->contains(QStringLiteral("n1")));
    QVERIFY(m_root->nothingSelected());
    // The QPointer is still set here, so the node is only disabled and waits for its deletion.
    // Delivering the deferred deletions below clears it.
    QVERIFY(node && !node->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(node.isNull());

    // A node destroyed right after its selection leaves the selection too.
    Node *quick = placedNode(QStringLiteral("quick"));
    m_root->selectOneByDomainGuid(QStringLiteral("quick"));
    // Deleted directly, with no time passed since the selection: the running interval does not
    // keep a destroyed node on the list.
    delete quick;
    QVERIFY(m_root->nothingSelected());
    QCOMPARE(m_root->selectionsCount(), 0);

    // A selected object that is no node stays: only nodes are deleted here.
    auto *joint = new Joinable(m_root, QStringLiteral("connection_keep"));
    SceneEntities::instance()->getLateralConnections()->insert(joint->guid(), joint);
    // Turns null if the object is deleted, which makes the check after deleteSelected meaningful
    // without touching freed memory.
    const QPointer<Joinable> kept = joint;
    QVERIFY(m_root->selectOneByDomainGuid(joint->guid()).isValid());
    m_root->deleteSelected();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept.isNull());
    SceneEntities::instance()->getLateralConnections()->remove(joint->guid());
    delete joint;
    advance(1000);
    m_root->deselectAll();
    // Cleared directly too, because the connection has left its table and an id that no longer
    // resolves would survive the root's deselectAll.
    m_selection->deselectAll();

    // Nothing selected: nothing deleted, nothing said.
    placedNode(QStringLiteral("n2"));
    changed.clear();
    m_root->deleteSelected();
    QCOMPARE(changed.count(), 0);
    QVERIFY(SceneEntities::instance()->getNodes()->contains(QStringLiteral("n2")));
}

void TestSelection::deletedSelectionDoesNotOutliveTheProject()
{
    QPointer<Node> node = placedNode(QStringLiteral("n1"));
    QVERIFY(m_root->selectOneByDomainGuid(QStringLiteral("n1")).isValid());
    QSignalSpy changed(m_root, &SceneRoot::selectedRenderableChanged);
    m_root->deleteSelected();
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_root->nothingSelected());
    QVERIFY(!SceneEntities::instance()->getNodes()->contains(QStringLiteral("n1")));

    // The next project starts without it: no entity of it is left under the scene root.
    Scene3dFixture::activate({});
    // deleteSelected only queued the deletion; without this the node would still be found under
    // the root, whatever project is active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(node.isNull());
    const auto nodes = m_root->findChildren<Node *>(QString(), Qt::FindDirectChildrenOnly);
    for (Node *left : nodes)
        QVERIFY(left->guid() != QStringLiteral("n1"));
}

void TestSelection::virtualNodesAndVisibility()
{
    // Both checks need a node table without leftovers, so they rely on the cleanup of the case
    // before.
    QVERIFY(!m_root->sceneHasVirtualNodesWithPosition());
    QVERIFY(!m_root->sceneHasNodesWithPosition());
    auto *a = qobject_cast<Node *>(
            m_root->createVirtualVisibleNode(QStringLiteral("V"), QStringLiteral("BLD"))
                    .value<QObject *>());
    auto *b = qobject_cast<Node *>(
            m_root->createVirtualVisibleNode(QStringLiteral("V"), QStringLiteral("BLD"))
                    .value<QObject *>());
    QVERIFY(a && b);
    // Both were made with the same name, so the name alone does not identify a virtual node.
    QVERIFY(a->guid() != b->guid());
    QCOMPARE(a->nodeType(), QStringLiteral("BLD"));
    QCOMPARE(SceneEntities::instance()->getNodes()->value(b->guid()), b);
    // Virtual nodes count as placed in the first question only; the second asks for real nodes and
    // stays false until one has a position.
    QVERIFY(m_root->sceneHasVirtualNodesWithPosition());
    QVERIFY(!m_root->sceneHasNodesWithPosition());

    Node *placed = placedNode(QStringLiteral("placed"));
    auto *unplaced = new Node(m_root, QStringLiteral("unplaced"));
    SceneEntities::instance()->getNodes()->insert(unplaced->guid(), unplaced);
    QVERIFY(m_root->sceneHasNodesWithPosition());

    // No node has a section: all are hidden; showing brings back only placed and virtual ones.
    m_root->hideNodesWithoutParentSection();
    for (Node *node : {a, b, placed, unplaced})
        QVERIFY(!node->isVisible());
    m_root->showAllNodes();
    QVERIFY(a->isVisible() && b->isVisible() && placed->isVisible());
    QVERIFY(!unplaced->isVisible());
}

// A virtual node made with a type reports it at once but keeps the manhole cylinder its
// construction built until its geometry is rebuilt; a change of type rebuilds it.
void TestSelection::virtualNodeKeepsItsFirstGeometryUntilRebuilt()
{
    Node *node = Node::createVirtual(m_root, true, QStringLiteral(" V7 "), QStringLiteral("BLD"));
    QCOMPARE(node->nodeType(), QStringLiteral("BLD"));
    QVERIFY(qobject_cast<Geometry::ManholeGeometry *>(node->geometry()));
    QSignalSpy types(node, &Node::nodeTypeChanged);
    QSignalSpy shapes(node, &Node::shapeChanged);
    // The type it already reports: no signal and no rebuild, so the cylinder stays even though the
    // node says BLD.
    node->setNodeType(QStringLiteral("BLD"));
    QCOMPARE(types.count(), 0);
    QVERIFY(qobject_cast<Geometry::ManholeGeometry *>(node->geometry()));
    node->createMesh(true);
    QVERIFY(qobject_cast<Geometry::BuildingGeometry *>(node->geometry()));
    node->setNodeType(QStringLiteral("CON"));
    QCOMPARE(types.count(), 1);
    QVERIFY(qobject_cast<Geometry::ConnectionGeometry *>(node->geometry()));
    // One from createMesh and one from the change to CON; the repeated BLD added none.
    QCOMPARE(shapes.count(), 2);

    // A depth within the fuzzy test of the current one changes nothing.
    node->setNodeType(QStringLiteral("MAN"));
    node->setDepth(2.0f);
    shapes.clear();
    // The step is one part in a million, yet the two floats do differ, so an exact comparison
    // would rebuild the shape here.
    node->setDepth(2.0f + 2e-6f);
    QCOMPARE(shapes.count(), 0);
    node->setDepth(2.1f);
    QCOMPARE(shapes.count(), 1);
    auto *cylinder = qobject_cast<Geometry::ManholeGeometry *>(node->geometry());
    QVERIFY(cylinder);
    QCOMPARE(cylinder->length(), 2.1f);

    // Shown again, it still tells so.
    QSignalSpy visibility(node, &Renderable::visibilityChanged);
    node->setVisible(true);
    QCOMPARE(visibility.count(), 1);
    QCOMPARE(visibility.at(0).at(0).toBool(), true);

    // A separator that the name does not hold gives the whole name, trimmed.
    QTRY_VERIFY(node->getLabel());
    NodeInformationToggle::setShortInfoLabelParameters(node, QStringLiteral("\n DN + 9"));
    QCOMPARE(node->getLabel()->text(), QStringLiteral("V7"));
    delete node;
}

void TestSelection::lowestManhole()
{
    LowestManholeTracker *tracker = LowestManholeTracker::instance();
    // Placed before they join the scene: a new node stands at the origin, 1 m deep.
    const auto placedOutside = [this](const QString &id, QVector3D at) {
        auto *node = new Node(nullptr, id);
        node->setPosition(at, 8);
        node->setParent(m_root);
        SceneEntities::instance()->getNodes()->insert(id, node);
        return node;
    };
    // Everything above 0 keeps the lowest point at 0.
    Node *high = placedOutside(QStringLiteral("high"), QVector3D(0, 3, 0));
    // Nodes of earlier cases went without a word: the tracker sees the scene anew here.
    high->setDepth(2);
    QCOMPARE(tracker->getCurrentLowestY(), 0.0f);
    QSignalSpy lowest(tracker, &LowestManholeTracker::lowestObjectChanged);
    high->setDepth(2.5f);
    QCOMPARE(lowest.count(), 0);

    Node *deep = placedOutside(QStringLiteral("deep"), QVector3D(0, 0.5f, 0));
    // 0.5 less 3 gives -2.5, the first bottom below 0 and so the first report.
    deep->setDepth(3);
    QCOMPARE(lowest.count(), 1);
    QCOMPARE(lowest.at(0).at(0).toFloat(), -2.5f);
    QCOMPARE(tracker->getCurrentLowestY(), -2.5f);
    // A change within the tracker's tolerance says nothing.
    deep->setDepth(3.00001f);
    QCOMPARE(lowest.count(), 1);
    // The depth of 3.00001 was stored although it was not reported: from height -1 the bottom
    // comes to -4.00001.
    deep->setPosition(QVector3D(0, -1, 0), 8);
    QCOMPARE(lowest.count(), 2);
    QCOMPARE(tracker->getCurrentLowestY(), -4.00001f);

    SceneEntities::instance()->getNodes()->remove(QStringLiteral("deep"));
    delete deep;
    // The deleted node does not report that it is gone. This change makes the tracker look again,
    // and with the remaining bottom at 1 it falls back to 0.
    high->setDepth(2.0f);
    QCOMPARE(tracker->getCurrentLowestY(), 0.0f);
}

// A depth that is no number gives no height: it neither hides the real lowest point nor
// becomes it, whichever reports first.
void TestSelection::lowestManholeBesideOneWithoutHeight()
{
    LowestManholeTracker *tracker = LowestManholeTracker::instance();
    QCOMPARE(tracker->getCurrentLowestY(), 0.0f);
    QSignalSpy lowest(tracker, &LowestManholeTracker::lowestObjectChanged);
    // Comparisons with NaN are false, so a plain running minimum that once took it up could not be
    // replaced by a real bottom any more. It therefore comes before the real ones.
    manholeJoiningTheScene(QStringLiteral("nan"), 1, std::numeric_limits<float>::quiet_NaN());
    Node *deep = manholeJoiningTheScene(QStringLiteral("deep"), 0, 3);
    QCOMPARE(tracker->getCurrentLowestY(), -3.0f);
    manholeJoiningTheScene(QStringLiteral("deeper"), -1, 3);
    QCOMPARE(tracker->getCurrentLowestY(), -4.0f);
    for (const QList<QVariant> &report : lowest)
        QVERIFY(std::isfinite(report.at(0).toFloat()));
    // Here the order is reversed: a node that had a height loses it, and the -4 of the deeper one
    // must stand.
    deep->setDepth(std::numeric_limits<float>::quiet_NaN());
    QCOMPARE(tracker->getCurrentLowestY(), -4.0f);
}

// Placed before it joins the scene, so that it reports once, when its depth is set.
Node *TestSelection::manholeJoiningTheScene(const QString &id, float top, float depth)
{
    auto *node = new Node(nullptr, id);
    node->setPosition(QVector3D(0, top, 0), 8);
    // Joining comes after the position, while the depth follows last. Set in another order, the
    // node would report in between and the exact signal counts in the cases below would not hold.
    node->setParent(m_root);
    SceneEntities::instance()->getNodes()->insert(id, node);
    node->setDepth(depth);
    return node;
}

void TestSelection::lowestPointAfterABurst_data()
{
    QTest::addColumn<bool>("deepestFirst");
    QTest::addColumn<float>("firstBottom");
    // How often the lowest point changes, not how many manholes are added: one report if the
    // deepest comes first, one for each of the 1,000 if each goes below the last.
    QTest::addColumn<int>("reports");
    QTest::addColumn<float>("lowest");
    // Bottoms 1 cm apart: 1,000 manholes from firstBottom down to firstBottom - 9.99.
    QTest::newRow("deepest first") << true << -1.0f << 1 << -10.99f;
    QTest::newRow("deepest last") << false << -1.0f << 1000 << -10.99f;
    // Bottoms run from 11 down to 1.01, so the floor of 0 is not crossed.
    QTest::newRow("all above ground") << true << 11.0f << 0 << 0.0f;
}

void TestSelection::lowestPointAfterABurst()
{
    QFETCH(bool, deepestFirst);
    QFETCH(float, firstBottom);
    QFETCH(int, reports);
    QFETCH(float, lowest);
    LowestManholeTracker *tracker = LowestManholeTracker::instance();
    // Start from a scene whose lowest point is 0.
    Node *ground = manholeJoiningTheScene(QStringLiteral("ground"), 2, 1);
    QCOMPARE(tracker->getCurrentLowestY(), 0.0f);
    QSignalSpy changed(tracker, &LowestManholeTracker::lowestObjectChanged);
    constexpr int count = 1000;
    for (int i = 0; i < count; ++i) {
        const int step = deepestFirst ? count - 1 - i : i;
        // The top is firstBottom + 1 and the depth 1 + 0.01 * step, so the bottom is firstBottom -
        // 0.01 * step: for -1 and step 999 that is -10.99.
        manholeJoiningTheScene(QStringLiteral("m%1").arg(i), firstBottom + 1, 1 + 0.01f * step);
    }
    QCOMPARE(changed.count(), reports);
    // One is added on both sides because qFuzzyCompare is of no use against 0, which the row above
    // ground expects.
    QVERIFY2(qFuzzyCompare(1 + tracker->getCurrentLowestY(), 1 + lowest),
             qPrintable(QString::number(tracker->getCurrentLowestY())));
    if (reports > 0)
        QCOMPARE(changed.last().at(0).toFloat(), tracker->getCurrentLowestY());
    // What the tracker holds is what a walk through the scene finds.
    QCOMPARE(tracker->getCurrentLowestY(), std::min(0.0f, tracker->getLowestManholeElevation()));
    // The bottom moves from 1 to 0.5, which is not the lowest in any row, so another report from a
    // higher node must leave the count alone.
    ground->setDepth(1.5f);
    QCOMPARE(changed.count(), reports);
}

void TestSelection::lowestPointWhenTheDeepestGoes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<float>("lowest");
    // Bottoms at -3 (the deepest), -2 and -1; then the deepest changes, another node reports.
    QTest::newRow("deleted") << "delete" << -2.0f;
    QTest::newRow("raised") << "raise" << -2.0f;
    QTest::newRow("raised, still the deepest") << "raise a little" << -2.5f;
    QTest::newRow("taken out of the scene") << "take out" << -2.0f;
    QTest::newRow("lowered") << "lower" << -4.0f;
}

void TestSelection::lowestPointWhenTheDeepestGoes()
{
    QFETCH(QString, change);
    QFETCH(float, lowest);
    LowestManholeTracker *tracker = LowestManholeTracker::instance();
    Node *deepest = manholeJoiningTheScene(QStringLiteral("deepest"), 0, 3);
    manholeJoiningTheScene(QStringLiteral("middle"), 0, 2);
    Node *shallow = manholeJoiningTheScene(QStringLiteral("shallow"), 0, 1);
    QCOMPARE(tracker->getCurrentLowestY(), -3.0f);
    // Created after the three manholes, so that their own reports do not count and the one change
    // expected at the end is that of the case.
    QSignalSpy changed(tracker, &LowestManholeTracker::lowestObjectChanged);
    if (change == QLatin1String("delete")) {
        SceneEntities::instance()->getNodes()->remove(QStringLiteral("deepest"));
        delete deepest;
        // Leaving says nothing until another node reports.
        QCOMPARE(changed.count(), 0);
        // The bottom goes to -1.1, which is not the lowest itself. It only makes the tracker look
        // again and find the middle one at -2.
        shallow->setDepth(1.1f);
    } else if (change == QLatin1String("raise")) {
        deepest->setDepth(1);
    } else if (change == QLatin1String("raise a little")) {
        deepest->setDepth(2.5f);
    } else if (change == QLatin1String("take out")) {
        // The cast chooses the overload for nodes; a bare nullptr would fit the one for plain
        // objects as well. Still in the table when the shallow one reports, the node must no
        // longer count, so the tracker goes by the scene and not by the table.
        deepest->setParent(static_cast<Qt3DCore::QNode *>(nullptr));
        shallow->setDepth(1.1f);
        SceneEntities::instance()->getNodes()->remove(QStringLiteral("deepest"));
        delete deepest;
    } else {
        // Lowered from height 0 to -1 at depth 3, so the bottom goes from -3 to -4.
        deepest->setPosition(QVector3D(0, -1, 0), 8);
    }
    QCOMPARE(tracker->getCurrentLowestY(), lowest);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toFloat(), lowest);
}

void TestSelection::paletteColouring_data()
{
    QTest::addColumn<QVariantMap>("palette");
    QTest::addColumn<QString>("column");
    // The colour of the section's inspections i1 and i2, of the lateral's li1, and of a pipe
    // whose inspection the project does not have; every pipe starts out #101010.
    QTest::addColumn<QStringList>("colours");
    // The colour each pipe is given at the start. Finding it again afterwards means the palette
    // left the pipe alone.
    const QString before = QStringLiteral("#101010");
    // i1 and i2 carry the key S1. The lateral has no entry of its own and takes the default, while
    // the pipe without an inspection keeps its colour even though there is a default.
    QTest::newRow("entry and default")
            << QVariantMap{{"S1", "#ff0000"}, {"DEFAULTPIPECOLOR", "#00ff00"}} << "OBJ_Key"
            << QStringList{"#ff0000", "#ff0000", "#00ff00", before};
    QTest::newRow("colour keyword and a QColor")
            << QVariantMap{{"S1", "orange"}, {"L1", QColor(Qt::blue)}} << "OBJ_Key"
            << QStringList{"#ffa500", "#ffa500", "#0000ff", before};
    QTest::newRow("no default keeps the colour of values without an entry")
            << QVariantMap{{"S1", "#ff0000"}} << "OBJ_Key"
            << QStringList{"#ff0000", "#ff0000", before, before};
    QTest::newRow("empty column: everything default")
            << QVariantMap{{"S1", "#ff0000"}, {"DEFAULTPIPECOLOR", "#0000ff"}} << ""
            << QStringList{"#0000ff", "#0000ff", "#0000ff", before};
    QTest::newRow("unknown column: everything default")
            << QVariantMap{{"DEFAULTPIPECOLOR", "#0000ff"}} << "OBJ_NoSuchColumn"
            << QStringList{"#0000ff", "#0000ff", "#0000ff", before};
    // An entry that is present but no colour does not fall back to the default: i1 and i2 keep
    // theirs, while the lateral, which has no entry, still gets the default.
    QTest::newRow("invalid name skipped, not black")
            << QVariantMap{{"S1", "no such colour"}, {"DEFAULTPIPECOLOR", "#0000ff"}} << "OBJ_Key"
            << QStringList{before, before, "#0000ff", before};
    QTest::newRow("invalid default skipped")
            << QVariantMap{{"S1", "#ff0000"}, {"DEFAULTPIPECOLOR", "#12345"}} << "OBJ_Key"
            << QStringList{"#ff0000", "#ff0000", before, before};
}

void TestSelection::paletteColouring()
{
    QFETCH(QVariantMap, palette);
    QFETCH(QString, column);
    QFETCH(QStringList, colours);
    QTemporaryDir dir;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(dir.path(), QStringLiteral("Palette"),
                                              Scene3dFixture::projectRows(QStringLiteral("PRO3D")),
                                              QString(), fixture));
    QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // Loads the project's tables first, because the colours are looked up through its inspections.
    Scene3dFixture::loadAll(project);

    // Three points give more than one piece, so the colour check also notices a pipe painted only
    // in part.
    const QVector<QVector3D> course{QVector3D(0, 0, 0), QVector3D(0, 0, 5), QVector3D(2, 0, 9)};
    QList<Section *> sections;
    for (const char *inspection : {"i1", "i2", "li1", "gone"}) {
        auto *section = fixtureSection(m_root, QString::fromLatin1(inspection));
        section->setPoints(course);
        QVERIFY(section->pipe() && section->pipe()->segmentCount() > 1);
        section->pipe()->setColor(QColor(0x10, 0x10, 0x10));
        SceneEntities::instance()->pipeEntities.addPipeEntity(section);
        sections << section;
    }

    // Without an active project nothing is coloured.
    Scene3dFixture::activate({});
    m_root->setSectionsColorWithPalette(palette, column);
    for (Section *section : sections)
        QCOMPARE(pipeColours(section), QSet<QString>{QStringLiteral("#101010")});

    Scene3dFixture::activate(project);
    m_root->setSectionsColorWithPalette(palette, column);
    for (int i = 0; i < sections.size(); ++i)
        QCOMPARE(pipeColours(sections.at(i)), QSet<QString>{colours.at(i)});

    // The sections take themselves out of the pipe entities when they are deleted, which the next
    // check confirms. They go while the project is still active, and it is deactivated before it
    // is unloaded.
    qDeleteAll(sections);
    QVERIFY(SceneEntities::instance()->pipeEntities.getPipeEntities().isEmpty());
    Scene3dFixture::activate({});
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
