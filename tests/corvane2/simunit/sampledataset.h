#pragma once

#include "../libcatalog/catalogfixture.h"
#include "../libqmlbridge/testapplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The unit's sample data set (sampledata/, written by its generate.py): the catalog/template
// registry with the catalogs of sections, laterals and manholes in English and German for Germany
// and in English for the United Kingdom, a data template for each with its program views and
// captions, the catalogs' joining, the allowed
// catalogs, the overlay settings that start the crawler's profile and that default profile itself
// (date, time, distance, section, manholes, direction), and the validator's rules for
// each section catalog. Installed into an application folder and a settings folder before the
// program reads them; false on the first file that could not be written.
namespace SampleDataSet {

inline QString sourceFolder()
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/tests/corvane2/simunit/sampledata/");
}

inline QByteArray readSample(const QString &relative)
{
    QFile file(sourceFolder() + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of one folder of the data set, by name.
inline QStringList sampleFiles(const QString &folder)
{
    return QDir(sourceFolder() + folder)
            .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

// The section catalogs' files, which the validator's rule files are named after.
inline QStringList sectionCatalogFiles()
{
    return {QStringLiteral("Sewer EN 13508.xml"), QStringLiteral("Kanal EN 13508.xml"),
            QStringLiteral("Sewer EN 13508 UK.xml")};
}

inline bool copySample(const QString &relative, const QString &target)
{
    const QByteArray content = readSample(relative);
    return !content.isEmpty() && writeTestFile(target, content);
}

// applicationFolder: the folder above the program's executable folder; settingsFolder: the
// folder of the program's user settings.
inline bool install(const QString &applicationFolder, const QString &settingsFolder)
{
    const QDir app(applicationFolder);
    for (const QString &name :
         {QStringLiteral("CatalogTemplateRegistry.xml"), QStringLiteral("CatalogJoining.xml"),
          QStringLiteral("OsdSettings.xml"), QStringLiteral("Velk crawler system - default.xml")}) {
        if (!copySample(QStringLiteral("config/") + name,
                        app.filePath(QStringLiteral("config/") + name)))
            return false;
    }
    if (!copySample(QStringLiteral("settings/AllowedCatalogs.json"),
                    QDir(settingsFolder).filePath(QStringLiteral("AllowedCatalogs.json"))))
        return false;
    const QStringList catalogs = sampleFiles(QStringLiteral("catalogs"));
    if (catalogs.size() < 6 || !QDir().mkpath(app.filePath(QStringLiteral("catalogs"))))
        return false;
    for (const QString &name : catalogs) {
        const QString xml = QString::fromUtf8(readSample(QStringLiteral("catalogs/") + name));
        if (xml.isEmpty()
            || !writeCatalogFile(app.filePath(QStringLiteral("catalogs/") + name), xml))
            return false;
    }
    const QStringList templates = sampleFiles(QStringLiteral("templates"));
    if (templates.size() < 6)
        return false;
    for (const QString &name : templates) {
        if (!copySample(QStringLiteral("templates/") + name,
                        app.filePath(QStringLiteral("templates/") + name)))
            return false;
    }
    // The camera's profile the unit starts with: its default one, by the unit's own path. Kept
    // once there: the operator's choice of another.
    const QString camera = QDir(settingsFolder).filePath(QStringLiteral("CameraSettings.xml"));
    if (!QFileInfo::exists(camera)
        && !writeTestFile(
                camera,
                QByteArrayLiteral("<?xml version=\"1.0\"?>\n<CAMERA>\n    <PROFILES>\n"
                                  "        <CURRENT>")
                        + QDir(settingsFolder)
                                  .filePath(QStringLiteral("camera/VelkCameraSystemDefault.xml"))
                                  .toUtf8()
                        + QByteArrayLiteral("</CURRENT>\n    </PROFILES>\n</CAMERA>\n")))
        return false;
    for (const QString &catalog : sectionCatalogFiles()) {
        if (!copySample(QStringLiteral("validator/rules.xml"),
                        app.filePath(QStringLiteral("validator/Unit_") + catalog)))
            return false;
    }
    // The shipped report layouts.
    const QString layouts = app.filePath(QStringLiteral("report-layouts"));
    QFile::remove(layouts);
    return QFile::link(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts"), layouts);
}

} // namespace SampleDataSet
