/*
 * Tests how a domain object reads its row, keeps pending changes, loads child lists and finds its
 * ancestors, its project and the objects it refers to. Objects are made by makeObject against a
 * FakeDataProvider, which supplies rows and lists and counts the loads, and a RecordingProcessor,
 * which keeps the notifications. Both are shared by all tests, so counts are compared as
 * differences, recorded notifications are cleared before use, and test functions use ids of their
 * own. The state and the calls that change it from the database side are reached through
 * CDomainObjectPrivate.
 */
#include "domaintestsupport.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include <QMetaEnum>
#include <QtTest>

using namespace Tavrin::Database;
using namespace TestSupport;

class TestDomainObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enumerationNames();
    void listTypeMapping_data();
    void listTypeMapping();
    void readValue_data();
    void readValue();
    void pendingChangeShownBeforeStoredValue();
    void readOriginalValueLoadsWhateverTheState();
    void stateMachine();
    void readingRowKeepsPendingChanges();
    void invalidObjectRefusesChanges();
    void setDBValueReportsButDoesNotAdd();
    void notifyValuesChangedPassesNames();
    void childListsLoadOnce();
    void childListAccessors_data();
    void childListAccessors();
    void replacedListStaysReadable();
    void failedListLoadGivesNull();
    void findChildObjectById();
    void ancestorWalks_data();
    void ancestorWalks();
    void projectAndLocation();
    void resolveExternalObject_data();
    void resolveExternalObject();
    void isExternalKey_data();
    void isExternalKey();

private:
    // Keeps the objects by id and the lists by parent id and list type. What one test puts in is
    // still there for the next, unless it is removed.
    FakeDataProvider m_provider;
    // Collects notifications from the objects of all tests, so a test that looks at them has to
    // clear the list first.
    RecordingProcessor m_processor;
};

// Runs once before the first test, and so before any object is made.
void TestDomainObject::initTestCase()
{
    CTableDescriptors::initialize();
}

// Other tables in these tests use bare numbers for the types, so the names at both ends of the
// enumerations are pinned here. 28 keys mean the values run from 0 to 27, which makes 28 the first
// one out of range.
void TestDomainObject::enumerationNames()
{
    const QMetaEnum objectTypes = QMetaEnum::fromType<ObjectType>();
    QCOMPARE(objectTypes.keyCount(), 28);
    QCOMPARE(QByteArray(objectTypes.valueToKey(0)), QByteArray("ObjectTypeInvalid"));
    QCOMPARE(QByteArray(objectTypes.valueToKey(21)), QByteArray("ObjectTypeDocumentPhoto"));
    QCOMPARE(QByteArray(objectTypes.valueToKey(27)), QByteArray("ObjectTypeNodeEntry"));
    const QMetaEnum listTypes = QMetaEnum::fromType<ObjectListType>();
    QCOMPARE(listTypes.keyCount(), 25);
    QCOMPARE(QByteArray(listTypes.valueToKey(11)), QByteArray("ObjectListTypeEquipments"));
    QCOMPARE(QByteArray(listTypes.valueToKey(24)), QByteArray("ObjectListTypeNodeEntries"));
    QCOMPARE(QByteArray(QMetaEnum::fromType<ProjectType>().valueToKey(1)), QByteArray("Glenmar"));
}

// The "back" column is the object type that the list type leads to, which differs from the first
// column where a type has no list: 9 gives 0, and 0 gives the invalid type 0.
void TestDomainObject::listTypeMapping_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("back");
    QTest::newRow("job") << 2 << 1 << 2;
    QTest::newRow("node inspection") << 8 << 7 << 8;
    // Types without a list take no number among the list types, so the distance between the two
    // enumerations grows: 8 maps to 7, but after the gap at 9, 10 maps to 8, and after the gap at
    // 19, 20 maps to 17. A fixed subtraction would therefore be wrong.
    QTest::newRow("meta database") << 9 << 0 << 0;
    QTest::newRow("participant") << 10 << 8 << 10;
    QTest::newRow("measurement point") << 18 << 16 << 18;
    QTest::newRow("user version") << 19 << 0 << 0;
    QTest::newRow("job participant link") << 20 << 17 << 20;
    QTest::newRow("node entry") << 27 << 24 << 27;
    QTest::newRow("project") << 1 << 0 << 0;
    QTest::newRow("invalid") << 0 << 0 << 0;
    // Numbers outside the enumeration, above or below, must give the invalid type like 0 does.
    QTest::newRow("beyond") << 28 << 0 << 0;
    QTest::newRow("negative") << -1 << 0 << 0;
}

void TestDomainObject::listTypeMapping()
{
    QFETCH(int, objectType);
    QFETCH(int, listType);
    QFETCH(int, back);
    QCOMPARE(int(CDomainObject::listTypeFromObjectType(ObjectType(objectType))), listType);
    QCOMPARE(int(CDomainObject::objectTypeFromListType(ObjectListType(listType))), back);
}

void TestDomainObject::readValue_data()
{
    // state: 0 created with preloaded values, 1 loaded, 2 modified
    QTest::addColumn<int>("state");
    // The rows show when a read may fetch the row from the provider. A created object fetches it
    // for a column its preloaded values do not answer, a loaded one does not fetch again, and a
    // modified one does so for a column that has no pending change.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("loads");
    // Such a column gives null without a load, whatever the state.
    QTest::newRow("virtual, created") << 0 << "V_Anything" << QVariant() << false;
    QTest::newRow("virtual, loaded") << 1 << "V_Anything" << QVariant() << false;
    QTest::newRow("preloaded value") << 0 << "OBJ_Key" << QVariant("N1") << false;
    // That the column is null is only known once the row has been read, so this costs a load
    // although the answer is still null.
    QTest::newRow("null column, created") << 0 << "OBJ_Street" << QVariant() << true;
    QTest::newRow("missing column, created") << 0 << "OBJ_City" << QVariant("Town") << true;
    // The same column after the load: the null is now known and must not cause another one.
    QTest::newRow("null column, loaded") << 1 << "OBJ_Street" << QVariant() << false;
    QTest::newRow("stored column, loaded") << 1 << "OBJ_City" << QVariant("Town") << false;
    // The object was changed without having been loaded, so neither the pending changes nor the
    // preloaded values hold this column.
    QTest::newRow("empty column, modified") << 2 << "OBJ_City" << QVariant("Town") << true;
    QTest::newRow("pending column, modified") << 2 << "OBJ_Key" << QVariant("N2") << false;
}

void TestDomainObject::readValue()
{
    QFETCH(int, state);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    QFETCH(bool, loads);
    // OBJ_Street is a null of type string: the column is in the row but has no value, unlike a
    // column that is left out.
    const QHash<QString, QVariant> row{
            {"OBJ_Key", "N1"}, {"OBJ_Street", QVariant(QVariant::String)}, {"OBJ_City", "Town"}};
    // Made anew for each data row under the same id, so no state is carried over from the row
    // before.
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-read"), {}, row);
    node->setPreloadedValues({{"OBJ_Key", "N1"}});
    // Asking for all values loads the row; asking for one of them might be answered from the
    // preloaded ones.
    if (state == 1)
        node->values();
    if (state == 2)
        node->updateValue(QStringLiteral("OBJ_Key"), QStringLiteral("N2"));
    // A modified object does not count as loaded, and neither does one with preloaded values only.
    QCOMPARE(node->isLoaded(), state == 1);

    // Taken after the state is set up, so the load made by values() is not counted.
    const int before = m_provider.contentLoads;
    const QVariant value = node->readValue(column);
    QCOMPARE(m_provider.contentLoads - before, loads ? 1 : 0);
    // For an expected null only the nullness is compared, not the type the null may carry.
    QCOMPARE(value.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(value, expected);
}

void TestDomainObject::pendingChangeShownBeforeStoredValue()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-pending"), {},
                       {{"OBJ_Key", "N1"}, {"OBJ_City", "Town"}});
    // Loads the row first, so that N1 and Town are stored values beneath the changes that follow.
    node->values();
    node->updateValue(QStringLiteral("OBJ_Key"), QStringLiteral("N9"));
    QCOMPARE(node->readValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("N9"));
    QCOMPARE(node->readOriginalValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("N1"));
    QVERIFY(node->isModified());

    // Clearing a field is a change like any other: it must not show the stored value again.
    node->updateValue(QStringLiteral("OBJ_City"), QVariant());
    QVERIFY(node->readValue(QStringLiteral("OBJ_City")).isNull());
    // A cleared column and one never touched can both read as null; only the set of changes tells
    // them apart.
    QVERIFY(node->getChanges().containsValue(ObjectTypeNode, QStringLiteral("OBJ_City")));
    QCOMPARE(node->readOriginalValue(QStringLiteral("OBJ_City")).toString(),
             QStringLiteral("Town"));
}

// readOriginalValue passes over pending changes. For a stored null it loads the row again even
// though the object is loaded, where readValue would not.
void TestDomainObject::readOriginalValueLoadsWhateverTheState()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-original"), {},
                       {{"OBJ_Key", "N1"}, {"OBJ_Street", QVariant(QVariant::String)}});
    node->values();
    QVERIFY(node->isLoaded());
    const int before = m_provider.contentLoads;
    QVERIFY(node->readOriginalValue(QStringLiteral("OBJ_Street")).isNull());
    QCOMPARE(m_provider.contentLoads - before, 1);
    QCOMPARE(node->readOriginalValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("N1"));
    // Still one load in total: a column with a stored value is answered from the row already held.
    QCOMPARE(m_provider.contentLoads - before, 1);
}

// Walks one object through its states: created, loaded by reading, modified by a change, loaded
// again by saving, then invalid. The steps build on each other, so their order matters.
void TestDomainObject::stateMachine()
{
    const CDomainObjectPointer job = makeObject(m_provider, m_processor, ObjectTypeJob,
                                                QStringLiteral("j-state"), {}, {{"JOB_Key", "J1"}});
    // Belongs to the job, so it may be used only while the job is held.
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(job.data());
    QVERIFY(job->isValid());
    QCOMPARE(d->state(), int(CDomainObjectPrivate::StateCreated));

    job->setPreloadedValues({{"JOB_Key", "J1"}});
    // Preloaded values are no substitute for the row: the object stays in the created state until
    // values() fetches it.
    QCOMPARE(d->state(), int(CDomainObjectPrivate::StateCreated));
    QCOMPARE(job->values().value("JOB_Key").toString(), QStringLiteral("J1"));
    QCOMPARE(d->state(), int(CDomainObjectPrivate::StateLoaded));

    job->updateValue(QStringLiteral("JOB_Key"), QStringLiteral("J2"));
    QCOMPARE(d->state(), int(CDomainObjectPrivate::StateModified));
    job->updateValue(QStringLiteral("JOB_Description"), QStringLiteral("text"));
    // A further change to another column leaves the state as it is.
    QCOMPARE(d->state(), int(CDomainObjectPrivate::StateModified));

    d->notifySaved();
    QVERIFY(job->isLoaded());
    // Saving also empties the set of changes; otherwise the next save would write J2 again.
    QVERIFY(!job->getChanges().containsValue(ObjectTypeJob, QStringLiteral("JOB_Key")));

    d->notifyInvalid();
    QVERIFY(!job->isValid());
    // An invalid object gives no values, even those it held before.
    QVERIFY(job->values().isEmpty());
    // Neither new values nor a reload may bring a deleted object back, so both are tried and the
    // object must stay invalid and empty.
    d->setValues({{"JOB_Key", "J3"}}, false);
    QVERIFY(!job->isValid());
    job->reloadObject();
    QVERIFY(!job->isValid());
    QVERIFY(job->values().isEmpty());

    d->notifySaved(); // the only way out of the invalid state
    QVERIFY(job->isLoaded());
}

void TestDomainObject::readingRowKeepsPendingChanges()
{
    // A pending change must survive a lazy row read or a reload, or the save that checks
    // isModified would drop it.
    const CDomainObjectPointer job = makeObject(m_provider, m_processor, ObjectTypeJob,
                                                QStringLiteral("j-keep"), {}, {{"JOB_Key", "J1"}});
    // Changed before any load, so the read of JOB_Key on the next line has to fetch the row into
    // an object that is already modified.
    job->updateValue(QStringLiteral("JOB_Description"), QStringLiteral("new"));
    QCOMPARE(job->readValue(QStringLiteral("JOB_Key")).toString(), QStringLiteral("J1"));
    QVERIFY(job->isModified());
    job->reloadObject();
    QVERIFY(job->isModified());
    // The reload brought a fresh row, and the pending text still lies over it.
    QCOMPARE(job->readValue(QStringLiteral("JOB_Description")).toString(), QStringLiteral("new"));
}

// A change to a deleted object is logged and dropped: it brings back neither the object nor its
// values, and leaves nothing pending.
void TestDomainObject::invalidObjectRefusesChanges()
{
    const CDomainObjectPointer obs =
            makeObject(m_provider, m_processor, ObjectTypePipeObservation,
                       QStringLiteral("obs-gone"), {}, {{"OBS_OpCode", "BAB"}});
    CDomainObjectPrivate::privateObjectFromDomainObject(obs.data())->notifyInvalid();
    // Started after the object was made and invalidated, so the lines come from updateValue alone.
    LogCapture log;
    obs->updateValue(QStringLiteral("OBS_OpCode"), QStringLiteral("BAC"));
    const QStringList lines = log.lines();
    // One message of three lines. Only the first carries the prefix with level and class, so it is
    // checked in pieces, while the other two are compared whole.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("[Log][error  ]")));
    QVERIFY(lines.at(0).contains(QStringLiteral("[Tavrin::Database::CDomainObject]")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral("User tried to modify deleted object.")));
    // The type is logged as its number, not its name.
    QCOMPARE(lines.at(1), QStringLiteral("Type: 6"));
    QCOMPARE(lines.at(2), QStringLiteral("Id: obs-gone"));
    QVERIFY(!obs->isValid());
    QVERIFY(!obs->getChanges().containsValue(ObjectTypePipeObservation, "OBS_OpCode"));
    QVERIFY(obs->values().isEmpty());
}

// A value reported by the database replaces one the object holds, and the processor is told with
// the previous value and the source id. A column that is not in the row is reported as well, but
// the row does not grow by it.
void TestDomainObject::setDBValueReportsButDoesNotAdd()
{
    const CDomainObjectPointer node = makeObject(m_provider, m_processor, ObjectTypeNode,
                                                 QStringLiteral("n-db"), {}, {{"OBJ_Key", "N1"}});
    // The row has to be loaded before, as only a column it holds is replaced.
    node->values();
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());
    m_processor.valueChanges.clear();
    d->setDBValue(QStringLiteral("OBJ_Key"), QStringLiteral("N2"), QStringLiteral("N1"), 7);
    d->setDBValue(QStringLiteral("OBJ_Absent"), 5, QVariant(), -1);
    QCOMPARE(node->values().value("OBJ_Key").toString(), QStringLiteral("N2"));
    QVERIFY(!node->values().contains("OBJ_Absent"));
    // Two reports for one changed value: the report does not depend on whether the column was
    // there.
    QCOMPARE(m_processor.valueChanges.size(), 2);
    QCOMPARE(m_processor.valueChanges.at(0).key, QStringLiteral("OBJ_Key"));
    QCOMPARE(m_processor.valueChanges.at(0).previous.toString(), QStringLiteral("N1"));
    QCOMPARE(m_processor.valueChanges.at(0).sourceId, 7);
    QCOMPARE(m_processor.valueChanges.at(1).key, QStringLiteral("OBJ_Absent"));
    QCOMPARE(m_processor.valueChanges.at(1).sourceId, -1);
}

// Only the column names reach the processor, not the values. They are expected in the order given,
// OBJ_Key before OBJ_City, which is not alphabetical.
void TestDomainObject::notifyValuesChangedPassesNames()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-values"));
    m_processor.valuesChanges.clear();
    CDomainObjectPrivate::privateObjectFromDomainObject(node.data())
            ->notifyValuesChanged({{"OBJ_Key", "A"}, {"OBJ_City", "B"}}, node);
    QCOMPARE(m_processor.valuesChanges.size(), 1);
    QCOMPARE(m_processor.valuesChanges.first().first, QStringLiteral("n-values"));
    QCOMPARE(m_processor.valuesChanges.first().second,
             QList<QString>({QStringLiteral("OBJ_Key"), QStringLiteral("OBJ_City")}));
}

void TestDomainObject::childListsLoadOnce()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-lists"));
    // An entry with no elements is a load that succeeds and finds nothing. Without the entry the
    // load would fail and give null, as in failedListLoadGivesNull.
    m_provider.lists.insert({node->id(), int(ObjectListTypeNodeParts)}, {});
    const int before = m_provider.listLoads;
    const CDomainObjectListPointer parts = node->requestObjectList(ObjectListTypeNodeParts);
    QVERIFY(parts);
    QVERIFY(parts->isEmpty());
    node->requestObjectList(ObjectListTypeNodeParts);
    QCOMPARE(m_provider.listLoads - before, 1); // an empty list is not loaded again
    // A refresh loads the list even though one is held, which raises the count to 2.
    CDomainObjectPrivate::privateObjectFromDomainObject(node.data())
            ->refreshObjectList(ObjectListTypeNodeParts);
    QCOMPARE(m_provider.listLoads - before, 2);
}

// The list has two elements, so 0 and 1 are valid; -1 and 2 lie just outside and must give null.
void TestDomainObject::childListAccessors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 0 << "e1";
    QTest::newRow("last") << 1 << "e2";
    QTest::newRow("negative") << -1 << QString();
    QTest::newRow("at length") << 2 << QString();
}

void TestDomainObject::childListAccessors()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-acc"));
    // A parent is given as table type and id, not as a pointer.
    const CParentRef ref(DBTableTypeNode, node->id());
    const CDomainObjectPointer e1 =
            makeObject(m_provider, m_processor, ObjectTypeNodeEntry, QStringLiteral("e1"), ref);
    const CDomainObjectPointer e2 =
            makeObject(m_provider, m_processor, ObjectTypeNodeEntry, QStringLiteral("e2"), ref);
    // Has the same parent but is left out of the list, to show that the index comes from the list
    // and not from the parent.
    const CDomainObjectPointer stranger =
            makeObject(m_provider, m_processor, ObjectTypeNodeEntry, QStringLiteral("e3"), ref);
    m_provider.lists.insert({node->id(), int(ObjectListTypeNodeEntries)}, {e1, e2});
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());

    // Must come before object(), which loads the list: until then objectList gives null and
    // indexOfObject gives -1, even for an element the provider has.
    QVERIFY(!d->objectList(ObjectListTypeNodeEntries)); // no load without asking
    QCOMPARE(d->indexOfObject(ObjectListTypeNodeEntries, e1), -1);
    // Loads the list as a side effect; the count and the indexes below rely on it.
    const CDomainObjectPointer element = d->object(ObjectListTypeNodeEntries, index);
    QCOMPARE(element ? element->id() : QString(), expected);
    QCOMPARE(d->objectCount(ObjectListTypeNodeEntries), 2);
    QCOMPARE(d->indexOfObject(ObjectListTypeNodeEntries, e2), 1);
    QCOMPARE(d->indexOfObject(ObjectListTypeNodeEntries, stranger), -1);
    // Goes from the element through its parent reference to the list that holds it. The node was
    // made without a parent, so on the next line there is no such list.
    QCOMPARE(CDomainObject::associatedListFromParent(e2)->size(), 2);
    QVERIFY(!CDomainObject::associatedListFromParent(node));
    QVERIFY(!CDomainObject::associatedListFromParent(CDomainObjectPointer()));
}

void TestDomainObject::replacedListStaysReadable()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-replace"));
    const CDomainObjectPointer part =
            makeObject(m_provider, m_processor, ObjectTypeNodePart, QStringLiteral("p1"));
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());
    d->setObjectList(ObjectListTypeNodeParts, {part});
    // Holds on to the list across the replacement. setObjectList must put a new list in place and
    // leave the old one as it was, so that whoever is still reading it keeps its elements.
    const CDomainObjectListPointer before = node->requestObjectList(ObjectListTypeNodeParts);
    d->setObjectList(ObjectListTypeNodeParts, {});
    QCOMPARE(before->size(), 1);
    QCOMPARE(before->first(), part);
    QVERIFY(node->requestObjectList(ObjectListTypeNodeParts)->isEmpty());

    d->notifyInvalid();
    // An invalid object takes no new list: p1 is offered, and the list stays empty.
    d->setObjectList(ObjectListTypeNodeParts, {part});
    QVERIFY(node->requestObjectList(ObjectListTypeNodeParts)->isEmpty());
}

// The provider has no entry for this id, so the load fails. The caller sees null and not an empty
// list, while objectCount and object turn that into 0 and null and need no check before them.
void TestDomainObject::failedListLoadGivesNull()
{
    const CDomainObjectPointer node =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("n-nolist"));
    QVERIFY(!node->requestObjectList(ObjectListTypeNodeInspections));
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());
    QCOMPARE(d->objectCount(ObjectListTypeNodeInspections), 0);
    QVERIFY(!d->object(ObjectListTypeNodeInspections, 0));
}

void TestDomainObject::findChildObjectById()
{
    const CDomainObjectPointer project =
            makeObject(m_provider, m_processor, ObjectTypeProject, QStringLiteral("prj-find"));
    const CDomainObjectPointer a =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("node-a"));
    const CDomainObjectPointer b =
            makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("node-b"));
    // The nodes are made without a parent, so they can be found only through this list, which the
    // project loads for the search.
    m_provider.lists.insert({project->id(), int(ObjectListTypeNodes)}, {a, b});
    QCOMPARE(project->findChildObjectById(ObjectTypeNode, QStringLiteral("node-b")), b);
    QVERIFY(!project->findChildObjectById(ObjectTypeNode, QStringLiteral("node-c")));
    // node-a exists, but this type has no list type (9 maps to 0), so there is no list to search.
    QVERIFY(!project->findChildObjectById(ObjectTypeMetaDatabase, QStringLiteral("node-a")));
}

// Gives the structure, the inspection and the observation expected from a starting object, with an
// empty text where there is none. The walk begins at the object itself, so a node is its own
// structure and an inspection its own inspection.
void TestDomainObject::ancestorWalks_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("observation");
    QTest::newRow("node is its own structure") << "w-node"
                                               << "w-node"
                                               << ""
                                               << "";
    QTest::newRow("photo below a section") << "w-photo"
                                           << "w-section"
                                           << "w-inspection"
                                           << "w-observation";
    QTest::newRow("inspection") << "w-inspection"
                                << "w-section"
                                << "w-inspection"
                                << "";
    // The top of the chain: it is none of the three and has nothing above it.
    QTest::newRow("project") << "w-project"
                             << ""
                             << ""
                             << "";
}

void TestDomainObject::ancestorWalks()
{
    QFETCH(QString, start);
    QFETCH(QString, structure);
    QFETCH(QString, inspection);
    QFETCH(QString, observation);
    // Builds the chain from project over section, inspection and observation to photo, with a node
    // beside the section. From the photo the walk passes the observation first, then the
    // inspection, and ends at the section.
    const auto project =
            makeObject(m_provider, m_processor, ObjectTypeProject, QStringLiteral("w-project"));
    const auto node = makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("w-node"),
                                 {DBTableTypeProject, project->id()});
    const auto section =
            makeObject(m_provider, m_processor, ObjectTypeSection, QStringLiteral("w-section"),
                       {DBTableTypeProject, project->id()});
    const auto ins =
            makeObject(m_provider, m_processor, ObjectTypePipeInspection,
                       QStringLiteral("w-inspection"), {DBTableTypeSection, section->id()});
    const auto obs = makeObject(m_provider, m_processor, ObjectTypePipeObservation,
                                QStringLiteral("w-observation"), {DBTableTypeSecInsp, ins->id()});
    const auto photo = makeObject(m_provider, m_processor, ObjectTypePipeObservationPhoto,
                                  QStringLiteral("w-photo"), {DBTableTypeSecObs, obs->id()});
    // makeObject has entered the objects in the provider by id, so the starting object can be
    // picked by its name in the table.
    const CDomainObjectPointer object = m_provider.objects.value(start);
    // Turns a null result into an empty text, which compares equal to the table's "". The second
    // lambda does the same for shared pointers, as each walk exists in both forms and the two must
    // agree.
    auto idOf = [](CDomainObject *o) {
        return o ? o->id() : QString();
    };
    auto idOfShared = [](const CDomainObjectPointer &o) {
        return o ? o->id() : QString();
    };
    QCOMPARE(idOfShared(CDomainObject::structureObjectFromObject(object)), structure);
    QCOMPARE(idOf(CDomainObject::structureObjectFromObject(object.data())), structure);
    QCOMPARE(idOfShared(CDomainObject::inspectionObjectFromObject(object)), inspection);
    QCOMPARE(idOf(CDomainObject::inspectionObjectFromObject(object.data())), inspection);
    QCOMPARE(idOfShared(CDomainObject::observationObjectFromObject(object)), observation);
    QCOMPARE(idOf(CDomainObject::observationObjectFromObject(object.data())), observation);
    QVERIFY(!CDomainObject::structureObjectFromObject(CDomainObjectPointer()));
    // The cast chooses the raw-pointer form; a bare nullptr would fit a shared pointer as well.
    QVERIFY(!CDomainObject::structureObjectFromObject(static_cast<CDomainObject *>(nullptr)));
}

void TestDomainObject::projectAndLocation()
{
    // Not const, unlike the others, because it is reset below to let the project go.
    CDomainObjectPointer project =
            makeObject(m_provider, m_processor, ObjectTypeProject, QStringLiteral("l-project"));
    const auto location =
            makeObject(m_provider, m_processor, ObjectTypeLocation, QStringLiteral("l-loc"));
    const auto node = makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("l-node"),
                                 {DBTableTypeProject, project->id()},
                                 {{"OBJ_Location_REF", "l-loc"}, {"OBJ_Other_REF", ""}});
    // projectFromObject is asked for the project itself as well as for the node, so both get the
    // link.
    setProject(project, project);
    setProject(node, project);
    // The location is found by its id in the project's list of locations, not by a link of its
    // own.
    m_provider.lists.insert({project->id(), int(ObjectListTypeLocations)}, {location});

    QCOMPARE(CDomainObject::projectFromObject(node).data(),
             static_cast<CProjectObject *>(project.data()));
    QCOMPARE(CDomainObject::projectFromObject(project.data()),
             static_cast<CProjectObject *>(project.data()));
    QVERIFY(!CDomainObject::projectFromObject(CDomainObjectPointer()));
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());
    // Takes the id from the column, "l-loc", and finds it through the project. The other column
    // holds an empty text, which gives null.
    QCOMPARE(d->getLocation(QStringLiteral("OBJ_Location_REF")).data(),
             static_cast<CLocationObject *>(location.data()));
    QVERIFY(!d->getLocation(QStringLiteral("OBJ_Other_REF")));
    QCOMPARE(d->lookupObject(QStringLiteral("l-loc")), location);

    // Once the project is gone, nothing is reached through it.
    const QWeakPointer<CDomainObject> weakProject = project.toWeakRef();
    m_provider.objects.remove(project->id());
    m_provider.lists.clear();
    project.reset();
    QVERIFY(!weakProject.toStrongRef());
    // The node outlives its project, and its lookups must then give null.
    QVERIFY(!CDomainObject::projectFromObject(node));
    QVERIFY(!d->lookupObject(QStringLiteral("l-loc")));
    QVERIFY(!d->getLocation(QStringLiteral("OBJ_Location_REF")));
}

// The last column is the table in which the id is looked up, or -1 where no lookup may happen at
// all.
void TestDomainObject::resolveExternalObject_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("table");
    QTest::newRow("from node") << "OBJ_FromNode_REF"
                               << "x-node" << int(DBTableTypeNode);
    QTest::newRow("empty reference") << "OBJ_ToNode_REF"
                                     << "" << -1;
    // OBJ_Key holds "x-node", the id of an object that exists. It still resolves to nothing,
    // because the column's relation decides and not its value.
    QTest::newRow("no relation") << "OBJ_Key"
                                 << "" << -1;
}

void TestDomainObject::resolveExternalObject()
{
    QFETCH(QString, column);
    QFETCH(QString, expected);
    QFETCH(int, table);
    // The returned pointer is dropped; the provider keeps the node alive for the lookup.
    makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("x-node"));
    const auto section = makeObject(
            m_provider, m_processor, ObjectTypeSection, QStringLiteral("x-section"), {},
            {{"OBJ_FromNode_REF", "x-node"}, {"OBJ_ToNode_REF", ""}, {"OBJ_Key", "x-node"}});
    // Cleared after the objects are made, so only lookups by resolveExternalObject are seen.
    m_provider.lookedUpTables.clear();
    const CDomainObjectPointer resolved = section->resolveExternalObject(column);
    QCOMPARE(resolved ? resolved->id() : QString(), expected);
    // One lookup, in the table of the column's relation: the reader must not try one table after
    // another.
    if (table >= 0)
        QCOMPARE(m_provider.lookedUpTables, QList<DBTableType>({DBTableType(table)}));
    else
        QVERIFY(m_provider.lookedUpTables.isEmpty());
}

// The ending _REF or _FK marks a reference to another object, and upper case is required:
// "obj_fromnode_ref" is not one.
void TestDomainObject::isExternalKey_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("key");
    QTest::newRow("reference") << "OBJ_FromNode_REF" << true;
    QTest::newRow("foreign key") << "INS_Section_FK" << true;
    QTest::newRow("lower-case reference") << "obj_fromnode_ref" << false;
    QTest::newRow("lower-case foreign key") << "ins_section_fk" << false;
    QTest::newRow("plain") << "OBJ_Key" << false;
}

void TestDomainObject::isExternalKey()
{
    QFETCH(QString, column);
    QFETCH(bool, key);
    // Made without a row, and INS_Section_FK is asked of a node: the answer rests on the name of
    // the column, not on the object having it.
    const auto node = makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("k-node"));
    QCOMPARE(node->isExternalKey(column), key);
}

QTEST_GUILESS_MAIN(TestDomainObject)
#include "tst_domainobject.moc"
