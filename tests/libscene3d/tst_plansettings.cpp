/*
 * Checks that a plan's placement survives being written to plan.xml and read back, and that
 * unusable content leaves the defaults in force. Each test works in a temporary Project folder,
 * where plan.xml comes from savePlanFile() or is written by hand. A PlanSettingsIO first loads the
 * file and is then asked for the settings or the picture's path; saving, loading and asking take
 * the same ProjectorFrame, since its scale and origin enter the values. Refused content shows in
 * the log, so a LogCapture has to exist before the call it watches.
 */
#include "libscene3d/plans/plansettings.h"
#include "testsupport/logcapture.h"

#include <Qt3DCore/QTransform>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::View3d::PlanSettings;
using Tavrin::View3d::PlanSettingsIO;
using Tavrin::View3d::ProjectorFrame;
using Tavrin::View3d::Vector3D;

namespace {

// Log lines are filtered by this source, so messages from elsewhere do not disturb the counts.
const char source[] = "View3DLibrary::PlanSettingsIO";

// A project folder with its 3D and documents folders, nested so that "..\.." stays in the
// temporary folder.
class Project
{
public:
    // Both folders are made up front, because saving does not create a missing 3D folder, as
    // cannotSave() shows.
    Project()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("outer/Nordstrasse/Module/3D"));
        QDir(m_dir.path()).mkpath(QStringLiteral("outer/Nordstrasse/Misc/Docu"));
    }
    // Ends with a slash, which the other path functions and the tests rely on when they append to
    // it.
    QString path() const { return m_dir.filePath(QStringLiteral("outer/Nordstrasse/")); }
    QString root() const { return m_dir.path(); }
    QString docs(const QString &name) const { return path() + "Misc/Docu/" + name; }
    QString planXml() const { return path() + "Module/3D/plan.xml"; }

    void writePlanXml(const QByteArray &content) const
    {
        // WriteOnly truncates, so a second call replaces the earlier plan.xml completely.
        QFile file(planXml());
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QByteArray readPlanXml() const
    {
        QFile file(planXml());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    // Deletes the whole tree when the Project is destroyed, so paths taken from it are of use only
    // while it lives.
    QTemporaryDir m_dir;
};

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}

// A plan.xml with the given value elements where the office software puts them.
QByteArray planXml(const QByteArray &values)
{
    // The values sit inside settings, body and envelope; the closing tags have to follow in the
    // reverse order for the file to be well formed.
    return QByteArray(PlanSettingsIO::m_soapEnvelopeHeaderTag) + PlanSettingsIO::m_soapBodyHeaderTag
           + PlanSettingsIO::m_soapSettingsPlanHeaderTag + values
           + PlanSettingsIO::m_soapSettingsPlanCloseTag + PlanSettingsIO::m_soapBodyClosingTag
           + PlanSettingsIO::m_soapEnvelopeCloseTag;
}

ProjectorFrame frame(double scale)
{
    ProjectorFrame f;
    f.initialized = true;
    f.scale = scale;
    // Doubles are needed here: near 5712800 neighbouring floats are 0.5 apart, and the tests
    // compare the origin to within 1e-6.
    f.origin = Vector3D<double>(-512300.0, 35.0, 5712800.0);
    return f;
}

// The plan's transform as placement from the plan file builds it.
QMatrix4x4 placed(const QVector3D &p, float rotationY, const QVector3D &s, const QVector3D &k)
{
    // The reference point k after scaling. With k = (50, 0, -25) and s = (2.5, 1, 2.5) it is (125,
    // 0, -62.5).
    const QVector3D c = k * s;
    QMatrix4x4 m;
    // Read from the last step to the first: scaling takes k to c, the turn about c leaves it
    // there, and the shift by p - c takes it to p. The reference point therefore lands on p at any
    // angle.
    m.translate(p - QVector3D(c.x(), 0, c.z()));
    m = m
        * Qt3DCore::QTransform::rotateAround(QVector3D(c.x(), 0, c.z()), rotationY,
                                             QVector3D(0, 1, 0));
    m.scale(s);
    return m;
}

bool close(const QVector3D &a, const QVector3D &b, float tolerance = 1e-3f)
{
    return (a - b).length() <= tolerance;
}

} // namespace

class TestPlanSettings : public QObject
{
    Q_OBJECT

private slots:
    void goldenFile();
    void outsideReadersParseIt();
    void readsValues_data();
    void readsValues();
    void unreadableVectors_data();
    void unreadableVectors();
    void zeroScaleIsNotTaken_data();
    void zeroScaleIsNotTaken();
    void planDataStaysInTheDocuments_data();
    void planDataStaysInTheDocuments();
    void roundTrip_data();
    void roundTrip();
    void missingOrBrokenFile();
    void cannotSave();
};

void TestPlanSettings::goldenFile()
{
    Project project;
    Qt3DCore::QTransform transform;
    // There is no correction and no turn, so the matrix is just the scale and the shift.
    transform.setMatrix(placed(QVector3D(-10, 0.5f, 20), 0, QVector3D(2, 1, 2), QVector3D()));
    // The file name holds &, <, > and a letter outside ASCII, so both the escaping and the
    // encoding enter the comparison.
    QVERIFY(PlanSettingsIO::savePlanFile(project.path(), transform,
                                         project.docs(QStringLiteral("Plan & Co <1> Ü.png")),
                                         QVector3D(), frame(1.0)));
    QFile golden(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fixtures/plan-golden.xml"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Compares byte for byte, so a change in white space or in the order of the elements fails
    // too.
    QCOMPARE(project.readPlanXml(), golden.readAll());
}

void TestPlanSettings::outsideReadersParseIt()
{
    Project project;
    Qt3DCore::QTransform transform;
    const QString name = QStringLiteral("Plan & Co <1> \"Ü\".png");
    QVERIFY(PlanSettingsIO::savePlanFile(project.path(), transform, project.docs(name), QVector3D(),
                                         frame(1.0)));
    QProcess python;
    // A parser that shares no code with the writer reads the file. It writes raw UTF-8 bytes to
    // its output, so the locale cannot alter the name; a parse error ends it with an exit code
    // other than 0.
    python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                            "root = E.parse(sys.argv[1]).getroot()\n"
                            "sys.stdout.buffer.write(root.find('.//PlanData').text.encode())\n"),
             project.planXml()});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    // The stored path is relative to the project folder and has backslashes, whatever system wrote
    // it.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()), "Misc\\Docu\\" + name);

    // And this system reads back the same file name.
    touch(project.docs(name));
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project.path(), frame(1.0));
    QCOMPARE(io.getPathToPlanImage(), project.docs(name));
}

void TestPlanSettings::readsValues_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QVector3D>("translation");
    QTest::addColumn<QVector3D>("planScale");
    QTest::addColumn<QVector3D>("rotation");

    // The file has its height last and its X mirrored: 10,20,5 becomes X = -10, Y = 5, Z = 20.
    QTest::newRow("translation at scale 1")
            << QByteArray("<PlanTranslation id=\"ref-4\">10,20,5</PlanTranslation>") << 1.0
            << QVector3D(-10, 5, 20) << QVector3D(1, 1, 1) << QVector3D();
    // The projector's scale applies to X and Z only: -10 * 0.5 = -5 and 20 * 0.5 = 10, while the
    // height 5 stays.
    QTest::newRow("translation at scale 0.5")
            << QByteArray("<PlanTranslation id=\"ref-4\">10,20,5</PlanTranslation>") << 0.5
            << QVector3D(-5, 5, 10) << QVector3D(1, 1, 1) << QVector3D();
    // Unlike the translation, rotation and scale are only reordered and keep their signs: 2,3,4
    // becomes (2, 4, 3), and 90 about the file's Z becomes 90 about Y.
    QTest::newRow("rotation and scale swap y and z")
            << QByteArray("<PlanRotation>0,0,90</PlanRotation><PlanScale>2,3,4</PlanScale>") << 1.0
            << QVector3D() << QVector3D(2, 4, 3) << QVector3D(0, 90, 0);
    // The prefix is part of the name, so this element is passed over and the scale keeps its
    // default (1, 1, 1).
    QTest::newRow("another prefix is another element")
            << QByteArray("<a2:PlanScale>2,3,4</a2:PlanScale>") << 1.0 << QVector3D()
            << QVector3D(1, 1, 1) << QVector3D();
    QTest::newRow("a later element wins")
            << QByteArray("<PlanScale>2,3,4</PlanScale><PlanScale>5,5,5</PlanScale>") << 1.0
            << QVector3D() << QVector3D(5, 5, 5) << QVector3D();
    QTest::newRow("UseMQTranslation with content changes nothing")
            << QByteArray("<UseMQTranslation>1,2,3</UseMQTranslation>") << 1.0 << QVector3D()
            << QVector3D(1, 1, 1) << QVector3D();
}

void TestPlanSettings::readsValues()
{
    QFETCH(QByteArray, values);
    QFETCH(double, scale);
    QFETCH(QVector3D, translation);
    QFETCH(QVector3D, planScale);
    QFETCH(QVector3D, rotation);

    Project project;
    project.writePlanXml(planXml(values));
    PlanSettingsIO io;
    // Loading comes first; the settings asked for afterwards come from what it read.
    io.tryToLoadPlanSettings(project.path(), frame(scale));
    const PlanSettings settings = io.getPlanSettings(frame(scale));
    QCOMPARE(settings.planTranslation, translation);
    QCOMPARE(settings.planScale, planScale);
    QCOMPARE(settings.planRotation, rotation);
    QCOMPARE(settings.projectPath, project.path());
}

// Exactly three finite numbers make a vector. Each row breaks that rule in another way, and none
// may be taken over in part.
void TestPlanSettings::unreadableVectors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("two numbers") << QByteArray("2,3");
    QTest::newRow("four numbers") << QByteArray("2,3,4,5");
    QTest::newRow("empty part") << QByteArray("2,,4");
    QTest::newRow("letters") << QByteArray("a,b,c");
    QTest::newRow("not finite") << QByteArray("inf,1,1");
}

void TestPlanSettings::unreadableVectors()
{
    QFETCH(QByteArray, text);
    Project project;
    // The same bad text goes into three elements, so each of them has to fall back on its own.
    project.writePlanXml(planXml("<PlanScale>" + text + "</PlanScale><PlanTranslation>" + text
                                 + "</PlanTranslation><MQTranslation>" + text
                                 + "</MQTranslation>"));
    LogCapture log;
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project.path(), frame(0.5));
    const PlanSettings settings = io.getPlanSettings(frame(0.5));
    QCOMPARE(settings.planScale, QVector3D(1, 1, 1));
    QCOMPARE(settings.planTranslation, QVector3D());
    // The reference point falls back to the projector's origin.
    QVERIFY(qAbs(settings.planReferencePoint.x - frame(0.5).origin.x) < 1e-6);
    QVERIFY(qAbs(settings.planReferencePoint.z - frame(0.5).origin.z) < 1e-6);
    const QString line = "Failed to convert \"" + QString::fromUtf8(text) + "\" to vector.";
    // One error for each element, quoting the text as it stands in the file.
    QCOMPARE(log.texts("[Log][error  ]", source), (QStringList{line, line, line}));
}

void TestPlanSettings::zeroScaleIsNotTaken_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("all zero") << QByteArray("0,0,0");
    QTest::newRow("one axis zero") << QByteArray("2,0,3");
    // 1e-50 is above zero as a double but becomes 0 as a float, so the test for zero has to hold
    // for the converted value.
    QTest::newRow("below single precision") << QByteArray("1e-50,1,1");
}

// The plan would vanish, and saving it again would write a translation that is no number.
void TestPlanSettings::zeroScaleIsNotTaken()
{
    QFETCH(QByteArray, text);
    Project project;
    project.writePlanXml(planXml("<PlanScale>" + text + "</PlanScale>"));
    LogCapture log;
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project.path(), frame(1.0));
    // A single zero axis refuses the whole vector: 2,0,3 gives (1, 1, 1) and not a mixture with
    // the default.
    QCOMPARE(io.getPlanSettings(frame(1.0)).planScale, QVector3D(1, 1, 1));
    QCOMPARE(log.texts("[Log][error  ]", source).size(), 1);
}

// The stored path may come from another computer. What counts is the part after the project
// folder's name, and it has to lead into Misc/Docu.
void TestPlanSettings::planDataStaysInTheDocuments_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("written by this system") << "Misc\\Docu\\plan.pdf" << true;
    QTest::newRow("office path with the project folder")
            << "C:\\Projekte\\Nordstrasse\\Misc\\Docu\\plan.pdf" << true;
    // The folder's name is found inside AltNordstrasse too, and what follows it is still
    // Misc\Docu\plan.pdf.
    QTest::newRow("project folder inside a longer name")
            << "C:\\AltNordstrasse\\Misc\\Docu\\plan.pdf" << true;
    // The first hit decides: what follows it is not the documents folder.
    QTest::newRow("project folder named twice")
            << "C:\\Nordstrasse\\Nordstrasse\\Misc\\Docu\\plan.pdf" << false;
    QTest::newRow("climbing out") << "..\\..\\x.pdf" << false;
    QTest::newRow("climbing out of the documents") << "Misc\\Docu\\..\\..\\x.pdf" << false;
    QTest::newRow("drive path elsewhere") << "C:\\W\\x.png" << false;
    QTest::newRow("absolute path") << "/etc/hostname" << false;
    // As text this path lies in the documents folder; only following the link shows that the file
    // is outside.
    QTest::newRow("link out of the documents") << "Misc\\Docu\\link.pdf" << false;
}

void TestPlanSettings::planDataStaysInTheDocuments()
{
    QFETCH(QString, stored);
    QFETCH(bool, accepted);

    Project project;
    touch(project.docs(QStringLiteral("plan.pdf")));
    // Each place that a refused relative path leads to gets a real file. Without them a path could
    // be refused merely because nothing is there, and the test would prove nothing about the
    // folder check.
    touch(project.root() + QStringLiteral("/x.pdf"));
    touch(project.path() + QStringLiteral("x.pdf"));
    // With its backslashes turned, C:\W\x.png is also a relative path, so a folder really named C:
    // is made inside the project.
    QDir(project.path()).mkpath(QStringLiteral("C:/W"));
    touch(project.path() + QStringLiteral("C:/W/x.png"));
    QVERIFY(QFile::link(project.root() + QStringLiteral("/x.pdf"),
                        project.docs(QStringLiteral("link.pdf"))));
    project.writePlanXml(planXml("<PlanData>" + stored.toUtf8() + "</PlanData>"));

    LogCapture log;
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project.path(), frame(1.0));
    if (accepted) {
        // Every accepted spelling has to end at the same file in this project, whatever folder it
        // named before.
        QCOMPARE(io.getPathToPlanImage(), project.docs(QStringLiteral("plan.pdf")));
        QVERIFY(log.texts("[Log][error  ]", source).isEmpty());
    } else {
        // A refused path is reported once and leaves the picture's path empty.
        QCOMPARE(io.getPathToPlanImage(), QString());
        QCOMPARE(log.texts("[Log][error  ]", source).size(), 1);
    }
}

void TestPlanSettings::roundTrip_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("projector scale 1") << 1.0;
    QTest::newRow("projector scale 0.5") << 0.5;
}

void TestPlanSettings::roundTrip()
{
    QFETCH(double, scale);
    Project project;
    const QVector3D position(-12.5f, 0.75f, 33.25f);
    const QVector3D planScale(2.5f, 1.0f, 2.5f);
    const QVector3D correction(50.0f, 0.0f, -25.0f);
    Qt3DCore::QTransform transform;
    // The matrix does not hold the position itself. The scaled reference point (125, 0, -62.5),
    // turned by 30 degrees, is about (77.0, 0, -116.6), so the matrix has X = -12.5 - 77.0 = -89.5
    // and Z = 33.25 + 116.6 = 149.9.
    transform.setMatrix(placed(position, 30.0f, planScale, correction));
    touch(project.docs(QStringLiteral("plan.png")));
    // Saving gets the same correction, as it has to take the turned and scaled reference point out
    // again to store the position.
    QVERIFY(PlanSettingsIO::savePlanFile(project.path(), transform,
                                         project.docs(QStringLiteral("plan.png")), correction,
                                         frame(scale)));

    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project.path(), frame(scale));
    const PlanSettings settings = io.getPlanSettings(frame(scale));
    // Compared with a tolerance, since the turn and the text form both round.
    QVERIFY2(close(settings.planTranslation, position),
             qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(settings.planTranslation.x())
                                .arg(settings.planTranslation.y())
                                .arg(settings.planTranslation.z())));
    QVERIFY(close(settings.planScale, planScale));
    QVERIFY(close(settings.planRotation, QVector3D(0, 30, 0)));
    // The reference point has to come back as the projector's origin at either scale, so what
    // saving does with the scale has to be undone on loading.
    QVERIFY(qAbs(settings.planReferencePoint.x - frame(scale).origin.x) < 1e-6);
    QVERIFY(qAbs(settings.planReferencePoint.y - frame(scale).origin.y) < 1e-6);
    QVERIFY(qAbs(settings.planReferencePoint.z - frame(scale).origin.z) < 1e-6);
    QCOMPARE(settings.pathToPlanImage, project.docs(QStringLiteral("plan.png")));
}

void TestPlanSettings::missingOrBrokenFile()
{
    Project project;
    {
        // Each case has its own block, so its LogCapture sees only the messages of that case.
        LogCapture log;
        PlanSettingsIO io;
        io.tryToLoadPlanSettings(project.path(), frame(1.0));
        QCOMPARE(io.getPathToPlanImage(), QString());
        // A project without a plan.xml is a normal state and is logged as information, not as an
        // error.
        QCOMPARE(log.texts("[Log][info   ]", source), QStringList{"plan.xml was not found"});
    }
    {
        // The closing tag does not match. The path stands before the mistake and names a file that
        // exists, yet nothing read from a broken file may be kept.
        project.writePlanXml(planXml("<PlanData>Misc\\Docu\\plan.pdf</PlanDat>"));
        touch(project.docs(QStringLiteral("plan.pdf")));
        LogCapture log;
        PlanSettingsIO io;
        io.tryToLoadPlanSettings(project.path(), frame(1.0));
        QCOMPARE(io.getPathToPlanImage(), QString());
        QCOMPARE(log.texts("[Log][error  ]", source).size(), 1);
    }
    {
        // An entity declaration is refused before anything is expanded.
        project.writePlanXml("<!DOCTYPE a [<!ENTITY x \"xxxxxxxx\">]>"
                             + planXml("<PlanData>&x;</PlanData>"));
        LogCapture log;
        PlanSettingsIO io;
        io.tryToLoadPlanSettings(project.path(), frame(1.0));
        QCOMPARE(io.getPathToPlanImage(), QString());
        QCOMPARE(log.texts("[Log][error  ]", source).size(), 1);
    }
}

void TestPlanSettings::cannotSave()
{
    Project project;
    // Without its folder the file cannot be created, and saving has to return false instead of
    // making the folder.
    QVERIFY(QDir(project.path() + "Module/3D").removeRecursively());
    LogCapture log;
    Qt3DCore::QTransform transform;
    QVERIFY(!PlanSettingsIO::savePlanFile(project.path(), transform,
                                          project.docs(QStringLiteral("plan.png")), QVector3D(),
                                          frame(1.0)));
    QCOMPARE(log.texts("[Log][info   ]", source), QStringList{"Cannot save plan.xml"});
    QVERIFY(!QFile::exists(project.planXml()));
}

QTEST_MAIN(TestPlanSettings)
#include "tst_plansettings.moc"
