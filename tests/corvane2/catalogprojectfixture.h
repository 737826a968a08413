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

inline QString templateColumn(const QString &view, const QString &bound, const QString &table,
                              int order, bool mandatory)
{
    return QStringLiteral("<SYSCOL><COL_ProgView_FK>%1</COL_ProgView_FK><COL_Bound_Column>%2"
                          "</COL_Bound_Column><TDIR_Key>%3</TDIR_Key><COL_Caption>%2"
                          "</COL_Caption><COL_DataType>TXT</COL_DataType><COL_Visible>true"
                          "</COL_Visible><COL_Mandatory>%4</COL_Mandatory><COL_SortOrder>%5"
                          "</COL_SortOrder></SYSCOL>")
            .arg(view, bound, table, mandatory ? "true" : "false")
            .arg(order);
}

// The pipe's key, its two nodes and street; the inspection's key.
inline QByteArray sectionTemplate(const QString &id)
{
    return (QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m</TPL_Unit>"
                           "</SYSTPL><PROGVIEW><PV_PK>S</PV_PK><PV_Key>detail_s</PV_Key>"
                           "</PROGVIEW><PROGVIEW><PV_PK>I</PV_PK><PV_Key>detail_s_inspection"
                           "</PV_Key></PROGVIEW>")
                    .arg(id)
            + templateColumn("S", "OBJ_Key", "SECTION", 1, true)
            + templateColumn("S", "OBJ_FromNode_REF", "SECTION", 2, false)
            + templateColumn("S", "OBJ_ToNode_REF", "SECTION", 3, false)
            + templateColumn("S", "OBJ_Street", "SECTION", 4, false)
            + templateColumn("I", "INS_Key", "SECINSP", 1, false)
            + QStringLiteral("</TavrinTemplate>"))
            .toUtf8();
}

inline QByteArray nodeTemplate(const QString &id)
{
    return (QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m</TPL_Unit>"
                           "</SYSTPL><PROGVIEW><PV_PK>N</PV_PK><PV_Key>detail_n</PV_Key>"
                           "</PROGVIEW>")
                    .arg(id)
            + templateColumn("N", "OBJ_Key", "NODE", 1, false)
            + QStringLiteral("</TavrinTemplate>"))
            .toUtf8();
}

// The roots' pipe diameter in millimetres (on the first quantity's column), flagged as measured
// by the three-point laser: catalog rows for install's extraRows.
inline QString rootsPipeDiameterRows()
{
    return QStringLiteral(
                   "<PARAM><PARAM_PK>PA6</PARAM_PK><PARAM_Caption>[[Pipe diameter]]</PARAM_Caption>"
                   "<PARAM_DataType>DEC</PARAM_DataType><PARAM_Unit>mm</"
                   "PARAM_Unit><PARAM_SortOrder>6"
                   "</PARAM_SortOrder><PARAM_TypeFlags>%1</PARAM_TypeFlags></PARAM>\n"
                   "<PARAMX><PX_PK>PX7</PX_PK><PX_BaseCode_FK>B4</PX_BaseCode_FK><PX_Param_FK>PA6"
                   "</PX_Param_FK><PX_Column_ID>COL_ID_QUANT1</PX_Column_ID><PX_RangeFrom>0"
                   "</PX_RangeFrom><PX_RangeTo>5000</PX_RangeTo></PARAMX>\n")
            .arg(qint64(1) << 36);
}

// applicationFolder: the folder above the program's executable folder (with a trailing
// slash or not); settingsFolder: the folder of the program's user settings; extraRows: catalog
// rows added to the observation catalog.
inline bool install(const QString &applicationFolder, const QString &settingsFolder,
                    const QString &extraRows = QString())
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
        xml.replace(QStringLiteral("</KTCAT>"), extraRows + QStringLiteral("</KTCAT>"));
        if (!QDir().mkpath(app.filePath(QStringLiteral("catalogs")))
            || !writeCatalogFile(app.filePath(QStringLiteral("catalogs/") + entry.second
                                              + QStringLiteral(".xml")),
                                 xml))
            return false;
    }
    // A data template for each template of the registry: a section's with its nodes and its
    // inspection's view, a node's with its key.
    const auto templates =
            registryEntries(registry, QStringLiteral("SYSTPL"), QStringLiteral("TPL"));
    for (const auto &entry : templates) {
        const bool node =
                registry.contains(QStringLiteral("<TPL_PK>%1</TPL_PK><TPL_Key>%2</TPL_Key>"
                                                 "<TPL_Type>NOD</TPL_Type>")
                                          .arg(entry.first, entry.second)
                                          .toUtf8());
        if (!writeTestFile(app.filePath(QStringLiteral("templates/") + entry.second
                                        + QStringLiteral(".xml")),
                           node ? nodeTemplate(entry.first) : sectionTemplate(entry.first)))
            return false;
    }
    // The shipped report layouts.
    const QString layouts = app.filePath(QStringLiteral("report-layouts"));
    QFile::remove(layouts);
    if (!QFile::link(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts"), layouts))
        return false;
    return writeTestFile(app.filePath(QStringLiteral("validator/Company_") + sectionCatalogFile()),
                         rules);
}

// The inspection's distance (the section counter, which an observation stores) on the overlay
// of each shipped profile, at the top right; once. The reel's total counter would show another
// distance than the observation and its photo once an inspection is continued.
inline bool showDistanceOnTheOverlay(const QString &applicationFolder)
{
    const QDir config(QDir(applicationFolder).filePath(QStringLiteral("config")));
    const QString element = QStringLiteral(
            "    <SYSTEMTEXT><COL>40</COL><ROW>1</ROW><FGCOLOR>#ffffffff</FGCOLOR><BGCOLOR>"
            "#ff0000ff</BGCOLOR><VISIBLE>true</VISIBLE><SHOWCAPTION>false</SHOWCAPTION><SOURCE>API"
            "</SOURCE><UNIT>m</UNIT><COL_Bound_Column>SECTION_DISTANCE_COUNTER</COL_Bound_Column>"
            "</SYSTEMTEXT>\n");
    for (const QString &name : config.entryList({QStringLiteral("* - default.xml")}, QDir::Files)) {
        QString text = QString::fromUtf8(readSource(config.filePath(name)));
        if (text.isEmpty())
            return false;
        if (text.contains(element))
            continue;
        text.replace(QRegularExpression(QStringLiteral("    <SYSTEMTEXT>.*_DISTANCE_COUNTER.*\n")),
                     QString());
        text.replace(QStringLiteral("</PROFILE>"), element + QStringLiteral("</PROFILE>"));
        if (!writeTestFile(config.filePath(name), text.toUtf8()))
            return false;
    }
    return true;
}

} // namespace CatalogProjectFixture
