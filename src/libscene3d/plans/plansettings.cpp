/*
 * Reads and writes plan.xml, the SOAP-style file that holds a plan's reference point, translation,
 * scale, rotation and file path. Loading resets all values, parses the file and keeps the numbers
 * in the Zd system; the getters convert them to the Merivane system for the frame they are given,
 * so one load can serve several frames. Saving goes the other way, from a transform and a frame to
 * text written in one go. The stored path is Windows-style, and on loading it is rebuilt under the
 * project path and accepted only inside the documents folder.
 */
#include "libscene3d/plans/plansettings.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/wholefile.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/planfiles.h"

#include <Qt3DCore/QTransform>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMatrix4x4>
#include <QStringList>

#include <cmath>

namespace Tavrin::View3d {

namespace {

const QString &planSettingsSource()
{
    static const QString source = QStringLiteral("View3DLibrary::PlanSettingsIO");
    return source;
}

void logPlanSettings(Logging::CLogger::LogLevel level, const QString &text)
{
    Logging::CLogger::logMessage(level, planSettingsSource(), text);
}

// A file name with "&" or "<" would otherwise make the whole file unreadable.
QString escaped(const QString &text)
{
    // The apostrophe comes last: replaced first, the ampersand of its entity would itself be
    // escaped by toHtmlEscaped.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

// A zero scale hides the plan and, inverted at the next save, writes a translation that is no
// number: such a file's scale is not taken.
bool usableScale(const QVector3D &scale)
{
    for (int i = 0; i < 3; ++i) {
        // isnormal refuses zero, subnormal, infinite and NaN values but lets negative ones
        // through. The test is made on floats, so a stored 1e-50, which is a valid double, has
        // already become 0 here and is refused.
        if (!std::isnormal(scale[i])) {
            logPlanSettings(Logging::CLogger::Error,
                            QStringLiteral("The plan scale %1,%2,%3 is not usable")
                                    .arg(double(scale.x()))
                                    .arg(double(scale.y()))
                                    .arg(double(scale.z())));
            return false;
        }
    }
    return true;
}

} // namespace

const char PlanSettingsIO::m_soapEnvelopeHeaderTag[] =
        "<SOAP-ENV:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:clr=\"http://schemas.microsoft.com/soap/encoding/clr/1.0\" "
        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\n";
const char PlanSettingsIO::m_soapBodyHeaderTag[] = "<SOAP-ENV:Body>\n";
// The prefix a1 declared here has to match the closing tag below. The reader finds the settings by
// their depth and does not look at this element's name.
const char PlanSettingsIO::m_soapSettingsPlanHeaderTag[] =
        "<a1:SettingsPlan id=\"ref-1\" "
        "xmlns:a1=\"http://schemas.microsoft.com/clr/nsassem/OSTREL.App.Tavrin3D.ZD/"
        "Tavrin3DZD%2C%20Version%3D1.2019.7.4%2C%20Culture%3Dneutral%2C%20PublicKeyToken%3Dnull\">"
        "\n";
// This and the other bare names serve both directions: the reader compares them with node names,
// and the writer puts them into tags. Changing one would leave its value unread in files saved
// before.
const char PlanSettingsIO::m_soapMQTranslationTag[] = "MQTranslation";
// Written to every file, but the reader has no branch for it and passes it over.
const char PlanSettingsIO::m_soapUseMQTranslationTag[] =
        "<UseMQTranslation xsi:type=\"xsd:anyType\" xsi:null=\"1\"/>\n";
const char PlanSettingsIO::m_soapPlanTranslationTag[] = "PlanTranslation";
const char PlanSettingsIO::m_soapPlanScaleTag[] = "PlanScale";
const char PlanSettingsIO::m_soapPlanRotationTag[] = "PlanRotation";
const char PlanSettingsIO::m_soapPlanDataTag[] = "PlanData";
const char PlanSettingsIO::m_soapSettingsPlanCloseTag[] = "</a1:SettingsPlan>\n";
const char PlanSettingsIO::m_soapBodyClosingTag[] = "</SOAP-ENV:Body>\n";
const char PlanSettingsIO::m_soapEnvelopeCloseTag[] = "</SOAP-ENV:Envelope>\n";

// Takes a snapshot of the projector, so that a whole load or save computes with one scale and one
// origin even if the projector changes meanwhile.
ProjectorFrame ProjectorFrame::current()
{
    const GdalGeoProjector *projector = GdalGeoProjector::instance();
    ProjectorFrame frame;
    frame.initialized = projector->initialized();
    frame.scale = projector->scale();
    frame.origin = projector->origin();
    return frame;
}

// Zd has its height in z and Merivane in y; x changes its sign, and only the two ground axes are
// scaled. With s = 2, Zd (1, 2, 3) becomes (-2, 3, 4), and the way back gives (1, 2, 3) again.
// Coming from Merivane, s is a divisor and must not be zero.
QVector3D ZdMerivaneUnitConverter::getTranslationInCoordinateSystem(const QVector3D &v,
                                                                    CoordinateSystem from,
                                                                    CoordinateSystem to, float s)
{
    if (from == to)
        return v;
    if (from == ZdSystem)
        return QVector3D(-s * v.x(), v.z(), s * v.y());
    return QVector3D(-v.x() / s, v.z() / s, v.y());
}

// The same mapping as for translations, but in doubles, because reference points can be too large
// for a float to keep their decimals.
Vector3D<double> ZdMerivaneUnitConverter::getPlanReferencePointInCoordinateSystem(
        const Vector3D<double> &v, CoordinateSystem from, CoordinateSystem to, float scale)
{
    if (from == to)
        return v;
    const double s = double(scale);
    if (from == ZdSystem)
        return Vector3D<double>(-s * v.x, v.z, s * v.y);
    return Vector3D<double>(-v.x / s, v.z / s, v.y);
}

// Exchanging y and z undoes itself, so one formula serves both directions. Neither sign nor scene
// scale comes in, since these values are angles or factors and not lengths.
QVector3D ZdMerivaneUnitConverter::getRotationOrScaleInCoordinateSystem(const QVector3D &v,
                                                                        CoordinateSystem from,
                                                                        CoordinateSystem to)
{
    if (from == to)
        return v;
    return QVector3D(v.x(), v.z(), v.y());
}

PlanSettingsIO::PlanSettingsIO()
{
    resetPreviouslyReadValues();
}

void PlanSettingsIO::resetPreviouslyReadValues()
{
    m_planReferencePoint = Vector3D<double>(0, 0, 0);
    m_planTranslation = QVector3D();
    m_planScale = QVector3D(1, 1, 1);
    m_planRotation = QVector3D();
    m_projectPath.clear();
    m_pathToPlanImage.clear();
}

// No separator is put in after projectPath, so it has to end with a slash.
QString PlanSettingsIO::planFilePath(const QString &projectPath)
{
    return projectPath + Database::CFileSystemNames::graphics3DPathPart()
           + QStringLiteral("plan.xml");
}

// The reset comes first, so a missing or unreadable file leaves the defaults and an empty image
// path, which loadPlanFromProject takes as no plan. The frame matters only when the file's
// reference point cannot be read.
void PlanSettingsIO::tryToLoadPlanSettings(const QString &projectPath, const ProjectorFrame &frame)
{
    resetPreviouslyReadValues();
    // Set before the elements are read, because the plan's path is both rebuilt and checked
    // against it.
    m_projectPath = projectPath.trimmed();
    QFile file(planFilePath(m_projectPath));
    if (!file.open(QIODevice::ReadOnly)) {
        logPlanSettings(Logging::CLogger::Info, QStringLiteral("plan.xml was not found"));
        return;
    }
    const QDomElement root = getRootDomFromQDevice(&file);
    file.close();
    if (root.isNull())
        return;
    readPlanSettingsFromDom(root, frame);
}

// Gives a null element when the document cannot be read; the caller then stays with the defaults.
QDomElement PlanSettingsIO::getRootDomFromQDevice(QIODevice *device)
{
    // The file comes from the office software, the cloud or a USB stick.
    Misc::BoundedXmlReader reader;
    reader.setDevice(device);
    QDomDocument document;
    if (!reader.readDocument(document)) {
        logPlanSettings(Logging::CLogger::Error, reader.errorString());
        return QDomElement();
    }
    return document.documentElement();
}

// The values lie three levels below the root: envelope, body, settings, value. The names on the
// way down are not checked, so another namespace prefix does no harm. When a value occurs twice,
// the later one wins.
void PlanSettingsIO::readPlanSettingsFromDom(const QDomElement &root, const ProjectorFrame &frame)
{
    for (QDomNode a = root.firstChild(); !a.isNull(); a = a.nextSibling()) {
        for (QDomNode b = a.firstChild(); !b.isNull(); b = b.nextSibling()) {
            for (QDomNode c = b.firstChild(); !c.isNull(); c = c.nextSibling())
                extractDataFromSettingPlanElem(c, frame);
        }
    }
}

// Each branch sets a field of its own without needing another, so the order of the elements in the
// file does not matter. Text nodes and unknown elements match no branch.
void PlanSettingsIO::extractDataFromSettingPlanElem(const QDomNode &node,
                                                    const ProjectorFrame &frame)
{
    const QString name = node.nodeName();
    const QString text = node.toElement().text();
    bool ok = false;
    if (name == QLatin1String(m_soapMQTranslationTag)) {
        const Vector3D<double> v = convertTextToQVector(text, ok);
        if (ok) {
            // The file holds the negated reference point, and savePlanFile negates it in the same
            // way. With a scene scale of 2, an origin of (-200, 5, 300) is saved as -100,-150,-5;
            // it is turned into (100, 150, 5) here and comes back from getPlanReferencePoint as
            // (-200, 5, 300).
            m_planReferencePoint = v * -1.0;
        } else {
            // The current origin, so that the reference point read back equals it.
            m_planReferencePoint = ZdMerivaneUnitConverter::getPlanReferencePointInCoordinateSystem(
                    frame.origin, ZdMerivaneUnitConverter::MerivaneSystem,
                    ZdMerivaneUnitConverter::ZdSystem, frame.sceneScale());
        }
    } else if (name == QLatin1String(m_soapPlanTranslationTag)) {
        const Vector3D<double> v = convertTextToQVector(text, ok);
        m_planTranslation = ok ? v.toQVector3D() : QVector3D();
    } else if (name == QLatin1String(m_soapPlanScaleTag)) {
        const Vector3D<double> v = convertTextToQVector(text, ok);
        // usableScale is asked only about text that was converted, so bad text is logged once and
        // not a second time as a bad scale.
        m_planScale = ok && usableScale(v.toQVector3D()) ? v.toQVector3D() : QVector3D(1, 1, 1);
    } else if (name == QLatin1String(m_soapPlanRotationTag)) {
        const Vector3D<double> v = convertTextToQVector(text, ok);
        m_planRotation = ok ? v.toQVector3D() : QVector3D();
    } else if (name == QLatin1String(m_soapPlanDataTag)) {
        m_pathToPlanImage = confinedToDocuments(getLinuxSpecificPathOrEmptyString(text));
    }
}

// The plan file must lie in the project's documents folder: the loaders read it, and for a
// PDF or a swap they delete files next to it, so a stored "..\..\x" must not reach elsewhere.
QString PlanSettingsIO::confinedToDocuments(const QString &path) const
{
    // An empty path is passed on without a log entry, as there is no file to check.
    if (path.isEmpty())
        return path;
    if (!PlanFiles::inDocuments(m_projectPath, path)) {
        logPlanSettings(
                Logging::CLogger::Error,
                QStringLiteral("The plan file %1 is not in the project's documents folder; no plan "
                               "is loaded")
                        .arg(path));
        return QString();
    }
    return path;
}

Vector3D<double> PlanSettingsIO::convertTextToQVector(const QString &text, bool &ok) const
{
    // Empty parts are kept so that they count: "1,2,3," has four parts and is refused instead of
    // passing as three.
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    double values[3] = {0, 0, 0};
    ok = parts.size() == 3;
    for (int i = 0; ok && i < parts.size(); ++i) {
        values[i] = parts[i].toDouble(&ok);
        ok = ok && std::isfinite(values[i]);
    }
    if (!ok) {
        logPlanSettings(Logging::CLogger::Error, QStringLiteral("Failed to convert \"") + text
                                                         + QStringLiteral("\" to vector."));
        return Vector3D<double>(0, 0, 0);
    }
    return Vector3D<double>(values[0], values[1], values[2]);
}

// Replaces everything up to the project's folder name by the local project path. For the project
// /data/M12/, a stored C:\Work\M12\Misc\Docu\a.pdf is cut after M12 and its separator and becomes
// /data/M12/Misc/Docu/a.pdf. A path without the folder name is taken as relative to the project.
// The result is empty when the project path has no folder in it.
QString PlanSettingsIO::getLinuxSpecificPathOrEmptyString(const QString &storedPath) const
{
    const QStringList parts = m_projectPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    const QString folder = parts.last();
    QString rest = storedPath;
    const int at = storedPath.indexOf(folder);
    if (at >= 0)
        rest = storedPath.mid(at + folder.size() + 1);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_projectPath + rest;
}

// Keeps only the file name and puts the documents folder before it, so the stored path does not
// depend on where the project lies. Without a slash lastIndexOf gives -1, and the whole text is
// the name.
QString PlanSettingsIO::getWindowsSpecificPathOrEmptyString(const QString &fullPath)
{
    const QString name = fullPath.mid(fullPath.lastIndexOf(QLatin1Char('/')) + 1);
    QString result = Database::CFileSystemNames::documentationPathPart() + name;
    result.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return result;
}

// Changes nothing in the object, so the loader can call it once before the load and again with the
// projector's newer frame when the plan is there.
PlanSettings PlanSettingsIO::getPlanSettings(const ProjectorFrame &frame) const
{
    PlanSettings settings;
    settings.planReferencePoint = getPlanReferencePoint(frame);
    settings.planTranslation = getPlanTranslation(frame);
    settings.planScale = getPlanScale();
    settings.planRotation = getPlanRotation();
    settings.projectPath = m_projectPath;
    settings.pathToPlanImage = m_pathToPlanImage;
    return settings;
}

Vector3D<double> PlanSettingsIO::getPlanReferencePoint(const ProjectorFrame &frame) const
{
    return ZdMerivaneUnitConverter::getPlanReferencePointInCoordinateSystem(
            m_planReferencePoint, ZdMerivaneUnitConverter::ZdSystem,
            ZdMerivaneUnitConverter::MerivaneSystem, frame.sceneScale());
}

QVector3D PlanSettingsIO::getPlanTranslation(const ProjectorFrame &frame) const
{
    return ZdMerivaneUnitConverter::getTranslationInCoordinateSystem(
            m_planTranslation, ZdMerivaneUnitConverter::ZdSystem,
            ZdMerivaneUnitConverter::MerivaneSystem, frame.sceneScale());
}

// Takes no frame, unlike the translation: exchanging the axes does not depend on the scene scale.
QVector3D PlanSettingsIO::getPlanScale() const
{
    return ZdMerivaneUnitConverter::getRotationOrScaleInCoordinateSystem(
            m_planScale, ZdMerivaneUnitConverter::ZdSystem,
            ZdMerivaneUnitConverter::MerivaneSystem);
}

QVector3D PlanSettingsIO::getPlanRotation() const
{
    return ZdMerivaneUnitConverter::getRotationOrScaleInCoordinateSystem(
            m_planRotation, ZdMerivaneUnitConverter::ZdSystem,
            ZdMerivaneUnitConverter::MerivaneSystem);
}

QString PlanSettingsIO::getStartingTag(const QString &tag, int number)
{
    return QStringLiteral("<%1 id=\"ref-%2\">").arg(tag).arg(number);
}

QString PlanSettingsIO::getClosingTag(const QString &tag)
{
    return QStringLiteral("</%1>\n").arg(tag);
}

// The digits are significant ones, not decimals. QString::number writes a point as decimal sign
// whatever the locale, so the commas stay clear separators for convertTextToQVector.
QString PlanSettingsIO::convert3DVectorToString(const Vector3D<double> &v, int digits)
{
    return QString::number(v.x, 'g', digits) + QLatin1Char(',') + QString::number(v.y, 'g', digits)
           + QLatin1Char(',') + QString::number(v.z, 'g', digits);
}

// Gives the place where the correction point k ends up after the plan's scale, rotation and
// translation. With translation (10, 0, 0), 90 degrees about y, scale (2, 1, 2) and k = (3, 0, 0),
// c is (6, 0, 0), turns to (0, 0, -6) and yields (10, 0, -6). A scene scale of 2 makes this (-5,
// -3, 0) in the Zd system.
QVector3D PlanSettingsIO::getTranslationFromTransformationMatrix(
        const Qt3DCore::QTransform &transform, const QVector3D &k, float sceneScale)
{
    const float a = transform.rotationY();
    const QVector3D s = transform.scale3D();
    QMatrix4x4 m = transform.matrix();
    // Takes the scale out again, leaving rotation and translation. No component of the scale may
    // be zero here.
    m.scale(1.0f / s.x(), 1.0f / s.y(), 1.0f / s.z());
    // k is given in the plan's unscaled units, so it has to be scaled by hand now that the matrix
    // no longer does it. Its height is left out.
    const QVector3D c(s.x() * k.x(), 0.0f, s.z() * k.z());
    // Turning back about c and then moving by c leaves the last column as the translation plus the
    // rotated c.
    m = m * Qt3DCore::QTransform::rotateAround(c, -a, QVector3D(0, 1, 0));
    m.translate(c);
    const QVector3D t = m.column(3).toVector3D();
    return ZdMerivaneUnitConverter::getTranslationInCoordinateSystem(
            t, ZdMerivaneUnitConverter::MerivaneSystem, ZdMerivaneUnitConverter::ZdSystem,
            sceneScale);
}

bool PlanSettingsIO::savePlanFile(const QString &projectPath, const Qt3DCore::QTransform &transform,
                                  const QString &planFullPath,
                                  const QVector3D &translationCorrection,
                                  const ProjectorFrame &frame)
{
    // One scale for the reference point and the translation, as both are read back with a single
    // frame too.
    const float s = frame.sceneScale();
    const Vector3D<double> reference =
            ZdMerivaneUnitConverter::getPlanReferencePointInCoordinateSystem(
                    frame.origin, ZdMerivaneUnitConverter::MerivaneSystem,
                    ZdMerivaneUnitConverter::ZdSystem, s)
            * -1.0;
    const float rotation = transform.rotationY();
    const QVector3D translation =
            getTranslationFromTransformationMatrix(transform, translationCorrection, s);
    const QVector3D scale = ZdMerivaneUnitConverter::getRotationOrScaleInCoordinateSystem(
            transform.scale3D(), ZdMerivaneUnitConverter::MerivaneSystem,
            ZdMerivaneUnitConverter::ZdSystem);
    auto widened = [](const QVector3D &v) {
        return Vector3D<double>(double(v.x()), double(v.y()), double(v.z()));
    };

    QString text;
    text += QLatin1String(m_soapEnvelopeHeaderTag);
    text += QLatin1String(m_soapBodyHeaderTag);
    text += QLatin1String(m_soapSettingsPlanHeaderTag);
    // Writes the content as it is, so text that may hold special characters must be escaped by the
    // caller. The numbers in the ids are not looked at when the file is read.
    auto element = [&text](const char *tag, int number, const QString &content) {
        text += getStartingTag(QLatin1String(tag), number) + content
                + getClosingTag(QLatin1String(tag));
    };
    // Fifteen significant digits keep the decimals of large coordinates, which a shorter form
    // would round away.
    element(m_soapMQTranslationTag, 3, convert3DVectorToString(reference, 15));
    text += QLatin1String(m_soapUseMQTranslationTag);
    element(m_soapPlanTranslationTag, 4, convert3DVectorToString(widened(translation), 15));
    element(m_soapPlanScaleTag, 5, convert3DVectorToString(widened(scale), 15));
    // Only the turn about the vertical axis is saved. It stands in z, the Zd height axis, and
    // getPlanRotation brings it back to y. Eight digits suit a value that comes from a float.
    element(m_soapPlanRotationTag, 6,
            convert3DVectorToString(Vector3D<double>(0, 0, double(rotation)), 8));
    element(m_soapPlanDataTag, 7, escaped(getWindowsSpecificPathOrEmptyString(planFullPath)));
    text += QLatin1String(m_soapSettingsPlanCloseTag);
    text += QLatin1String(m_soapBodyClosingTag);
    text += QLatin1String(m_soapEnvelopeCloseTag);

    // Whole or not at all: a cut file would lose the plan's placement.
    if (!Misc::WholeFile::write(planFilePath(projectPath), text.toUtf8())) {
        logPlanSettings(Logging::CLogger::Info, QStringLiteral("Cannot save plan.xml"));
        return false;
    }
    return true;
}

// Does nothing for an empty path or a file already gone, and does not report whether the removal
// succeeded.
void PlanSettingsIO::deleteOldPlanFile(const QString &path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace Tavrin::View3d
