#include "libvideooverlay/cosdsettings.h"

#include "libmisc/boundedxmlreader.h"
#include "libmisc/capplicationdirectories.h"
#include "libmisc/wholefile.h"
#include "libvideooverlay/overlaylog.h"
#include "libvideooverlay/wholefile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>

namespace Tavrin::VideoOverlay {

namespace {
const QString osdSettingsFileName = QStringLiteral("OsdSettings.xml");
// Far above any real settings file; a larger configuration copy is not taken.
constexpr qint64 maximumSettingsFileSize = 1024 * 1024;
} // namespace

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
    const QString target = xmlSettingsPath();
    if (QFile::exists(target))
        return;
    // Through a temporary file, so that an interrupted copy never leaves half a file that
    // would stop every later copy.
    QFile source(xmlConfigPath());
    if (!source.open(QIODevice::ReadOnly) || source.size() > maximumSettingsFileSize)
        return;
    Misc::WholeFile::write(target, source.readAll());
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
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // UTF-8, and declared so: a path outside ASCII written in the locale's encoding without a
    // declaration would read back as other characters, or not parse at all.
    prepareXmlWriter(writer);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("OSD"));
    writer.writeStartElement(QStringLiteral("PROFILES"));
    writer.writeTextElement(QStringLiteral("CURRENT"), relative);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    // Replaced whole or not at all: a failed write keeps the former default.
    const Misc::WholeFile::Result written = Misc::WholeFile::write(xmlSettingsPath(), xml);
    if (!written) {
        overlayLog(Logging::CLogger::Error,
                   written.opened
                           ? QStringLiteral("Cannot write osd settings file ") + xmlSettingsPath()
                                     + QStringLiteral(": ") + written.reason
                           : QStringLiteral("Cannot open osd settings file for save: ")
                                     + xmlSettingsPath());
        return false;
    }
    overlayLog(Logging::CLogger::Info, QStringLiteral("Saving current profile: ") + profilePath);
    return true;
}

} // namespace Tavrin::VideoOverlay
