#pragma once

#include "../libcatalog/catalogfixture.h"
#include "../libqmlbridge/testapplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

// What the real program needs to create a catalog project, made of the fixtures the library
// tests already have: the catalog/template registry and allowed catalogs of the project form
// tests (country "D", section, lateral and node catalog and template each), the small
// observation catalog of the QML bridge's tests as each of the registry's catalogs, a data
// template of the participant tests for each template, and the validator's rule file for the
// section catalog. Written into an application folder and a settings folder before the program
// reads them; each function false on the first file it could not write.
namespace CatalogProjectFixture {

inline QString registrySource()
{
    return QStringLiteral(CORVANE_SOURCE_DIR "/tests/libapplogic/data/formregistry/");
}

inline QByteArray readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The registry's entries of one element: its PK and key.
inline QList<QPair<QString, QString>> registryEntries(const QByteArray &registry,
                                                      const QString &element, const QString &prefix)
{
    QList<QPair<QString, QString>> entries;
    QXmlStreamReader xml(registry);
    QString pk;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == element)
            pk.clear();
        else if (xml.name() == prefix + QStringLiteral("_PK"))
            pk = xml.readElementText();
        else if (xml.name() == prefix + QStringLiteral("_Key") && !pk.isEmpty())
            entries.append({pk, xml.readElementText()});
    }
    return entries;
}

// The section catalog's file name, which the validator's rule file is named after.
inline QString sectionCatalogFile()
{
    return QStringLiteral("Kanal DWA.xml");
}

// applicationFolder: the folder above the program's executable folder (with a trailing
// slash or not); settingsFolder: the folder of the program's user settings.
inline bool install(const QString &applicationFolder, const QString &settingsFolder)
{
    const QDir app(applicationFolder);
    const QByteArray registry =
            readSource(registrySource() + QStringLiteral("CatalogTemplateRegistry.xml"));
    const QByteArray allowed =
            readSource(registrySource() + QStringLiteral("AllowedCatalogs.json"));
    const QString catalog = QString::fromUtf8(
            readSource(QStringLiteral(CORVANE_SOURCE_DIR "/tests/libqmlbridge/fixtures/"
                                                         "observation.xml")));
    const QByteArray rules =
            readSource(QStringLiteral(CORVANE_SOURCE_DIR "/tests/libvalidator/data/"
                                                         "Company_ISYBAU-2013.xml"));
    if (registry.isEmpty() || allowed.isEmpty() || catalog.isEmpty() || rules.isEmpty())
        return false;
    if (!writeTestFile(app.filePath(QStringLiteral("config/CatalogTemplateRegistry.xml")), registry)
        || !writeTestFile(QDir(settingsFolder).filePath(QStringLiteral("AllowedCatalogs.json")),
                          allowed))
        return false;
    // The observation catalog under each catalog id of the registry.
    const auto catalogs =
            registryEntries(registry, QStringLiteral("CATDIR"), QStringLiteral("CDIR"));
    for (const auto &entry : catalogs) {
        QString xml = catalog;
        xml.replace(QStringLiteral("<CAT_PK>cat-obs</CAT_PK>"),
                    QStringLiteral("<CAT_PK>%1</CAT_PK>").arg(entry.first));
        if (!QDir().mkpath(app.filePath(QStringLiteral("catalogs")))
            || !writeCatalogFile(app.filePath(QStringLiteral("catalogs/") + entry.second
                                              + QStringLiteral(".xml")),
                                 xml))
            return false;
    }
    // A data template for each template of the registry, with a few inspection columns.
    const auto templates =
            registryEntries(registry, QStringLiteral("SYSTPL"), QStringLiteral("TPL"));
    for (const auto &entry : templates) {
        const QList<QPair<QString, bool>> columns{{QStringLiteral("OBJ_Key"), true},
                                                  {QStringLiteral("OBJ_Street"), false}};
        if (!writeTestFile(app.filePath(QStringLiteral("templates/") + entry.second
                                        + QStringLiteral(".xml")),
                           templateWithColumns(entry.first, QStringLiteral("detail_s"),
                                               QStringLiteral("SECTION"), columns)))
            return false;
    }
    return writeTestFile(app.filePath(QStringLiteral("validator/Company_") + sectionCatalogFile()),
                         rules);
}

} // namespace CatalogProjectFixture
