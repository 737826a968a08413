/*
 * Keeps the path of the startup camera profile in a small XML file and works out the paths around
 * it. Reading and writing both begin with copySettingsFile, which puts the template in place when
 * there is no working copy yet. Reading then walks from CAMERA through PROFILES to CURRENT, while
 * writing produces a whole new document with just these three elements. The class has only static
 * functions and keeps no state between calls, so each read goes to the file again.
 */
#include "libdevicebackend/camerasettings/camerasettings.h"

#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/camerasettings/camerasettingslog.h"
#include "libdevicesystem/cvelkfilehandler.h"
#include "liblogging/clogger.h"
#include "libmisc/boundedxmlreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libmisc/wholefile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>

using Tavrin::Logging::CLogger;

namespace Velk::CameraSettings {

const QString CameraSettings::m_settingsProfileFile = QStringLiteral("CameraSettings.xml");
const QString CameraSettings::m_defaultCameraProfileFile =
        QStringLiteral("/media/userdata/camera/VelkCameraSystemDefault.xml");

QString CameraSettings::xmlDefaultCameraProfilePath()
{
    return Library::CVelkFileHandler::unitPath(m_defaultCameraProfileFile);
}

// cleanPath folds doubled slashes, so a settings directory with or without a trailing slash gives
// the same path.
QString CameraSettings::xmlSettingsPath()
{
    return QDir::cleanPath(CApplicationDirectories::settingsDirectory() + QLatin1Char('/')
                           + m_settingsProfileFile);
}

QString CameraSettings::xmlConfigPath()
{
    return QDir::cleanPath(CApplicationDirectories::readonlyConfigDirectory() + QLatin1Char('/')
                           + m_settingsProfileFile);
}

QString CameraSettings::cameraProfilePath()
{
    return Library::CVelkFileHandler::userDataDirPath() + QStringLiteral("/camera");
}

// An existing working copy is never overwritten here, so the stored choice survives. The result of
// the copy is not looked at; if it fails, getDefaultProfile logs that it cannot open the file.
void CameraSettings::copySettingsFile()
{
    const QString working = xmlSettingsPath();
    if (QFile::exists(working))
        return;
    Tavrin::Misc::WholeFile::copy(xmlConfigPath(), working);
}

// The document must contain exactly one CAMERA element. A missing PROFILES or CURRENT gives a null
// string without a log line, whereas an unreadable file or a wrong CAMERA count is logged.
QString CameraSettings::getDefaultProfile()
{
    copySettingsFile();
    QFile file(xmlSettingsPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logCameraSettingsError(QStringLiteral(" Cannot open camera xml settings file"));
        return QString();
    }
    QDomDocument document;
    Tavrin::Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    if (!reader.readDocument(document)) {
        file.close();
        logCameraSettingsError(reader.errorString());
        return QString();
    }
    file.close();
    const QDomNodeList cameras = document.elementsByTagName(QStringLiteral("CAMERA"));
    if (cameras.size() != 1) {
        logCameraSettingsError(QStringLiteral("Element size is not correct."));
        return QString();
    }
    const QDomElement profiles =
            cameras.at(0).toElement().firstChildElement(QStringLiteral("PROFILES"));
    // Safe to ask even if PROFILES is missing: a null element returns a null child, and both are
    // checked together below.
    const QDomElement current = profiles.firstChildElement(QStringLiteral("CURRENT"));
    if (profiles.isNull() || current.isNull())
        return QString();
    const QString path = current.text().trimmed();
    CLogger::logMessage(CLogger::Info, Backend::LogSourceCameraSettings,
                        QStringLiteral("Startup Camera profile path: ") + path);
    return path;
}

// Builds the file from scratch instead of editing the old one, so anything else in the working
// copy is gone after a successful call. The path is stored as given, without a check that the
// profile exists.
bool CameraSettings::setDefaultProfile(const QString &path)
{
    copySettingsFile();
    QByteArray body;
    {
        QXmlStreamWriter writer(&body);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(4);
        writer.writeStartElement(QStringLiteral("CAMERA"));
        writer.writeStartElement(QStringLiteral("PROFILES"));
        writer.writeTextElement(QStringLiteral("CURRENT"), path);
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    // The writer opens the first element on a line of its own.
    while (body.startsWith('\n'))
        body.remove(0, 1);
    // The writer is never told to start a document, so the XML declaration is put in front by
    // hand, after the leading line breaks are gone. A declaration must be the very first thing in
    // an XML file.
    const QByteArray bytes = QByteArrayLiteral("<?xml version=\"1.0\"?>\n") + body;
    const QString working = xmlSettingsPath();
    if (!Tavrin::Misc::WholeFile::write(working, bytes)) {
        logCameraSettingsError(QStringLiteral("Cannot open osd settings file for save: ")
                               + working);
        return false;
    }
    CLogger::logMessage(CLogger::Info, Backend::LogSourceCameraSettings,
                        QStringLiteral("Saving current profile: ") + path);
    return true;
}

} // namespace Velk::CameraSettings
