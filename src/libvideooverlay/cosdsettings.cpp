#include "libvideooverlay/cosdsettings.h"

#include "libmisc/boundedxmlreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libvideooverlay/overlaylog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace Tavrin::VideoOverlay {

namespace {
const QString osdSettingsFileName = QStringLiteral("OsdSettings.xml");
}

QString COsdSettings::xmlSettingsPath()
{
    return QDir::cleanPath(CApplicationDirectories::settingsDirectory() + QDir::separator()
                           + osdSettingsFileName);
}

QString COsdSettings::xmlConfigPath()
{
    return QDir::cleanPath(CApplicationDirectories::readonlyConfigDirectory() + QDir::separator()
                           + osdSettingsFileName);
}

void COsdSettings::copySettingsFile()
{
    if (!QFile::exists(xmlSettingsPath()))
        QFile::copy(xmlConfigPath(), xmlSettingsPath());
}

QString COsdSettings::getDefaultProfile()
{
    copySettingsFile();
    QFile file(xmlSettingsPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        overlayLog(Logging::CLogger::Error, QStringLiteral(" Cannot open osd xml settings file"));
        return QString();
    }
    Misc::BoundedXmlReader reader;
    reader.setDevice(&file);
    QDomDocument document;
    if (!reader.readDocument(document)) {
        overlayLog(Logging::CLogger::Error, reader.errorString());
        return QString();
    }
    file.close();
    const QDomNodeList osd = document.elementsByTagName(QStringLiteral("OSD"));
    if (osd.count() != 1)
        return QString();
    const QDomElement current = osd.at(0)
                                        .firstChildElement(QStringLiteral("PROFILES"))
                                        .firstChildElement(QStringLiteral("CURRENT"));
    if (current.isNull())
        return QString();
    QString path = current.text().trimmed();
    if (path.isNull())
        path = QLatin1String("");
    overlayLog(Logging::CLogger::Info, QStringLiteral("Startup OSD profile path: ") + path);
    return path;
}

bool COsdSettings::setDefaultProfile(const QString &profilePath)
{
    copySettingsFile();
    const QString relative =
            QDir(CApplicationDirectories::readonlyConfigDirectory()).relativeFilePath(profilePath);
    QFile file(xmlSettingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        overlayLog(Logging::CLogger::Error,
                   QStringLiteral("Cannot open osd settings file for save: ") + xmlSettingsPath());
        return false;
    }
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\"")));
    QDomElement osd = document.createElement(QStringLiteral("OSD"));
    QDomElement profiles = document.createElement(QStringLiteral("PROFILES"));
    QDomElement current = document.createElement(QStringLiteral("CURRENT"));
    current.appendChild(document.createTextNode(relative));
    profiles.appendChild(current);
    osd.appendChild(profiles);
    document.appendChild(osd);
    QTextStream stream(&file);
    stream << document.toString(4);
    file.close();
    overlayLog(Logging::CLogger::Info, QStringLiteral("Saving current profile: ") + profilePath);
    return true;
}

} // namespace Tavrin::VideoOverlay
