/*
 * Gives tests an application object with a countable header reset, and the template files that the
 * application reads. installTemplatesAndInit() empties the template folders, writes the registry
 * and the templates, and only then runs init() on the one application instance, which must already
 * exist. The folders come from CApplicationDirectories and are deleted whole, so the test has to
 * direct them to a place of its own beforehand.
 */
#pragma once

#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/project/projectprototypecreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The program's application object in the tests: counts the restores of the default header text
// and logo, and takes a recognisable default.
class TestApplication : public Tavrin::AppLogic::CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    // Does not call the base class, so the header text and the empty logo path set here are the
    // whole effect.
    void resetCompanyHeaderTextAndLogo() override
    {
        ++resets;
        m_companyHeaderText = QStringLiteral("Default header");
        m_companyLogoFilePath.clear();
    }
    int resets = 0;
};

// A folder that cannot be made shows as a failed open. A short write also counts as failure,
// because the byte count is compared.
inline bool writeTestFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A section template of the registry: its file is written unless the unit is null.
struct FixtureTemplate
{
    QString id;
    QString key;
    // Null and empty differ: QString() leaves the template file out, while "" writes one with an
    // empty unit.
    QString unit;
};

// A data template whose program view shows the given columns of one table, in their order; each
// column with whether it is mandatory.
inline QByteArray templateWithColumns(const QString &id, const QString &viewKey,
                                      const QString &table,
                                      const QList<QPair<QString, bool>> &columns)
{
    // Values go into the XML unescaped, so they must not contain characters such as < or &.
    QString text = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>m"
                                  "</TPL_Unit></SYSTPL><PROGVIEW><PV_PK>V</PV_PK><PV_Key>%2"
                                  "</PV_Key></PROGVIEW>")
                           .arg(id, viewKey);
    // Raised before use, so sort orders start at 1: two columns get 1 and 2.
    int order = 0;
    for (const auto &column : columns)
        text += QStringLiteral("<SYSCOL><COL_ProgView_FK>V</COL_ProgView_FK><COL_Bound_Column>%1"
                               "</COL_Bound_Column><TDIR_Key>%2</TDIR_Key><COL_Caption>%1"
                               "</COL_Caption><COL_DataType>TXT</COL_DataType><COL_Visible>true"
                               "</COL_Visible><COL_Mandatory>%3</COL_Mandatory><COL_SortOrder>%4"
                               "</COL_SortOrder></SYSCOL>")
                        .arg(column.first, table, column.second ? "true" : "false")
                        .arg(++order);
    return (text + QStringLiteral("</TavrinTemplate>")).toUtf8();
}

// Writes the registry and the template files into the test's application folder, then runs the
// core application's init.
inline bool installTemplatesAndInit(const QList<FixtureTemplate> &templates)
{
    // Clears both folders so that no template of an earlier test is found again.
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::templateDirectory()).removeRecursively();
    QString registry = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n");
    for (const FixtureTemplate &entry : templates) {
        // The entry is written even for a null unit, which gives a registry that names a template
        // without a file.
        registry += QStringLiteral("  <SYSTPL><TPL_PK>%1</TPL_PK><TPL_Key>%2</TPL_Key>"
                                   "<TPL_Type>SEC</TPL_Type></SYSTPL>\n")
                            .arg(entry.id, entry.key);
        // The file is named after the key, while the id inside it matches the registry entry.
        const QString file =
                QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK><TPL_Unit>%2"
                               "</TPL_Unit></SYSTPL><PROGVIEW><PV_PK>V</PV_PK><PV_Key>"
                               "detail_s</PV_Key></PROGVIEW></TavrinTemplate>")
                        .arg(entry.id, entry.unit);
        if (!entry.unit.isNull()
            && !writeTestFile(CApplicationDirectories::templateDirectory() + entry.key
                                      + QStringLiteral(".xml"),
                              file.toUtf8()))
            return false;
    }
    registry += QStringLiteral("</NewDataSet>\n");
    if (!writeTestFile(CApplicationDirectories::readonlyConfigDirectory()
                               + QStringLiteral("CatalogTemplateRegistry.xml"),
                       registry.toUtf8()))
        return false;
    Tavrin::AppLogic::CoreApplication::instance()->init();
    // An existing template manager is the only sign of success that is checked after init().
    return Tavrin::AppLogic::CoreApplication::instance()->templateManager() != nullptr;
}

inline void removeInstalledTemplates()
{
    // Also removes the project prototypes, which the installation does not clear.
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::templateDirectory()).removeRecursively();
    QDir(Tavrin::Database::ProjectPrototypeCreator::prototypePath()).removeRecursively();
}
