/*
 * Turns camera profile files into lists of CameraElementParam records and back. Both directions
 * share the folder test: outside the camera profile folder a file is still read or written, but
 * without records, and the call still succeeds. Reading goes through a bounded XML reader into a
 * DOM document, from which each CAMERATEXT child becomes one record. Writing builds the whole
 * document in memory first and touches the file only at the end. Failures are logged and returned
 * as false.
 */
#include "libdevicebackend/camerasettings/cameraprofilexml.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/cameraelement.h"
#include "libdevicebackend/camerasettings/camerasettings.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/wholefile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

using Tavrin::Logging::CLogger;

namespace Velk::CameraSettings {

namespace {

// Expects a file that is already open and closes it on success and on failure alike, so the
// callers have no close of their own. A failure is logged here, which is why they just return
// false.
bool parse(QFile &file, QDomDocument &document)
{
    Tavrin::Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    const bool ok = reader.readDocument(document);
    file.close();
    if (!ok)
        logCameraSettingsError(reader.errorString());
    return ok;
}

// A missing or empty element gives -1, text that is no decimal int gives 0: "12" is read as 12,
// "12a" as 0. A stored "-1" cannot be told from a missing element.
int readNumber(const QDomElement &element)
{
    if (!CameraProfileXmlReader::isValid(element))
        return -1;
    bool ok = false;
    const int number = element.text().toInt(&ok, 10);
    return ok ? number : 0;
}

// Missing elements give an empty string that is not null, so the record holds a text value in
// either case.
QString readText(const QDomElement &element)
{
    return CameraProfileXmlReader::isValid(element) ? element.text() : QString(QLatin1String(""));
}

} // namespace

// Compares the paths as text after taking trailing slashes off both. With the profile folder
// "/data/camera/", the file "/data/camera/a.xml" matches and "/data/camera/sub/a.xml" does not.
// Symbolic links are not resolved, so the same folder reached through a link counts as another
// one.
bool inCameraProfileFolder(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    QString profiles = CameraSettings::cameraProfilePath();
    // The size check keeps the root folder "/" from being cut down to an empty string.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    while (profiles.size() > 1 && profiles.endsWith(QLatin1Char('/')))
        profiles.chop(1);
    return folder == profiles;
}

CameraProfileXmlReader::CameraProfileXmlReader(QObject *parent) : QObject(parent) { }

// An element that is present but has no text counts as missing, which is what leads readNumber to
// -1 for it.
bool CameraProfileXmlReader::isValid(const QDomElement &element)
{
    return !element.isNull() && !element.text().isEmpty();
}

// Fills in the header only after the file has been parsed; on failure it stays as it was. A root
// other than PROFILE is no error and leaves "readonly" at "false". That entry is text, not a bool.
bool CameraProfileXmlReader::readHeader(const QString &path, QHash<QString, QVariant> &header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logCameraSettingsError(QStringLiteral("Cannot open camera xml settings file: ") + path);
        return false;
    }
    QDomDocument document;
    if (!parse(file, document))
        return false;
    QString readOnly = QStringLiteral("false");
    const QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String("PROFILE"))
        readOnly = root.attribute(QStringLiteral("readonly"), QStringLiteral("false"));
    // The caption comes from the file name up to its first dot, so "Pipe.v2.xml" gives "Pipe". The
    // name attribute in the file is not consulted.
    header.insert(QStringLiteral("caption"), QFileInfo(path).baseName());
    header.insert(QStringLiteral("readonly"), readOnly);
    return true;
}

// The list must be empty on entry, since records are appended to it. The document must hold
// exactly one PROFILE element, at whatever depth. A file outside the profile folder yields true
// and an empty list, so true does not mean that records were found.
bool CameraProfileXmlReader::readElements(const QString &path, QList<CameraElementParam> &elements)
{
    if (!elements.isEmpty()) {
        logCameraSettingsError(
                QStringLiteral("Profile setting storage should be empty before loading data"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logCameraSettingsError(QStringLiteral("Cannot open osd xml settings file: ") + path);
        return false;
    }
    QDomDocument document;
    if (!parse(file, document))
        return false;
    const QDomNodeList profiles = document.elementsByTagName(QStringLiteral("PROFILE"));
    if (profiles.size() != 1) {
        logCameraSettingsError(QStringLiteral("Element size is not correct."));
        return false;
    }
    const bool inFolder = inCameraProfileFolder(path);
    const QDomNodeList children = profiles.at(0).childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode node = children.at(i);
        if (!inFolder || node.nodeName() != QLatin1String("CAMERATEXT"))
            continue;
        CameraElementParam param = parseCameraText(node);
        // The file stores no type. It is set here because writeElements passes over records whose
        // type is not CameraText.
        param.replace(Keys::Type, QVariant::fromValue(CameraElement::CameraText));
        elements.append(param);
    }
    return true;
}

CameraElementParam CameraProfileXmlReader::parseCameraText(const QDomNode &node) const
{
    CameraElementParam param;
    param.insert(Keys::Value, readNumber(node.firstChildElement(QStringLiteral("VALUE"))));
    param.insert(Keys::CameraRef, readText(node.firstChildElement(QStringLiteral("CAMERAREF"))));
    param.insert(Keys::Parameter, readText(node.firstChildElement(QStringLiteral("PARAMETER"))));
    // The writer leaves both limits out for EXPOSURE_MODE, so such a record comes back with -1 for
    // each.
    param.insert(Keys::MinimumValue,
                 readNumber(node.firstChildElement(QStringLiteral("MINIMUM_VALUE"))));
    param.insert(Keys::MaximumValue,
                 readNumber(node.firstChildElement(QStringLiteral("MAXIMUM_VALUE"))));
    return param;
}

CameraProfileXmlWriter::CameraProfileXmlWriter(QObject *parent) : QObject(parent) { }

// A record of another type is logged and left out, yet the rest is written and the result can
// still be true. False means that the file itself could not be written.
bool CameraProfileXmlWriter::writeElements(const QString &path,
                                           const QList<CameraElementParam> &elements)
{
    QByteArray bytes;
    {
        QXmlStreamWriter writer(&bytes);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(4);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("PROFILE"));
        writer.writeAttribute(QStringLiteral("readonly"), QStringLiteral("false"));
        writer.writeAttribute(QStringLiteral("name"), QString());
        if (inCameraProfileFolder(path)) {
            for (const CameraElementParam &param : elements) {
                if (CameraElement::readType(param) != CameraElement::CameraText) {
                    logCameraSettingsError(QStringLiteral("Camera type is not camera text."));
                    continue;
                }
                prepareCameraText(writer, param);
            }
        }
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    if (!Tavrin::Misc::WholeFile::write(path, bytes)) {
        logCameraSettingsError(QStringLiteral("Cannot open profile file for save: ") + path);
        return false;
    }
    return true;
}

void CameraProfileXmlWriter::prepareCameraText(QXmlStreamWriter &writer,
                                               const CameraElementParam &param)
{
    writer.writeStartElement(QStringLiteral("CAMERATEXT"));
    const QString parameter = param.readText(Keys::Parameter);
    createTextElement(writer, QStringLiteral("VALUE"), param.readInt(Keys::Value));
    createTextElement(writer, QStringLiteral("CAMERAREF"), param.readText(Keys::CameraRef));
    createTextElement(writer, QStringLiteral("PARAMETER"), parameter);
    // EXPOSURE_MODE is stored without limits; parseCameraText copes with their absence.
    if (parameter != QLatin1String("EXPOSURE_MODE")) {
        createTextElement(writer, QStringLiteral("MINIMUM_VALUE"),
                          param.readInt(Keys::MinimumValue));
        createTextElement(writer, QStringLiteral("MAXIMUM_VALUE"),
                          param.readInt(Keys::MaximumValue));
    }
    writer.writeEndElement();
}

void CameraProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &name,
                                               const QString &value)
{
    writer.writeTextElement(name, value);
}

void CameraProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &name,
                                               int value)
{
    writer.writeTextElement(name, QString::number(value));
}

// A plain string literal passed as value would land here, because C++ prefers pointer to bool over
// a conversion to QString. Wrap text in QStringLiteral.
void CameraProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &name,
                                               bool value)
{
    writer.writeTextElement(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Alpha comes first in the text: opaque red is written as "#ffff0000".
void CameraProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &name,
                                               const QColor &value)
{
    writer.writeTextElement(name, value.name(QColor::HexArgb));
}

// Keeps six significant digits, so 1234.5678 is written as "1234.57".
void CameraProfileXmlWriter::createTextElement(QXmlStreamWriter &writer, const QString &name,
                                               double value)
{
    writer.writeTextElement(name, QString::number(value, 'g', 6));
}

} // namespace Velk::CameraSettings
