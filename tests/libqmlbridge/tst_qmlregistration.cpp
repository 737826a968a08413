// The QML registrations and the context object's life span: what a QML engine sees after
// QmlWrapperLibrary::initialize() and setupQmlEngine, inside the core application.
#include "libqmlbridge/testapplication.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/lastaddress.h"
#include "libsettings/capplicationsettings.h"
#include "libsettings/featureflags.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "libuimessenger/uimessenger.h"
#include "libvalidator/validatorrunner.h"
#include "libvideooverlay/cvideooverlayelement.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/profile.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Tavrin::QmlWrapper::MerivaneQmlNamespace;
using Tavrin::QmlWrapper::QmlWrapperLibrary;

namespace {

// The result of one attempt to create a QML object: a null object on failure, with the component's
// error text beside it. The object has no parent, so this struct owns it. Declare a Created after
// its engine, so that it is destroyed first on leaving the scope.
struct Created
{
    std::unique_ptr<QObject> object;
    QString errors;
};

// Compiles the text and creates its root object in the engine's root context, which is how the
// snippets can see the property merivane. The error text is copied before the component goes out
// of scope; the created object outlives the component.
Created create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\n" + qml, QUrl(QStringLiteral("file:///test.qml")));
    Created result;
    result.object.reset(component.create());
    result.errors = component.errorString();
    return result;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// the matching _data slot. The slots share one process, with its registered types, the core
// application and the singletons. So a slot that calls initialize() ends with finalize(), and a
// value changed in the core is put back.
class TestQmlRegistration : public QObject
{
    Q_OBJECT

private slots:
    void lifeSpan();
    void textsFollowTheLanguage();
    void types_data();
    void types();
    void everyCreatableType();
    void frontObjectsOfTheCore();
    void overlayPointerNames_data();
    void overlayPointerNames();
    void enumerationsByName();
    void typesOfTheNeighbours_data();
    void typesOfTheNeighbours();
    void constantsOfThePhotoAssistant();
    void secondNameIsTheSameClass();
    void invalidHandleOfTheProvider();
    void singletonsOutliveTheEngine_data();
    void singletonsOutliveTheEngine();
};

// Follows the context object from absent to created, visible in an engine, and deleted. It is
// declared first because its opening check expects that nothing has called initialize() yet.
void TestQmlRegistration::lifeSpan()
{
    QCOMPARE(QmlWrapperLibrary::qmlNamespace(), nullptr);
    QmlWrapperLibrary::initialize();
    // The observation list's task results, known by name before any of its controllers exists.
    for (const char *name : {"LoadObservationDataResult", "RemoveObservationDataResult"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // QPointer turns null when its object is deleted. That lets the check after finalize() tell a
    // deleted context object from one that qmlNamespace() merely stopped returning.
    QPointer<MerivaneQmlNamespace> context = QmlWrapperLibrary::qmlNamespace();
    QVERIFY(context);
    {
        // The inner block destroys the engine, and the QML objects made from it, before finalize()
        // deletes the context object their bindings read.
        QQmlEngine engine;
        QmlWrapperLibrary::setupQmlEngine(engine);
        QCOMPARE(engine.rootContext()
                         ->contextProperty(QStringLiteral("merivane"))
                         .value<QObject *>(),
                 context.data());
        // imageProvider() returns null for an unknown id, so a provider missing from
        // setupQmlEngine() fails here with its id as the message. QML image URLs use these same
        // ids.
        for (const char *provider : {"FileDialogPreviewImageProvider",
                                     "PhotoThumbnailImageProvider", "VideoThumbnailImageProvider"})
            QVERIFY2(engine.imageProvider(QLatin1String(provider)), provider);
        Created read = create(engine, "QtObject { property bool same: merivane.appStateData"
                                      " === merivane.appStateData; property var state:"
                                      " merivane.appStateData }");
        QVERIFY2(read.object, qPrintable(read.errors));
        // Compares addresses, so QML must receive the very object that the C++ getter returns, not
        // an equal one.
        QCOMPARE(read.object->property("state").value<QObject *>(), context->appStateData());

        // The counters QML reads are the core's; a value written in the display unit there is
        // the one the core's counter reads back.
        auto *core = Tavrin::AppLogic::CoreApplication::instance();
        // The property shown is a binding on the satellite counter's localized value, while
        // write() assigns to that counter from QML. Together they exercise both directions between
        // QML and the core.
        Created counters = create(engine, "QtObject { property var counters:"
                                          " [merivane.sectionDistanceCounter,"
                                          " merivane.overallDistanceCounter,"
                                          " merivane.autostopDistanceCounter,"
                                          " merivane.satDistanceCounter];"
                                          " property real shown:"
                                          " merivane.satDistanceCounter.localizedDistanceValue;"
                                          " function write(value) {"
                                          " merivane.satDistanceCounter.localizedDistanceValue ="
                                          " value } }");
        QVERIFY2(counters.object, qPrintable(counters.errors));
        const QVariantList made = counters.object->property("counters").toList();
        QCOMPARE(made.size(), 4);
        // The order must match the array in the QML text above, since the two lists are compared
        // index by index. Two swapped counters would fail at the first swapped position.
        const QList<QObject *> expected = {
                core->sectionDistanceCounter(), core->overallDistanceCounter(),
                core->autostopDistanceCounter(), core->satDistanceCounter()};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(made.at(i).value<QObject *>(), expected.at(i));
        // A QML function with untyped parameters takes them as QVariant in the meta-object system,
        // so the argument must be a QVariant holding 2.5; passing a plain double would not match
        // the method.
        QVERIFY(QMetaObject::invokeMethod(counters.object.get(), "write",
                                          Q_ARG(QVariant, QVariant(2.5))));
        // The bound is loose because the stored number depends on the display unit. With equal
        // units 2.5 stays 2.5; with feet shown over stored metres it would be about 0.76. Both
        // exceed 0.5, while an unwritten counter at 0 does not.
        QVERIFY(core->satDistanceCounter()->distanceValue() > 0.5);
        // The binding holds the new value only if the counter's change signal reached QML, so this
        // checks the notification as well as the number.
        QCOMPARE(counters.object->property("shown").toDouble(),
                 core->satDistanceCounter()->localizedDistanceValue());
        // The counter belongs to the core application, which lives on after this slot, so the
        // distance goes back to zero for the slots that follow.
        core->satDistanceCounter()->setDistanceValue(0.0);
    }
    // Message boxes carry their buttons through queued signals by this name.
    QVERIFY(QMetaType::type("UiMessage::MsgButton") != QMetaType::UnknownType);
    // From here no engine refers to the context object any more. finalize() has to delete it and
    // also clear what qmlNamespace() returns; the two checks below cover one half each.
    QmlWrapperLibrary::finalize();
    QVERIFY(context.isNull());
    QCOMPARE(QmlWrapperLibrary::qmlNamespace(), nullptr);
    // A second finalize() with nothing left to delete must do no harm and leave the pointer null.
    QmlWrapperLibrary::finalize();
    QCOMPARE(QmlWrapperLibrary::qmlNamespace(), nullptr);
}

// The context object hands QML the translator and the settings store; a binding over the
// translator gives the new language's text once the translator has loaded it.
void TestQmlRegistration::textsFollowTheLanguage()
{
    using Tavrin::Translation::CCryptoCoder;
    using Tavrin::Translation::CTranslator;
    // Set before the coder is built and before the translator loads the file: the texts are
    // written encrypted, yet the translator must give back the plain "Title", so both sides need
    // the same key material.
    CCryptoCoder::setDefaultKeyMaterial("QW5vdGhlclRlc3RQYXNzIQ==", "ContextSalt12");
    const CCryptoCoder coder;
    // Declared outside the engine's block, so the directory and the translation file are still
    // there when the language changes to German further down.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("translation.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The header names one column per language. Header and keys stay plain text, only the texts
    // are encrypted. The row with key Screen.Txt.Title is the one asked for below as txt("Screen",
    // "Title", ...), without the middle part.
    file.write("Keys;ENG_USA;DEU_D\n");
    file.write("Screen.Txt.Title;" + coder.encrypt("Title") + ";" + coder.encrypt("Titel") + "\n");
    // Closing flushes the buffered rows to disk; without it the translator could open an empty or
    // partial file.
    file.close();
    CTranslator *translator = CTranslator::instance();
    // The spy is connected before the file and locale are set, so it cannot miss the signal,
    // however soon the load finishes.
    QSignalSpy englishSet(translator, &CTranslator::currentLocaleChanged);
    translator->setTranslationFile(file.fileName());
    translator->setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The text is not expected at once after setCurrentLocale(), so this runs the event loop and
    // asks again until the text matches or ten seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(translator->txt("Screen", "Title", "none", {}), QString("Title"),
                              10000);
    // The load's signal comes after its texts: it must not reach the spy below.
    QTRY_VERIFY_WITH_TIMEOUT(englishSet.count() >= 1, 10000);

    QmlWrapperLibrary::initialize();
    {
        QQmlEngine engine;
        QmlWrapperLibrary::setupQmlEngine(engine);
        // The title calls txt(), and a call gives a binding nothing to watch. What the binding
        // does watch is the property merivane.translator, so the title is evaluated again when
        // that property's notify signal fires, even though the translator object stays the same.
        Created read = create(engine, "QtObject { property var tr: merivane.translator;"
                                      " property var store: merivane.appSettings;"
                                      " property string title: merivane.translator.txt('Screen',"
                                      " 'Title', 'none', []) }");
        QVERIFY2(read.object, qPrintable(read.errors));
        QCOMPARE(read.object->property("tr").value<QObject *>(), translator);
        QCOMPARE(read.object->property("store").value<QObject *>(),
                 CApplicationSettings::instance());
        QCOMPARE(read.object->property("title").toString(), QString("Title"));

        // Created after the English load has fully ended, so what it counts comes from the switch
        // to German.
        QSignalSpy changed(QmlWrapperLibrary::qmlNamespace(),
                           &MerivaneQmlNamespace::translationChanged);
        translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
        // Nothing here touches the QML object: its title has to turn from "Title" to "Titel"
        // through the binding alone.
        QTRY_COMPARE_WITH_TIMEOUT(read.object->property("title").toString(), QString("Titel"),
                                  10000);
        // One language switch must give exactly one notification. A second would make QML evaluate
        // its text bindings twice.
        QCOMPARE(changed.count(), 1);
    }
    QmlWrapperLibrary::finalize();
}

// Each row: a QML object and the error its creation gives, empty when it is created.
void TestQmlRegistration::types_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("error");
    // A fragment of the expected message, not the whole of it: types() looks for it inside the
    // component's error text.
    const QString notCreatable = QStringLiteral("not creatable");
    QTest::newRow("photo assistant item")
            << QByteArray("import Tavrin.PhotoAssistent 1.0\nPaItem {}") << QString();
    QTest::newRow("constants") << QByteArray("import Tavrin.Common 1.0\nConstants {}")
                               << notCreatable;
    // This type has a refusal text of its own, unlike the other types that cannot be created, and
    // types() checks that the two kinds are not mixed up.
    QTest::newRow("database enumerations") << QByteArray("import Tavrin.Database 1.0\nDatabase {}")
                                           << QStringLiteral("Access to enums & flags only");
    QTest::newRow("input type") << QByteArray("import Tavrin.Shared.Input 1.0\nInputType {}")
                                << notCreatable;
    QTest::newRow("database manager")
            << QByteArray("import Tavrin.Database 1.0\nDatabaseManager {}") << notCreatable;
    QTest::newRow("application state")
            << QByteArray("import Tavrin.Application 1.0\nApplicationStateData {}") << notCreatable;
    QTest::newRow("context object")
            << QByteArray("import Tavrin.Application 1.0\nMerivane {}") << notCreatable;
    QTest::newRow("photo creation handler")
            << QByteArray("import Tavrin.Application 1.0\nPhotoCreationHandler {}") << notCreatable;
    QTest::newRow("video creation handler")
            << QByteArray("import Tavrin.Application 1.0\nVideoCreationHandler {}") << notCreatable;
    QTest::newRow("participant model")
            << QByteArray("import Tavrin.Database 1.0\nMetaParticipantModel {}") << QString();
    QTest::newRow("operators model")
            << QByteArray("import Tavrin.Database 1.0\nMetaOperatorsModel {}") << QString();
    QTest::newRow("file copy") << QByteArray(
            "import Tavrin.Shared.FileIO 1.0\nFileCopyController {}")
                               << QString();
    QTest::newRow("usb drives") << QByteArray(
            "import Tavrin.Shared.Misc 1.0\nMountedUSBDeviceList {}")
                                << QString();
    QTest::newRow("message") << QByteArray("import Tavrin.UiMessenger 1.0\nUiMessage {}")
                             << QString();
    QTest::newRow("message types")
            << QByteArray("import Tavrin.Types 1.0\nQtObject { property int level:"
                          " UiMessageTypes.Question }")
            << QString();
    QTest::newRow("export helper")
            << QByteArray("import Tavrin.Application 1.0\nExportHelper {}") << QString();
    QTest::newRow("overlay text") << QByteArray("import VideoOverlay 1.0\nVideoOverlayText {}")
                                  << QString();
    QTest::newRow("distance counter")
            << QByteArray("import Tavrin.Application 1.0\nDistanceCounter {}") << notCreatable;
    QTest::newRow("cloud controller")
            << QByteArray("import Tavrin.Web.TavrinWebApi 1.0\nTavrinWebApi {}") << QString();
    // The media and system front objects belong to the core application: QML only reads them.
    for (const char *name : {"MediaObject", "ScreenShooter", "VideoPlayer", "VideoRecorder",
                             "VideoMerger", "VideoStreamer"})
        QTest::newRow(name) << QByteArray("import Tavrin.Multimedia 1.0\n") + name + " {}"
                            << notCreatable;
    // The name serves as row tag and as type, so the second round gives the row "SystemControl"
    // with the text "import Tavrin.SystemControl 1.0\nSystemControl {}".
    for (const char *name : {"SystemCapabilities", "SystemControl"})
        QTest::newRow(name) << QByteArray("import Tavrin.SystemControl 1.0\n") + name + " {}"
                            << notCreatable;
}

void TestQmlRegistration::types()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, error);
    // Registration alone is enough, as the rows do not use the context object. The call is
    // repeated for each row, so registerTypes() must bear being called more than once in a
    // process.
    QmlWrapperLibrary::registerTypes();
    QQmlEngine engine;
    Created created = create(engine, qml);
    // An empty error column means that the object must come into being; the checks on the error
    // text below apply to the refused types.
    if (error.isEmpty()) {
        QVERIFY2(created.object, qPrintable(created.errors));
        return;
    }
    QVERIFY(!created.object);
    // A substring test, because the component puts the document's URL and the position in front of
    // the message.
    QVERIFY2(created.errors.contains(error), qPrintable(created.errors));
    // Only the enumerations' refusal has a text of its own.
    QCOMPARE(created.errors.contains(QStringLiteral("Access to enums")),
             error.startsWith(QStringLiteral("Access")));
}

// Creates the types listed in one QML document together. A single type that cannot be made fails
// the whole document, and the component's error text then tells which one.
void TestQmlRegistration::everyCreatableType()
{
    QmlWrapperLibrary::initialize();
    {
        QQmlEngine engine;
        QmlWrapperLibrary::setupQmlEngine(engine);
        // The path is built from the source directory given at compile time, so the test does not
        // depend on the working directory. A local file is loaded synchronously, which is why
        // create() can follow directly.
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(
                                                 CORVANE_TEST_SOURCE_DIR "/data/creatables.qml")));
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        // The number must equal the entries of the list property "made" in creatables.qml. Whoever
        // adds an entry there or takes one out has to change it here too.
        QCOMPARE(QQmlListReference(made.get(), "made").count(), 53);
    }
    QmlWrapperLibrary::finalize();
}

// QML reaches the core application's front objects through the context object; the screen
// shooter is the context object's own child.
void TestQmlRegistration::frontObjectsOfTheCore()
{
    auto *core = Tavrin::AppLogic::CoreApplication::instance();
    // Stops the slot before the comparisons below call the core's getters through a null pointer.
    QVERIFY(core);
    QmlWrapperLibrary::initialize();
    {
        QQmlEngine engine;
        QmlWrapperLibrary::setupQmlEngine(engine);
        Created read = create(engine, "QtObject { property var recorder: merivane.videoRecorder;"
                                      " property int recorderState: merivane.videoRecorder.state;"
                                      " property var player: merivane.videoPlayer;"
                                      " property var merger: merivane.videoMerger;"
                                      " property var streamer: merivane.videoStreamer;"
                                      " property var capabilities: merivane.systemCapabilities;"
                                      " property var control: merivane.systemControl;"
                                      " property var overlay: merivane.overlayManager;"
                                      " property var shooter: merivane.screenShooter }");
        QVERIFY2(read.object, qPrintable(read.errors));
        // Reads a property of the QML object as an object pointer. A property that is missing or
        // holds no object gives null, which then fails the comparison. It captures read by
        // reference and so must stay within this block.
        const auto object = [&read](const char *name) {
            return read.object->property(name).value<QObject *>();
        };
        // The core's getter returns a reference, so its address is compared with the pointer QML
        // received: both must be the same recorder.
        QCOMPARE(object("recorder"), &core->videoRecorder());
        // QML holds the state in an int property, hence the cast of the enumeration. It also
        // expects that no earlier slot has left the recorder running.
        QCOMPARE(read.object->property("recorderState").toInt(),
                 int(Tavrin::Multimedia::CVideoRecorder::StateIdle));
        QCOMPARE(object("player"), &core->videoPlayer());
        QCOMPARE(object("merger"), &core->videoMerger());
        QCOMPARE(object("streamer"), &core->videoStreamer());
        QCOMPARE(object("capabilities"), &core->systemCapabilities());
        QCOMPARE(object("control"), &core->systemControl());
        QCOMPARE(object("overlay"), &core->overlayManager());
        // Checked first, because the next line calls parent() through this pointer.
        QVERIFY(object("shooter"));
        QCOMPARE(object("shooter")->parent(), QmlWrapperLibrary::qmlNamespace());
    }
    QmlWrapperLibrary::finalize();
}

// Queued signals and QML calls name the overlay's pointer types by these short names.
void TestQmlRegistration::overlayPointerNames_data()
{
    using namespace Tavrin::VideoOverlay;
    // Each row pairs a short name with the id of the C++ pointer type it must stand for. The names
    // drop the namespace and the leading C: "VideoOverlayText*" must give the id of
    // CVideoOverlayText *.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("element") << QByteArray("VideoOverlayElement*")
                             << qMetaTypeId<CVideoOverlayElement *>();
    QTest::newRow("text") << QByteArray("VideoOverlayText*") << qMetaTypeId<CVideoOverlayText *>();
    QTest::newRow("image") << QByteArray("VideoOverlayImage*")
                           << qMetaTypeId<CVideoOverlayImage *>();
    QTest::newRow("profile") << QByteArray("Profile*") << qMetaTypeId<Profile *>();
}

void TestQmlRegistration::overlayPointerNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    QmlWrapperLibrary::registerTypes();
    // An unregistered name gives QMetaType::UnknownType, which differs from the id of a registered
    // type. So a missing name fails, and so does a name tied to another type.
    QCOMPARE(QMetaType::type(name.constData()), type);
}

// Forms choose their editor by the input type's enumerations, read by name.
void TestQmlRegistration::enumerationsByName()
{
    QmlWrapperLibrary::registerTypes();
    QQmlEngine engine;
    Created read = create(engine, "import Tavrin.Shared.Input 1.0\nQtObject {"
                                  " property var kinds: [InputType.InputTypeInvalid,"
                                  " InputType.InputTypeText, InputType.InputTypeTextModal,"
                                  " InputType.Unknown, InputType.ComboBox,"
                                  " InputType.MultiLineTextBox] }");
    QVERIFY2(read.object, qPrintable(read.errors));
    // Pins the numbers behind the names, in the order of the array above. InputTypeInvalid and
    // Unknown share the value 0, so code that gets 0 cannot tell them apart; InputTypeTextModal is
    // 9 and MultiLineTextBox 19.
    QCOMPARE(read.object->property("kinds").toList(), QVariantList({0, 1, 9, 0, 3, 19}));

    // The forms read a field's validation result by the validator's names.
    Created results = create(engine, "import Tavrin.AppLogic.Validation 1.0\nQtObject {"
                                     " property var results: [Validator.ValidationSuccess,"
                                     " Validator.ValidationFailedProjectNameDuplicate,"
                                     " Validator.ValidationFailedInvalidCharacter,"
                                     " Validator.ValidationFailedInspectionDirEmpty] }");
    QVERIFY2(results.object, qPrintable(results.errors));
    // The numbers are not consecutive: success is 0, the duplicate project name 3, the invalid
    // character 7 and the empty inspection directory 8. Inserting an enumerator before one of
    // these would shift it and fail here.
    QCOMPARE(results.object->property("results").toList(), QVariantList({0, 3, 7, 8}));
}

// Each row: module, QML name and the class QML makes of it. A type under another module or
// name, or a name bound to the wrong class, fails its row.
void TestQmlRegistration::typesOfTheNeighbours_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("className");
    // The QML name doubles as the row's tag, so a failure shows which type is meant and a single
    // type can be run by its name.
    const auto row = [](const char *module, const char *name, const char *className) {
        QTest::newRow(name) << QByteArray(module) << QByteArray(name) << QByteArray(className);
    };
    row("Tavrin.Database.Models", "ObjectListModel", "Tavrin::QmlWrapper::CMVObjectListModel");
    // Class names are compared in full, with their namespace. This class lies in the global
    // namespace, so its row has no Tavrin::QmlWrapper:: in front, unlike the row above.
    row("Tavrin.Database.Models", "ObjectContentListModel", "CMVObjectContentListModel");
    row("Tavrin.Database.Models", "SectionContentListModel", "CMVSectionContentListModel");
    row("Tavrin.Database.Models", "PhotoObjectListModel",
        "Tavrin::QmlWrapper::CMVPhotoObjectListModel");
    row("Tavrin.Database.Models", "VideoObjectListModel",
        "Tavrin::QmlWrapper::CMVVideoObjectListModel");
    row("Tavrin.Database.Models", "AbandonedInspectionModel",
        "Tavrin::QmlWrapper::CMVAbandonedInspectionModel");
    row("Tavrin.Database.Models", "OperatorModel", "Tavrin::QmlWrapper::OperatorModel");
    row("Tavrin.Database.Models", "EquipmentModel", "Tavrin::QmlWrapper::EquipmentModel");
    row("projectoverview", "NodePartEditor", "NodePartEditor");
    row("projectoverview", "NodePartTypeListModel", "NodePartTypeListModel");
    row("Tavrin.UiTools.Models", "OfflinePositionListModel",
        "Tavrin::QmlWrapper::OfflinePositionListModel");
    row("Tavrin.AppLogic.Models", "ProjectPropertyListModel",
        "Tavrin::QmlWrapper::CMVProjectPropertyListModel");
    row("Tavrin.Catalogs.Models", "RemarksAutocompleteModel",
        "Tavrin::QmlWrapper::RemarksAutocompleteModel");
    // The QML name need not resemble the class name: RemarksProxyModel is made by
    // RemarkFilterProxyModel, and further down FileDialogProxyModel by CFileDialogModel. Renaming
    // a class changes the third column, while QML files depend on the second.
    row("Tavrin.Catalogs.Models", "RemarksProxyModel",
        "Tavrin::QmlWrapper::RemarkFilterProxyModel");
    row("Tavrin.Catalogs.Models", "ColumnAutocompleteModel", "ColumnAutocompleteModel");
    row("Tavrin.Catalogs.Models", "ColumnProxyModel", "ColumnFilterProxyModel");
    row("Tavrin.Dialogs.Models", "FileDialogListModel", "Tavrin::QmlWrapper::CFileDialogListModel");
    row("Tavrin.Dialogs.Models", "FileDialogProxyModel", "Tavrin::QmlWrapper::CFileDialogModel");
    row("Tavrin.Dialogs.Models", "FileDialogGridViewModel",
        "Tavrin::QmlWrapper::FileDialogGridViewModel");
    row("Tavrin.Dialogs.Models", "FileDialogListPreviewState",
        "Tavrin::QmlWrapper::FileDialogListPreviewState");
    row("Tavrin.App.Controllers", "ObservationListCtrl", "App::Controllers::ObservationListCtrl");
    row("Tavrin.Catalogs.Models", "ObservationEditModel",
        "Tavrin::QmlWrapper::ObservationEditModel");
    row("Tavrin.PhotoAssistent", "PaItem", "Tavrin::PhotoAssistent::PaItem");
}

void TestQmlRegistration::typesOfTheNeighbours()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, className);
    // Each row gets a full initialize() and finalize(), so the type is created with a context
    // object present and the next row starts with a new one.
    QmlWrapperLibrary::initialize();
    {
        QQmlEngine engine;
        QmlWrapperLibrary::setupQmlEngine(engine);
        // The body is left empty on purpose: properties declared in QML would give the object a
        // generated meta-object, and className() would no longer return the C++ class name
        // compared below.
        Created created = create(engine, "import " + module + " 1.0\n" + name + " {}");
        QVERIFY2(created.object, qPrintable(created.errors));
        QCOMPARE(QByteArray(created.object->metaObject()->className()), className);
    }
    QmlWrapperLibrary::finalize();
}

// The measurement screens clamp their drags with these, read by name.
void TestQmlRegistration::constantsOfThePhotoAssistant()
{
    QmlWrapperLibrary::registerTypes();
    QQmlEngine engine;
    Created read = create(engine, "import Tavrin.Common 1.0\nQtObject {"
                                  " property var values: [Constants.VideoWidth,"
                                  " Constants.VideoHeight, Constants.DragMinimumX,"
                                  " Constants.DragMaximumX, Constants.DragMaximumY,"
                                  " Constants.DragMinimumY, Constants.DragExtendedWidth,"
                                  " Constants.DragExtendedHight] }");
    QVERIFY2(read.object, qPrintable(read.errors));
    // Values follow the order of the array above, where DragMaximumY comes before DragMinimumY,
    // hence 0 before -100. Used as limits, they hold x between -185 and -15 and y between -100 and
    // 0: an x of -200 becomes -185, an x of -10 becomes -15.
    QCOMPARE(read.object->property("values").toList(),
             QVariantList({768, 576, -185, -15, 0, -100, 100, 50}));
}

// One class is registered under two QML names, and a document may use either of them.
void TestQmlRegistration::secondNameIsTheSameClass()
{
    QmlWrapperLibrary::registerTypes();
    QQmlEngine engine;
    Created roles = create(engine, "import Tavrin.Database 1.0\nListModelRoles {}");
    Created model = create(engine, "import Tavrin.Database 1.0\nGlobalMetaRecordModel {}");
    QVERIFY2(roles.object && model.object, qPrintable(roles.errors + model.errors));
    // Compares the addresses of the meta-objects, which are equal only for the same class; a
    // subclass behind one of the names would have its own and fail.
    QCOMPARE(roles.object->metaObject(), model.object->metaObject());
}

void TestQmlRegistration::invalidHandleOfTheProvider()
{
    QmlWrapperLibrary::registerTypes();
    QQmlEngine engine;
    Created read = create(engine, "import Tavrin.Database 1.0\nQtObject { property var handle:"
                                  " DomainObjectProvider.invalidObject; property bool valid:"
                                  " DomainObjectProvider.invalidObject.valid }");
    QVERIFY2(read.object, qPrintable(read.errors));
    QCOMPARE(read.object->property("valid").toBool(), false);
    // The handle must come back from QML as the C++ type itself, so that C++ code can take it out
    // of a QVariant; an untyped script object would not convert.
    QVERIFY(read.object->property("handle").canConvert<Tavrin::QmlWrapper::CQmlDomainObject>());
}

void TestQmlRegistration::singletonsOutliveTheEngine_data()
{
    QTest::addColumn<QByteArray>("qml");
    // The column's type is exactly QObject *, and test data is checked against it without
    // conversion from derived pointers, which is why the rows cast their instances.
    QTest::addColumn<QObject *>("instance");
    QTest::newRow("messenger") << QByteArray("import Tavrin.UiMessenger 1.0\nQtObject { "
                                             "property var s: UiMessenger }")
                               << static_cast<QObject *>(
                                          Tavrin::UiMessenger::UiMessenger::instance());
    QTest::newRow("validator") << QByteArray("import Tavrin.Validator 1.0\nQtObject { "
                                             "property var s: ValidatorRunner }")
                               << static_cast<QObject *>(
                                          Tavrin::Validator::ValidatorRunner::instance());
    QTest::newRow("feature flags") << QByteArray("import Tavrin.Settings 1.0\nQtObject { "
                                                 "property var s: FeatureFlags }")
                                   << static_cast<QObject *>(Tavrin::FeatureFlags::instance());
    QTest::newRow("last address") << QByteArray("import Tavrin.Shared 1.0\nQtObject { "
                                                "property var s: AppSettingsLastAddress }")
                                  << static_cast<QObject *>(
                                             CApplicationSettingsLastAddress::instance());
    QTest::newRow("geo projector")
            << QByteArray("import Tavrin.Geo 1.0\nQtObject { "
                          "property var s: GeoProjector }")
            << static_cast<QObject *>(Tavrin::View3d::GdalGeoProjector::instance());
}

// An engine deletes the singleton objects it owns when it is destroyed. These instances are shared
// by the whole process, so they must stay out of its ownership; the test destroys an engine that
// has used one and looks whether the instance is still there.
void TestQmlRegistration::singletonsOutliveTheEngine()
{
    QFETCH(QByteArray, qml);
    QFETCH(QObject *, instance);
    QmlWrapperLibrary::registerTypes();
    QPointer<QObject> alive = instance;
    {
        // Held by pointer so that the engine can be destroyed at a chosen point, after the QML
        // object and before the check.
        auto engine = std::make_unique<QQmlEngine>();
        Created read = create(*engine, qml);
        QVERIFY2(read.object, qPrintable(read.errors));
        // QML must get the process-wide instance. Had the engine made an object of its own, the
        // survival check below would prove nothing.
        QCOMPARE(read.object->property("s").value<QObject *>(), instance);
        read.object.reset();
        engine.reset();
    }
    // An object released with deleteLater() goes away only when its deferred deletion is
    // delivered. No event loop does that inside this slot, so it is forced here; otherwise an
    // instance already marked for deletion would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);
}

int main(int argc, char **argv)
{
    // Built before the test object and destroyed after it, so the application exists for as long
    // as the slots run.
    TestApplication application(argc, argv);
    TestQmlRegistration test;
    // The exit code is the number of failed tests, so zero means success to whatever started the
    // program.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmlregistration.moc"
