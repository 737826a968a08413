// The key format editor over the real settings store and a temporary project: what it saves is
// read back from the project file with xmllint.

#include "qmlregistration.h"

#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/capplicationsettings.h"

#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

// Drives the QML key format editor against one temporary project and checks both the project file
// on disk and the values the settings store returns. The project is created and loaded once, and
// the untouched bytes of its file are kept. Before each test these bytes are written back and a
// new QML engine is made. A test then opens the editor through openEditor, acts on it with QML
// expressions run by evaluate, and reads the file with xpath.
class TestAutonamingProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void customSectionFormatIsStored();
    void storedPresetOpensSelected();
    void unknownStoredNumberSavesWhatIsShown();

private:
    // Nothing is put between the two parts, so the fixture's folder must bring its own trailing
    // separator.
    QString fileName() const { return m_fixture.folder + QStringLiteral("project.zd"); }
    QString xpath(const QString &element) const;
    QObject *openEditor(const QString &format, const QString &type);
    QVariant evaluate(QObject *screen, const QString &expression);

    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Project file as it was before the first test; init writes it back so that no test sees
    // another's saved format.
    QByteArray m_pristineFile;
    QQmlEngine *m_engine = nullptr;
    // Created by m_engine, so it is deleted before the engine wherever both go.
    QObject *m_harness = nullptr;
};

void TestAutonamingProject::initTestCase()
{
    // Must come before the first QQuickWindow is created; Qt Quick then renders without a GPU.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("K"), QString(),
                                              QString(), m_fixture));
    QFile file(fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_pristineFile = file.readAll();
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    QmlRegistration::registerProgramTypes();
    Tavrin::QmlWrapper::QmlWrapperLibrary::initialize();
    QmlRegistration::registerGeospatialTypes();
}

void TestAutonamingProject::cleanupTestCase()
{
    // Order matters: QML objects go before their engine, and the settings drop the project before
    // the last reference held here is reset, all while the libraries are still initialised.
    delete m_harness;
    delete m_engine;
    CApplicationSettings::instance()->currentProjectChanged({});
    m_project.reset();
    Tavrin::QmlWrapper::QmlWrapperLibrary::finalize();
    CDatabaseLibrary::finalize();
}

void TestAutonamingProject::init()
{
    delete m_harness;
    // A test may end before openEditor assigns a new harness; without the null, the next init or
    // cleanupTestCase would delete the old one twice.
    m_harness = nullptr;
    delete m_engine;
    // The project is detached while its file is rewritten. The object attached again afterwards is
    // the one loaded in initTestCase; it is not loaded anew.
    CApplicationSettings::instance()->currentProjectChanged({});
    QVERIFY(TestSupport::writeTextFile(fileName(), QString::fromUtf8(m_pristineFile)));
    CApplicationSettings::instance()->currentProjectChanged(m_project);
    m_engine = new QQmlEngine;
    m_engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
    Tavrin::QmlWrapper::QmlWrapperLibrary::setupQmlEngine(*m_engine);
    m_engine->rootContext()->setContextProperty(
            QStringLiteral("qmlFolder"), QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
    QmlRegistration::setBuildProperties(m_engine->rootContext());
}

// XPath's string() gives the text of the first match, or an empty string if there is none, so a
// missing element and an empty one look alike here.
QString TestAutonamingProject::xpath(const QString &element) const
{
    QProcess xmllint;
    xmllint.start(
            QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("string(//%1)").arg(element), fileName()});
    // Also false when xmllint could not be started. The returned text matches no expected value,
    // so the comparison in the test fails and shows it.
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("<xmllint did not end>");
    return QString::fromUtf8(xmllint.readAllStandardOutput()).trimmed();
}

// Call it once per test: m_harness is overwritten without deleting an earlier one. The returned
// screen lives only as long as the harness.
QObject *TestAutonamingProject::openEditor(const QString &format, const QString &type)
{
    QQmlComponent component(m_engine, QUrl::fromLocalFile(QStringLiteral(
                                              CORVANE_TEST_SOURCE_DIR "/autonaming/Harness.qml")));
    m_harness = component.create();
    if (!m_harness) {
        qWarning() << component.errorString();
        return nullptr;
    }
    auto *screen = m_harness->property("screen").value<QObject *>();
    if (!screen)
        return nullptr;
    // Both properties are set before init is invoked, so that it runs with them in place.
    screen->setProperty("format", format);
    screen->setProperty("formatType", type);
    QMetaObject::invokeMethod(screen, "init");
    return screen;
}

// Runs the expression in the screen's own context, so names such as formatSelector or custom
// resolve without a prefix. An error is only logged; the invalid value then converts to false, 0
// or empty text.
QVariant TestAutonamingProject::evaluate(QObject *screen, const QString &expression)
{
    QQmlExpression run(qmlContext(screen), screen, expression);
    const QVariant value = run.evaluate();
    if (run.hasError())
        qWarning() << run.error().toString();
    return value;
}

void TestAutonamingProject::customSectionFormatIsStored()
{
    QObject *screen = openEditor(QString(), QStringLiteral("sec"));
    QVERIFY(screen);
    evaluate(screen, QStringLiteral("formatSelector.currentIndex = 6"));
    QVERIFY(evaluate(screen, QStringLiteral("custom")).toBool());
    // Fields are saved in braces and text as it stands, so these three items become
    // {OBJ_FromNode_REF}-{OBJ_ToNode_REF}.
    evaluate(screen, QStringLiteral("items = [{ type: 'field', value: 'OBJ_FromNode_REF' },"
                                    " { type: 'text', value: '-' },"
                                    " { type: 'field', value: 'OBJ_ToNode_REF' }]"));
    evaluate(screen, QStringLiteral("saveCommand.execute()"));
    QCOMPARE(m_harness->property("closes").toInt(), 1);
    QCOMPARE(xpath(QStringLiteral("AutonamingCustomSectionFormat")),
             QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}"));
    // The stored number is not the selector's index: entry 6 was chosen, 99 is written.
    QCOMPARE(xpath(QStringLiteral("AutoNamingFormat")), QStringLiteral("99"));
    QCOMPARE(CApplicationSettings::instance()->sectionDefaultKeyFormat(),
             QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}"));
}

void TestAutonamingProject::storedPresetOpensSelected()
{
    CApplicationSettings::instance()->setAutoNamingFormat(5);
    // The setter alone already brings the number into the file, before any editor is open.
    QCOMPARE(xpath(QStringLiteral("AutoNamingFormat")), QStringLiteral("5"));
    QObject *screen = openEditor(CApplicationSettings::instance()->sectionDefaultKeyFormat(),
                                 QStringLiteral("sec"));
    QVERIFY(screen);
    QCOMPARE(evaluate(screen, QStringLiteral("formatSelector.text")).toString(),
             QStringLiteral("AUTONAMING_STRANG"));
    QCOMPARE(evaluate(screen, QStringLiteral("itemsHeader.visible")).toBool(), false);
    // A preset hides the header of the items, yet its format is still split into three of them.
    QCOMPARE(evaluate(screen, QStringLiteral("items.length")).toInt(), 3);
}

// The editor is initialised again each time it is shown: a stored number that no entry has
// leaves the selection as it was, and Save stores what the selector shows.
void TestAutonamingProject::unknownStoredNumberSavesWhatIsShown()
{
    CApplicationSettings::instance()->setAutoNamingFormat(5);
    QObject *screen = openEditor(CApplicationSettings::instance()->sectionDefaultKeyFormat(),
                                 QStringLiteral("sec"));
    QVERIFY(screen);
    // Changed behind the open editor, which shows preset 5; the second init then meets a number
    // without an entry.
    CApplicationSettings::instance()->setAutoNamingFormat(42);
    QMetaObject::invokeMethod(screen, "init");
    QCOMPARE(evaluate(screen, QStringLiteral("formatSelector.text")).toString(),
             QStringLiteral("AUTONAMING_STRANG"));
    evaluate(screen, QStringLiteral("saveCommand.execute()"));
    QCOMPARE(m_harness->property("closes").toInt(), 1);
    // Saving replaces the 42 with the number of the preset still shown.
    QCOMPARE(xpath(QStringLiteral("AutoNamingFormat")), QStringLiteral("5"));
}

QTEST_MAIN(TestAutonamingProject)

#include "tst_autonamingproject.moc"
