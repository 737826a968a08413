#include "domaintestsupport.h"
#include "projectfixture.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/idbruntimedataprovider.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/objects/ccontactobject.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libprojectdb/objects/cequipmentobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cjobparticipantlinkobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/objects/cuserversionobject.h"
#include "libprojectdb/objects/documentphotoobject.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include <QtTest>

#include <typeindex>

using namespace Tavrin::Database;
using namespace TestSupport;

namespace {

// The public class of each object type.
const QHash<int, std::type_index> &publicClasses()
{
    // Built once, on the first call. std::type_index has no default constructor, so a reader of
    // this hash has to pass value() a fallback for a missing key.
    static const QHash<int, std::type_index> classes{
            {ObjectTypeProject, typeid(CProjectObject)},
            {ObjectTypeJob, typeid(CJobObject)},
            {ObjectTypeSection, typeid(CSectionObject)},
            {ObjectTypeLateral, typeid(CLateralObject)},
            {ObjectTypePipeInspection, typeid(CPipeInspectionObject)},
            {ObjectTypePipeObservation, typeid(CPipeObservationObject)},
            {ObjectTypeNode, typeid(CNodeObject)},
            {ObjectTypeNodeInspection, typeid(CNodeInspectionObject)},
            {ObjectTypeMetaDatabase, typeid(CMetaDatabaseObject)},
            {ObjectTypeParticipant, typeid(CParticipantObject)},
            {ObjectTypeContact, typeid(CContactObject)},
            {ObjectTypeOperator, typeid(COperatorObject)},
            {ObjectTypeEquipment, typeid(CEquipmentObject)},
            {ObjectTypePipeObservationPhoto, typeid(CPipeObservationPhotoObject)},
            {ObjectTypePipeObservationVideo, typeid(CPipeObservationVideoObject)},
            {ObjectTypeLocation, typeid(CLocationObject)},
            {ObjectTypeInclinationMeasurement, typeid(CInclinationMeasurementObject)},
            {ObjectTypePipeMeasurementPoint, typeid(CPipeMeasurementPointObject)},
            {ObjectTypeUserVersion, typeid(CUserVersionObject)},
            {ObjectTypeJobParticipantLink, typeid(CJobParticipantLinkObject)},
            {ObjectTypeDocumentPhoto, typeid(DocumentPhotoObject)},
            {ObjectTypeDocumentVideo, typeid(CDocumentVideoObject)},
            {ObjectTypeNodeObservation, typeid(CNodeObservationObject)},
            {ObjectTypeNodeObservationPhoto, typeid(CNodeObservationPhotoObject)},
            {ObjectTypeNodeObservationVideo, typeid(CNodeObservationVideoObject)},
            {ObjectTypeNodePart, typeid(CNodePartObject)},
            {ObjectTypeNodeEntry, typeid(CNodeEntryObject)},
    };
    return classes;
}

// Stands for an object whose project is no longer loaded.
class NoRuntimeData : public IDBRuntimeDataProvider
{
public:
    // Gives a null pointer whatever object is asked about, so a provider built on this class has
    // no runtime data to take a connection from.
    QSharedPointer<CDBProjectRuntimeData> runtimeDataFromObject(
            const CDomainObject &) const override
    {
        return {};
    }
};

// Keeps the list changes it is told of, as owner id, list type and change type.
class ListChanges : public CDummyNotificationProcessor
{
public:
    void notify(const CDomainNotification &notification) override
    {
        // The pointer form of dynamic_cast gives null for other kinds of notification, so those
        // are dropped without a trace and an empty list means only that no list change came. A
        // change without an owner is still kept, with an empty id before the first colon.
        if (const auto *list = dynamic_cast<const CObjectListChangedNotification *>(&notification))
            seen.append(QStringLiteral("%1:%2:%3")
                                .arg(list->object() ? list->object()->id() : QString())
                                .arg(int(list->listType()))
                                .arg(int(list->changeType())));
    }
    // In order of arrival and never cleared; a test that needs a clean start makes its own
    // instance.
    QStringList seen;
};

} // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data supplies the rows for the test of the same name,
// which then runs once per row.
class TestObjectFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachTypeGetsItsClass_data();
    void eachTypeGetsItsClass();
    void typesOutsideTheTableGiveNothing_data();
    void typesOutsideTheTableGiveNothing();
    void aProjectIsItsOwnProject();
    void castObjectChecksTheType();
    void lookupsFromTheDatabase();
    void listOfAnUnregisteredParentIsNotLoaded();
    void withoutRuntimeDataNothingLoads();

private:
    // Removed with its contents when the test object is destroyed, which is after
    // cleanupTestCase() has run.
    QTemporaryDir m_dir;
    // Set by createFixtureProject(); the tests take the project and meta database connection names
    // from it.
    FixtureProject m_project;
};

void TestObjectFactory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Comes before the fixture is created and is paired with finalize() in cleanupTestCase().
    CDatabaseLibrary::initialize();
    // The tests create their project object with this same id. The rows below carry it as their
    // project key, which is how the parent of a section leads back to that object.
    const QString project = QStringLiteral("prj-F");
    // Sections and laterals share the SECTION table and differ in OBJ_Type: s1 and s2 are
    // sections, l1 is a lateral. The only inspection, i2, belongs to s2, so s2 is the section to
    // use where a list must not be empty. The single arg() call fills all three %1 places.
    QVERIFY(createFixtureProject(
            m_dir.path(), QStringLiteral("F"),
            QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                           "('j1','Job 1','TVI',1);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1','%1','SEC','S1',1),"
                           "('s2','%1','SEC','S2',2),('l1','%1','LAT','L1',3);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                           "INS_SortOrder) VALUES ('i2','s2','SEC','I2',1);")
                    .arg(project),
            QString(), m_project));
}

void TestObjectFactory::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestObjectFactory::eachTypeGetsItsClass_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("keepsParent");
    // Jobs and the records of the meta database hang under nothing; the project has no project.
    const QList<int> withoutParent{
            ObjectTypeProject,  ObjectTypeJob,       ObjectTypeMetaDatabase, ObjectTypeParticipant,
            ObjectTypeOperator, ObjectTypeEquipment, ObjectTypeLocation,     ObjectTypeUserVersion};
    const QMetaEnum names = QMetaEnum::fromType<ObjectType>();
    // Walks the enum by number, so the values from the first type to the last have to be
    // contiguous and named: valueToKey() returns null for a value without a key, and that is no
    // usable row name. A new type added after ObjectTypeNodeEntry is not covered until this bound
    // is moved.
    for (int type = ObjectTypeProject; type <= ObjectTypeNodeEntry; ++type)
        QTest::newRow(names.valueToKey(type)) << type << !withoutParent.contains(type);
}

void TestObjectFactory::eachTypeGetsItsClass()
{
    QFETCH(int, type);
    QFETCH(bool, keepsParent);
    // Declared before the objects that are created with them, the provider and the notification
    // processor are destroyed after those objects.
    FakeDataProvider provider;
    CDummyNotificationProcessor notifications;
    const QSharedPointer<CProjectObject> project =
            CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("p"), CParentRef(),
                                               provider, notifications, {})
                    .staticCast<CProjectObject>();
    // The same reference goes to all types, whether or not its table could be their parent. A kept
    // parent therefore shows up as exactly this id and table type, and a dropped one as an empty
    // id and -1.
    const CParentRef parent(DBTableTypeSecObs, QStringLiteral("parent-id"));
    const CDomainObjectPointer object = CDomainObjectFactory::createObject(
            ObjectType(type), QStringLiteral("x"), parent, provider, notifications, project);
    QVERIFY(object);
    // typeid on the dereferenced pointer gives the dynamic type, so a base class or a further
    // derived class does not pass. A type missing from publicClasses() falls back to typeid(void),
    // which no object can have, and the row fails instead of being skipped.
    QCOMPARE(std::type_index(typeid(*object)), publicClasses().value(type, typeid(void)));
    QCOMPARE(int(object->objectType()), type);
    QCOMPARE(object->id(), QStringLiteral("x"));
    QVERIFY(object->isValid());
    // Creation alone reads nothing: the object has its id and is valid, but its contents are still
    // to be loaded.
    QVERIFY(!object->isLoaded());
    // The parent reference is read from the private object, which must also point back to the
    // public object it belongs to.
    const CDomainObjectPrivate *d =
            CDomainObjectPrivate::privateObjectFromDomainObject(object.data());
    QCOMPARE(d->domainObject(), object.data());
    QCOMPARE(d->parentRef().id(), keepsParent ? parent.id() : QString());
    QCOMPARE(int(d->parentRef().tableType()), keepsParent ? int(parent.tableType()) : -1);
    // In the project row the object must name itself, although another project was passed in. In
    // the other rows it must name the one passed in.
    const CProjectObject *expectedProject = type == ObjectTypeProject
                                                    ? static_cast<CProjectObject *>(object.data())
                                                    : project.data();
    QCOMPARE(CDomainObject::projectFromObject(object.data()), expectedProject);
}

void TestObjectFactory::typesOutsideTheTableGiveNothing_data()
{
    QTest::addColumn<int>("type");
    // These numbers are cast to ObjectType unchecked, so the factory has to test both ends of its
    // range. The hash above has 27 entries and 28 is the first number after them; adding a type
    // means raising this row as well. The negative row catches a check that looks only at the
    // upper end.
    QTest::newRow("invalid") << 0;
    QTest::newRow("past the last") << 28;
    QTest::newRow("negative") << -1;
}

void TestObjectFactory::typesOutsideTheTableGiveNothing()
{
    QFETCH(int, type);
    FakeDataProvider provider;
    CDummyNotificationProcessor notifications;
    QVERIFY(!CDomainObjectFactory::createObject(ObjectType(type), QStringLiteral("x"), CParentRef(),
                                                provider, notifications, {}));
}

// The project argument is not the project's project: it refers to itself, weakly.
void TestObjectFactory::aProjectIsItsOwnProject()
{
    FakeDataProvider provider;
    CDummyNotificationProcessor notifications;
    const QSharedPointer<CProjectObject> other =
            CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("other"),
                                               CParentRef(), provider, notifications, {})
                    .staticCast<CProjectObject>();
    CDomainObjectPointer project = CDomainObjectFactory::createObject(
            ObjectTypeProject, QStringLiteral("p"), CParentRef(), provider, notifications, other);
    // The shared pointer returned here is a temporary that is gone at the end of the statement, so
    // it cannot hold up the release tested below.
    QCOMPARE(CDomainObject::projectFromObject(project).data(),
             static_cast<CProjectObject *>(project.data()));
    const QWeakPointer<CDomainObject> weak = project.toWeakRef();
    // This drops the only strong reference the test holds. If the project held itself strongly,
    // the weak pointer could still be promoted afterwards.
    project.reset();
    QVERIFY(!weak.toStrongRef()); // no cycle keeps it alive
}

void TestObjectFactory::castObjectChecksTheType()
{
    FakeDataProvider provider;
    CDummyNotificationProcessor notifications;
    CDomainObjectPointer lateral = CDomainObjectFactory::createObject(
            ObjectTypeLateral, QStringLiteral("l"), CParentRef(), provider, notifications, {});
    // A type that does not match gives null rather than a wrongly typed pointer, and a null object
    // gives null even when the type asked for would fit.
    QVERIFY(!CastObject<CSectionObject>(lateral, ObjectTypeSection));
    QVERIFY(!CastObject<CLateralObject>(CDomainObjectPointer(), ObjectTypeLateral));
    const QSharedPointer<CLateralObject> typed =
            CastObject<CLateralObject>(lateral, ObjectTypeLateral);
    // Compared as base class pointers, so that both sides are the same type and must be the same
    // address.
    QCOMPARE(static_cast<CDomainObject *>(typed.data()), lateral.data());
    // One reference count: the typed pointer keeps the object alive on its own.
    const QWeakPointer<CDomainObject> weak = lateral.toWeakRef();
    lateral.reset();
    QVERIFY(weak.toStrongRef());
}

void TestObjectFactory::lookupsFromTheDatabase()
{
    // QVERIFY and QCOMPARE return from the function they stand in, which here is the lambda. A
    // failed check ends the lambda only, and the statement after runOnThread() is still reached.
    runOnThread([&] {
        CSingleDBRuntimeDataProvider runtime;
        runtime.runtimeData().setConnectionName(m_project.database);
        runtime.runtimeData().setMetaDBConnectionName(m_project.meta);
        CDummyNotificationProcessor notifications;
        CDomainDataProvider provider(runtime, notifications);
        const QSharedPointer<CProjectObject> project =
                CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("prj-F"),
                                                   CParentRef(), provider, notifications, {})
                        .staticCast<CProjectObject>();
        // The project was made by the factory, not found by a lookup, so it is handed to the
        // runtime data here. The last check in the lambda expects this very object as the parent
        // of s2.
        runtime.runtimeData().setProject(project);

        // A lateral is not found by asking for a section of its id, nor the other way round.
        QVERIFY(!provider.lookupObject(ObjectTypeSection, QStringLiteral("l1"), *project));
        QVERIFY(!provider.lookupObject(ObjectTypeLateral, QStringLiteral("s1"), *project));
        // Asking by table instead of object type leaves the kind open, as the table holds both.
        // The row's OBJ_Type decides, and SEC makes it a section.
        const CDomainObjectPointer section =
                provider.lookupObject(DBTableTypeSection, QStringLiteral("s1"), *project);
        QVERIFY(section);
        QCOMPARE(section->objectType(), ObjectTypeSection);
        QCOMPARE(section->readValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("S1"));

        // With the row gone from the file, the object that the first lookup loaded still answers:
        // the second lookup does not read the database.
        runSqlite3(m_project.database, QStringLiteral("DELETE FROM SECTION WHERE OBJ_PK = 's1';"));
        QVERIFY(provider.lookupObject(DBTableTypeSection, QStringLiteral("s1"), *project)
                == section);
        QVERIFY(provider.lookupObject(ObjectTypeSection, QStringLiteral("s1"), *project)
                == section);
        QVERIFY(provider.lookupObject(QStringLiteral("s1"), *project) == section);
        // The row for s2 is in the database, so null here shows that nothing was read. This has to
        // stay ahead of the parent lookup below, which loads s2 and would make the id known.
        QVERIFY(!provider.lookupObject(QStringLiteral("s2"), *project)); // by id: never loads

        const CDomainObjectPointer job =
                provider.lookupObject(ObjectTypeJob, QStringLiteral("j1"), *project);
        QVERIFY(job);
        // A job has no parent reference, so there is nothing to look up and the result is null.
        QVERIFY(!provider.getParentObject(*job));
        const CDomainObjectPointer inspection =
                provider.lookupObject(ObjectTypePipeInspection, QStringLiteral("i2"), *project);
        QVERIFY(inspection);
        // Follows INS_Section_FK of i2 to s2, which no earlier step has loaded. Asking again must
        // return the same object, not a second one for the same row.
        const CDomainObjectPointer parent = provider.getParentObject(*inspection);
        QVERIFY(parent);
        QCOMPARE(parent->id(), QStringLiteral("s2"));
        QVERIFY(provider.getParentObject(*inspection) == parent);
        QVERIFY(provider.getParentObject(*parent) == project);
    });
    // Restores the row deleted inside the lambda, with the values from initTestCase(), so that the
    // tests after this one find the fixture as it was set up.
    runSqlite3(m_project.database,
               QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                              "OBJ_SortOrder) VALUES ('s1','prj-F','SEC','S1',1);"));
}

void TestObjectFactory::listOfAnUnregisteredParentIsNotLoaded()
{
    runOnThread([&] {
        CSingleDBRuntimeDataProvider runtime;
        runtime.runtimeData().setConnectionName(m_project.database);
        runtime.runtimeData().setMetaDBConnectionName(m_project.meta);
        ListChanges notifications;
        CDomainDataProvider provider(runtime, notifications);
        const QSharedPointer<CProjectObject> project =
                CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("prj-F"),
                                                   CParentRef(), provider, notifications, {})
                        .staticCast<CProjectObject>();
        runtime.runtimeData().setProject(project);

        // A second object for the row, known to no identity map.
        const CDomainObjectPointer stray = CDomainObjectFactory::createObject(
                ObjectTypeSection, QStringLiteral("s2"),
                CParentRef(DBTableTypeProject, project->id()), provider, notifications, project);
        QVERIFY(!provider.loadObjectList(ObjectListTypePipeInspections, *stray));
        QVERIFY(!stray->hasObjectList(ObjectListTypePipeInspections));

        // The lookup does not pick up the stray but makes an object of its own, so two objects now
        // stand for s2 and only this one may receive lists.
        const CDomainObjectPointer section =
                provider.lookupObject(ObjectTypeSection, QStringLiteral("s2"), *project);
        QVERIFY(section && section != stray);
        // Neither the refused load nor the lookup has reported a list change, so whatever is
        // recorded next comes from the load below.
        QVERIFY(notifications.seen.isEmpty());
        QVERIFY(provider.loadObjectList(ObjectListTypePipeInspections, *section));
        // The list's reset is told before the load returns.
        QCOMPARE(notifications.seen, QStringList{QStringLiteral("s2:4:1")});
        const CDomainObjectListPointer inspections =
                section->requestObjectList(ObjectListTypePipeInspections);
        QVERIFY(inspections);
        QCOMPARE(inspections->size(), 1);
        QCOMPARE(inspections->first()->id(), QStringLiteral("i2"));
        // Loading the list for the registered object leaves the other object for the same row
        // untouched.
        QVERIFY(!stray->hasObjectList(ObjectListTypePipeInspections));

        // The project itself is its runtime data's own, registered or not in a map.
        QVERIFY(provider.loadObjectList(ObjectListTypeLaterals, *project));
        // Of the three SECTION rows only l1 is a lateral, so the list has one entry and the two
        // sections are left out.
        QCOMPARE(project->requestObjectList(ObjectListTypeLaterals)->size(), 1);
    });
}

void TestObjectFactory::withoutRuntimeDataNothingLoads()
{
    runOnThread([&] {
        NoRuntimeData runtime;
        CDummyNotificationProcessor notifications;
        CDomainDataProvider provider(runtime, notifications);
        const CDomainObjectPointer project =
                CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("prj-F"),
                                                   CParentRef(), provider, notifications, {});
        // The id and the parent match rows in the fixture, so the failures below come from the
        // absent runtime data and not from a wrong key.
        const CDomainObjectPointer section = CDomainObjectFactory::createObject(
                ObjectTypeSection, QStringLiteral("s2"),
                CParentRef(DBTableTypeProject, project->id()), provider, notifications,
                project.staticCast<CProjectObject>());
        // Each call has to report failure in its own way: false from the loads, an invalid
        // QVariant from readValue(), and null from the list request, the parent and the lookups.
        QVERIFY(!provider.loadObjectContents(*section));
        QVERIFY(!section->isLoaded());
        QVERIFY(!section->readValue(QStringLiteral("OBJ_Key")).isValid());
        QVERIFY(!provider.loadObjectList(ObjectListTypePipeInspections, *section));
        QVERIFY(!section->requestObjectList(ObjectListTypePipeInspections));
        // The section does carry a reference to its project, but turning that reference into an
        // object needs the runtime data too.
        QVERIFY(!provider.getParentObject(*section));
        QVERIFY(!provider.lookupObject(ObjectTypeSection, QStringLiteral("s2"), *project));
        QVERIFY(!provider.lookupObject(QStringLiteral("s2"), *project));
    });
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestObjectFactory)
#include "tst_objectfactory.moc"
