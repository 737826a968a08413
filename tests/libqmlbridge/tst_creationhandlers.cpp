/*
 * Calls the photo and video creation handlers the way QML does, with object handles from two
 * loaded fixture projects, and checks three things: the metadata text for 3D photos, the refusal
 * of unsuitable handles and the error codes that come out. The set-up writes address, operator and
 * photo rows into the databases before loading them, since the handlers read the loaded objects.
 * Both projects are shared by all tests, so a test that changes an object puts the old values
 * back. Errors are emitted within the call, so the signal spies are read without waiting.
 */
#include "libapplogic/cphotocreationhandler.h"
#include "libapplogic/cvideocreationhandler.h"
#include "libprojectdb/objectcommandfixture.h"
#include "libqmlbridge/cmvphotocreationhandler.h"
#include "libqmlbridge/cmvvideocreationhandler.h"
#include "libqmlbridge/cqmldomainobject.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CPhotoCreationHandler;
using Tavrin::AppLogic::CVideoCreationHandler;
using Tavrin::Base::CErrorCode;
using Tavrin::QmlWrapper::CMVPhotoCreationHandler;
using Tavrin::QmlWrapper::CMVVideoCreationHandler;
using Tavrin::QmlWrapper::CQmlDomainObject;

// The photo and video creation handlers as QML calls them, over two loaded fixture projects:
// one without 3D photos, one whose last 3D photo carries keys of its own. No media source is
// ever given: every call here ends before a capture would start.
class TestCreationHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keysHandledAutomatically_data();
    void keysHandledAutomatically();
    void metaDataOf3DPhotos_data();
    void metaDataOf3DPhotos();
    void lineBreaksInAddressStayInTheirLine();
    void handlesOfAnotherType_data();
    void handlesOfAnotherType();
    void errorCodes();

private:
    // Wraps a fixture's object for the handlers. The project is taken from the fixture directly
    // and its id is ignored, so callers pass an empty one; other objects are looked up by type and
    // id.
    CQmlDomainObject handle(const TestSupport::ObjectCommandFixture &fixture, int type,
                            const QString &id) const;
    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_plain;
    TestSupport::ObjectCommandFixture m_with3D;
};

namespace {

// The section's address and the inspection's operator, in both projects.
const char *const creationFixtureRows =
        "UPDATE SECTION SET OBJ_Street = 'Main Road', OBJ_City = 'Lakeside' WHERE OBJ_PK = 's1';"
        "UPDATE SECINSP SET INS_Operator_REF = 'op1' WHERE INS_PK = 'i1';";

// The inspection stores only the reference 'op1'; the name "OP1" stands in the meta database, in
// the row added here. Without it the expected "Operator=OP1" could not be found.
bool addCreationFixtureOperator(const TestSupport::FixtureProject &project)
{
    bool ok = false;
    runSqlite3(project.meta,
               "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES ('op1','OPE','OP1');", &ok);
    return ok;
}

// Empty parts are kept, so a line break at the end of the text shows up as an extra empty line and
// fails the comparison.
QStringList metaDataLines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

void TestCreationHandlers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The library is initialized before any project is created or loaded, and finalized only after
    // both are unloaded.
    CDatabaseLibrary::initialize();
    QVERIFY(m_plain.create(m_dir.path(), QStringLiteral("Plain"),
                           QString::fromLatin1(creationFixtureRows)));
    // Two 3D photos: only the last one's keys go on.
    const QString tableDir = CTableDescriptors::tableDirKeyFromTableType(DBTableTypeProject);
    // The photo with sort order 3 is the last one. Its text has the four fixed keys with values
    // unlike those of the inspection, and two more, HouseNr and PlotNr, which are the only ones to
    // be carried on. PlanNr stands in the earlier photo alone and must not appear. The argument
    // fills both places of the table key and touches only this literal, not the rows joined in
    // front.
    QVERIFY(m_with3D.create(
            m_dir.path(), QStringLiteral("With3D"),
            QString::fromLatin1(creationFixtureRows)
                    + QStringLiteral("INSERT INTO DOCU (DOC_PK, DOC_Record_REF, DOC_TableDir_REF, "
                                     "DOC_Type, DOC_FileName, DOC_FilePath, DOC_MetaData, "
                                     "DOC_SortOrder) VALUES "
                                     "('d3a','prj-With3D','%1','PIC','a.png','Picture/Project/',"
                                     "'Street=Old Lane\nPlanNr=first\n',2),"
                                     "('d3b','prj-With3D','%1','PIC','b.png','Picture/Project/',"
                                     "'Street=Hafen 1\nCity=Lindau\nScale=1:100\nOperator=Alice\n"
                                     "HouseNr=12\nPlotNr=7/3\n',3);")
                              .arg(tableDir)));
    // The operator rows have to be in the meta databases before the projects are loaded.
    QVERIFY(addCreationFixtureOperator(m_plain.project));
    QVERIFY(addCreationFixtureOperator(m_with3D.project));
    QVERIFY(m_plain.load());
    QVERIFY(m_with3D.load());
    // Confirms what the tests rely on: no earlier 3D photo in one project, two in the other.
    QCOMPARE(m_plain.projectObject->photos3D().size(), 0);
    QCOMPARE(m_with3D.projectObject->photos3D().size(), 2);
}

// The projects go before the library they were loaded with.
void TestCreationHandlers::cleanupTestCase()
{
    m_plain.unload();
    m_with3D.unload();
    CDatabaseLibrary::finalize();
}

CQmlDomainObject TestCreationHandlers::handle(const TestSupport::ObjectCommandFixture &fixture,
                                              int type, const QString &id) const
{
    if (type == ObjectTypeProject)
        return CQmlDomainObject(fixture.projectObject);
    return CQmlDomainObject(fixture.object(ObjectType(type), id));
}

// Only the four exact names Street, City, Scale and Operator give false. The comparison is
// case-sensitive, so "street" is a key like any other, and so is the empty one.
void TestCreationHandlers::keysHandledAutomatically_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("Street") << "Street" << false;
    QTest::newRow("City") << "City" << false;
    QTest::newRow("Scale") << "Scale" << false;
    QTest::newRow("Operator") << "Operator" << false;
    QTest::newRow("street in another case") << "street" << true;
    QTest::newRow("HouseNr") << "HouseNr" << true;
    QTest::newRow("empty key") << "" << true;
}

void TestCreationHandlers::keysHandledAutomatically()
{
    QFETCH(QString, key);
    QFETCH(bool, automatic);
    CMVPhotoCreationHandler handler;
    QCOMPARE(handler.isMetaDataKeyHandledAutomatically(key), automatic);
}

void TestCreationHandlers::metaDataOf3DPhotos_data()
{
    QTest::addColumn<bool>("with3D");
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("expected");
    const QStringList address{"Street=Main Road", "City=Lakeside"};
    // The scale is cut at its first decimal point, not rounded: "250.75" becomes "1:250".
    QTest::newRow("decimal scale")
            << false << "i1"
            << "250.75" << address + QStringList{"Scale=1:250", "Operator=OP1"};
    QTest::newRow("whole scale") << false << "i1"
                                 << "250" << address + QStringList{"Scale=1:250", "Operator=OP1"};
    // Nothing stands before the point here, so the text is kept whole instead of being cut to an
    // empty scale.
    QTest::newRow("starts with the point")
            << false << "i1"
            << ".5" << address + QStringList{"Scale=1:.5", "Operator=OP1"};
    // The first of several points decides, so "1.2.3" leaves "1".
    QTest::newRow("two points") << false << "i1"
                                << "1.2.3" << address + QStringList{"Scale=1:1", "Operator=OP1"};
    // Neither an operator nor an address: the values stay empty.
    QTest::newRow("inspection without operator")
            << false << "i3"
            << "500" << QStringList{"Street=", "City=", "Scale=1:500", "Operator="};
    // Without an inspection there is no address or operator to take, and those lines are left out
    // altogether instead of being written with empty values.
    QTest::newRow("no inspection") << false << ""
                                   << "250.75" << QStringList{"Scale=1:250"};
    // The last 3D photo's own keys follow, never its street, city, scale or operator, nor the
    // empty line its stored text ends with.
    QTest::newRow("after earlier 3D photos")
            << true << "i1"
            << "250.75"
            << address + QStringList{"Scale=1:250", "Operator=OP1", "HouseNr=12", "PlotNr=7/3"};
    // The scale alone: keys are carried only beside an inspection's address.
    QTest::newRow("after earlier 3D photos, no inspection") << true << ""
                                                            << "100" << QStringList{"Scale=1:100"};
}

void TestCreationHandlers::metaDataOf3DPhotos()
{
    QFETCH(bool, with3D);
    QFETCH(QString, inspection);
    QFETCH(QString, scale);
    QFETCH(QStringList, expected);
    const TestSupport::ObjectCommandFixture &fixture = with3D ? m_with3D : m_plain;
    // An empty id stands for no inspection and gives an invalid handle.
    const CQmlDomainObject inspectionHandle =
            inspection.isEmpty() ? CQmlDomainObject()
                                 : handle(fixture, ObjectTypePipeInspection, inspection);
    // Catches an id that the fixture does not have; it would otherwise run as the case without an
    // inspection.
    QCOMPARE(inspectionHandle.isValid(), !inspection.isEmpty());
    CMVPhotoCreationHandler handler;
    QStringList text = metaDataLines(handler.metaDataFor3D(
            handle(fixture, ObjectTypeProject, QString()), inspectionHandle, scale));
    // The carried keys come in the map's order, which is none.
    const int fixed = inspection.isEmpty() ? 1 : 4;
    QCOMPARE(text.mid(0, fixed), expected.mid(0, fixed));
    // Whatever follows the fixed lines is sorted on both sides before it is compared. For the row
    // after earlier photos these are HouseNr and PlotNr; in the other rows both lists are empty,
    // so an unexpected extra line fails.
    QStringList carried = text.mid(fixed);
    QStringList expectedCarried = expected.mid(fixed);
    carried.sort();
    expectedCarried.sort();
    QCOMPARE(carried, expectedCarried);
}

// A street or city typed with a line break must not start keys of its own in the metadata,
// which the next 3D photo would carry on as its own.
void TestCreationHandlers::lineBreaksInAddressStayInTheirLine()
{
    const CQmlDomainObject inspection = handle(m_plain, ObjectTypePipeInspection, "i1");
    // The address belongs to the inspection's parent, so that is the object to change.
    CQmlDomainObject structure = inspection.parentObject();
    QVERIFY(structure.isValid());
    // The project is shared with the other tests, so the old address is kept for putting back.
    const QVariant street = structure.readValue("OBJ_Street");
    const QVariant city = structure.readValue("OBJ_City");
    structure.writeValue("OBJ_Street", "Main\nRoad");
    // Covers all three kinds of line break. The pair "\r\n" must give one space, not two, so the
    // text becomes "Lake side East".
    structure.writeValue("OBJ_City", "Lake\r\nside\rEast");
    CMVPhotoCreationHandler handler;
    const QString text =
            handler.metaDataFor3D(handle(m_plain, ObjectTypeProject, QString()), inspection, "250");
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the later tests would see the changed address.
    structure.writeValue("OBJ_Street", street);
    structure.writeValue("OBJ_City", city);
    QCOMPARE(metaDataLines(text), (QStringList{"Street=Main Road", "City=Lake side East",
                                               "Scale=1:250", "Operator=OP1"}));
}

// The handles are an empty one and three valid ones of types that none of the called methods
// accept. The pipe inspection is the closest case: the video handler wants a node inspection and
// must still refuse it.
void TestCreationHandlers::handlesOfAnotherType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::newRow("empty handle") << int(ObjectTypeInvalid) << "";
    QTest::newRow("section") << int(ObjectTypeSection) << "s1";
    QTest::newRow("pipe inspection") << int(ObjectTypePipeInspection) << "i1";
    QTest::newRow("observation photo") << int(ObjectTypePipeObservationPhoto) << "p1";
}

// What the handle is not cast to reaches the base as no object: the invalid-object code comes
// at once, and the generators give no name.
void TestCreationHandlers::handlesOfAnotherType()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    const CQmlDomainObject object =
            type == ObjectTypeInvalid ? CQmlDomainObject() : handle(m_plain, type, id);
    // Makes sure that the valid rows are refused for their type and not because the object was not
    // found.
    QCOMPARE(object.isValid(), type != ObjectTypeInvalid);

    CMVPhotoCreationHandler photos;
    QSignalSpy photoErrors(&photos, &CMVPhotoCreationHandler::errorOccurred);
    // Slot 1 is a valid slot, so the object is the only thing to refuse about it.
    photos.createPhotoForObservation(object, 1, nullptr);
    photos.createPhotoForProject(object, QStringLiteral("a.jpg"), nullptr);
    photos.createPhotoFor3D(object, CQmlDomainObject(), QStringLiteral("b.png"),
                            QStringLiteral("100"), nullptr);
    // Three refused calls give three errors, one each.
    QCOMPARE(photoErrors.size(), 3);
    // The same code comes from all three calls, whichever kind of object they wanted.
    for (const QList<QVariant> &error : photoErrors)
        QCOMPARE(error.at(0).value<CErrorCode>().errorCode(), 0x10105u);
    // The generators report nothing through a signal here; the empty name is the whole answer.
    QCOMPARE(photos.generateSimplePhotoFileName(object, nullptr), QString());
    QCOMPARE(photos.generate3DPhotoFileName(object, nullptr), QString());
    QCOMPARE(photos.generate3DPhotoFileNameFromIndex(object, 0), QString());

    CMVVideoCreationHandler videos;
    QSignalSpy videoErrors(&videos, &CMVVideoCreationHandler::errorOccurred);
    videos.createVideoForNodeInspection(object, nullptr);
    QCOMPARE(videoErrors.size(), 1);
    // The video handler has its own code for an invalid object, 0x10204, where the photo handler
    // gives 0x10105.
    QCOMPARE(videoErrors.first().at(0).value<CErrorCode>().errorCode(), 0x10204u);
    QCOMPARE(videos.generateSimpleVideoFileName(object, nullptr), QString());
}

// Each base error comes out once, as the code of its module and component.
void TestCreationHandlers::errorCodes()
{
    CMVPhotoCreationHandler photos;
    QSignalSpy photoErrors(&photos, &CMVPhotoCreationHandler::errorOccurred);
    // The handler's own errorOccurred hides the base's signal of the same name, so the base is
    // named to emit that one. The spy listens to the outer signal, which carries a CErrorCode
    // instead of the base's enumerator.
    emit photos.CPhotoCreationHandler::errorOccurred(
            CPhotoCreationHandler::ErrorInvalidObservationSlot);
    // A second connection between the two signals would give 2 here.
    QCOMPARE(photoErrors.size(), 1);
    QCOMPARE(photoErrors.first().at(0).value<CErrorCode>().errorCode(), 0x10104u);

    // A real refusal of the base: an observation slot other than 1 or 2.
    photos.createPhotoForObservation(handle(m_plain, ObjectTypePipeObservation, "o1"), 3, nullptr);
    QCOMPARE(photoErrors.size(), 2);
    QCOMPARE(photoErrors.last().at(0).value<CErrorCode>().errorCode(), 0x10104u);

    CMVVideoCreationHandler videos;
    QSignalSpy videoErrors(&videos, &CMVVideoCreationHandler::errorOccurred);
    // The same path for videos: the base's enumerator goes in and the full code comes out, in the
    // 0x102 range where the photo codes here are in 0x101.
    emit videos.CVideoCreationHandler::errorOccurred(
            CVideoCreationHandler::ErrorDiscovererResolution);
    QCOMPARE(videoErrors.size(), 1);
    QCOMPARE(videoErrors.first().at(0).value<CErrorCode>().errorCode(), 0x10211u);
}

QTEST_MAIN(TestCreationHandlers)

#include "tst_creationhandlers.moc"
