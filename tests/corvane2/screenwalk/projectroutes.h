/*
 * Builds tap routes as lists of text steps and makes the files and database rows those routes need
 * on disk. The step functions nest: projectManagement() and loadedProjectMenu() both start from
 * the dashboard menu, and planPreview(), legendProfiles() and legendProfileEditor() each append to
 * the one before, so a changed step reaches the routes built on it. projectRoutes() pairs such
 * lists with the screen they end at. prepareProjectFixtureFiles() has to succeed before the routes
 * are walked, because they tap rows by the project names it creates. The report template id ties
 * the two halves of the fixture together: it stands in the registry entry and in the project's
 * rows.
 */
#pragma once

#include "screenroute.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>

// The project management, report, plan, legend, overlay text and update screens of the screen
// walk.

namespace ProjectWalkFiles {

// True when the file opened and took the whole content. Empty content counts as written, since 0
// bytes taken equals size 0; a write error gives -1, which equals no size.
inline bool writeFile(const QString &path, const QByteArray &content)
{
    // The result is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

// A plan as a 3D photo of the project would show it: two manholes and the pipe between them.
// Drawn without text, before the program's application object (and its fonts) exists.
inline bool drawPlan(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(640, 480, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before anything is
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 8));
    // The pipe is drawn first and runs 10 pixels into each circle: the left one, centre 120 and
    // radius 30, reaches to x = 150 while the line starts at 140. The manholes then cover its
    // ends.
    painter.drawLine(140, 240, 500, 240);
    painter.setBrush(Qt::darkGray);
    painter.drawEllipse(QPoint(120, 240), 30, 30);
    painter.drawEllipse(QPoint(520, 240), 30, 30);
    // The painter has to let go of the image before it is saved and before the image goes out of
    // scope.
    painter.end();
    // No format is given, so Qt takes it from the file name's suffix: plan1.png is written as PNG.
    return image.save(path);
}

// The template every report of a walk's project uses, as the registry names it.
inline QString reportTemplateId()
{
    // The registry entry's TPL_PK and the template references in the rows of Plan_Walk and
    // Remark_Walk all take the id from here, so they cannot drift apart.
    return QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
}

// The application folder as the unit ships it for the documents of a project: the report
// layouts, the report template in the registry, and the viewer program with its launcher.
inline bool prepareApplicationFolder(const QString &executable)
{
    // The names below are appended without a separator, so this path has to end in a slash.
    const QString app =
            CApplicationDirectories::applicationDirectoryFor(QFileInfo(executable).absolutePath());
    const QString layouts = app + QStringLiteral("report-layouts");
    // QFile::link() does not replace an existing name, so a link from an earlier run goes first.
    // This removes the link itself, not the layouts it points to; having nothing to remove is no
    // failure.
    QFile::remove(layouts);
    // CORVANE_SOURCE_DIR is joined to the text beside it at compile time, so the build must define
    // it as a string literal.
    if (!QFile::link(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts"), layouts))
        return false;
    // QFile::copy() does not overwrite either, and without this a second run would stop at the
    // copy.
    QFile::remove(app + QStringLiteral("templates_new/TPL_REPORT.xml"));
    // QFile::copy() creates no folders, so the target's folder must be there first.
    QDir().mkpath(app + QStringLiteral("templates_new"));
    if (!QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR
                                    "/tests/libapplogic/data/templates_new/viewertemplate.xml"),
                     app + QStringLiteral("templates_new/TPL_REPORT.xml")))
        return false;
    // The report template joins what the registry already holds (the observation routes'
    // catalogs are registered there before).
    const QByteArray entry =
            QByteArrayLiteral("  <SYSTPL><TPL_PK>") + reportTemplateId().toLatin1()
            + QByteArrayLiteral("</TPL_PK><TPL_Key>TPL_REPORT</TPL_Key><TPL_Type>SEC</TPL_Type>"
                                "</SYSTPL>\n");
    const QByteArray end = QByteArrayLiteral("</NewDataSet>");
    QByteArray registry;
    QFile existing(app + QStringLiteral("config/CatalogTemplateRegistry.xml"));
    if (existing.open(QIODevice::ReadOnly))
        registry = existing.readAll();
    // Closed before writeFile() opens the same path again and truncates it.
    existing.close();
    // The entry goes in just before the last closing tag. With "<NewDataSet>\n</NewDataSet>" the
    // tag is found at 13, and inserting there keeps the entries before it and pushes the tag
    // behind the new one.
    const int close = registry.lastIndexOf(end);
    // No closing tag was found: the registry is absent, unreadable, empty or without that tag. A
    // new one holding just this entry takes its place.
    if (close < 0)
        registry = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n")
                   + entry + end + '\n';
    else
        registry.insert(close, entry);
    // Both folders are emptied so that they hold nothing but the files written next; writeFile()
    // makes them again.
    QDir(app + QStringLiteral("sildra")).removeRecursively();
    QDir(app + QStringLiteral("sildra-launcher")).removeRecursively();
    return writeFile(app + QStringLiteral("config/CatalogTemplateRegistry.xml"), registry)
           && writeFile(app + QStringLiteral("sildra/OSTREL.Tavrin.ZD.Sildra.Desktop.exe"), {})
           && writeFile(app + QStringLiteral("sildra/lib/viewer.dll"), "viewer")
           && writeFile(app + QStringLiteral("sildra-launcher/Start.exe"), "launcher");
}

} // namespace ProjectWalkFiles

namespace ProjectRouteSteps {

// Starts at the menu and closes an open project, so it belongs at the head of a route; what
// callers append goes on from the project management screen.
inline QStringList projectManagement()
{
    return closeProjectIfOpen()
           + QStringList{QStringLiteral("tap:openProjectManagementButton"),
                         QStringLiteral("screen:ProjectManagment::ProjectManagmentScreen")};
}

// A project's row tapped, the import/export slide-out open and one of its buttons tapped.
inline QStringList slideOut(const QString &project, const char *button)
{
    // The row is tapped before the slide-out opens. For "Plan_Walk" and "viewerExportButton" the
    // steps after project management are text:Plan_Walk, tap:importExportButton,
    // tap:viewerExportButton.
    return projectManagement()
           + QStringList{QStringLiteral("text:") + project,
                         QStringLiteral("tap:importExportButton"),
                         QStringLiteral("tap:") + QLatin1String(button)};
}

// The plan project loaded, back home and the menu open at its first page.
inline QStringList loadedProjectMenu()
{
    // Loading ends on the project overview, so the route goes home and waits for the inspection
    // screen before it asks for the dashboard menu.
    return loadProject(QStringLiteral("Plan_Walk"))
           + QStringList{QStringLiteral("tap:overviewHomeButton"),
                         QStringLiteral("screen:Screens::InspectionScreen"),
                         QStringLiteral("menu:0")};
}

inline QStringList planPreview()
{
    // The closing wait makes sure that steps appended by callers act on the preview and not on the
    // menu.
    return loadedProjectMenu()
           + QStringList{QStringLiteral("tap:showPlanPreviewButton"),
                         QStringLiteral("screen:PlanPreview::PlanPreviewScreen")};
}

inline QStringList legendProfiles()
{
    return planPreview()
           + QStringList{QStringLiteral("tap:optionsButton"),
                         QStringLiteral("tap:legendProfilesButton"),
                         QStringLiteral("screen:Reports::LegendProfilesSelectionScreen")};
}

inline QStringList legendProfileEditor()
{
    // leftButton2 is a name found on more than one screen: here it is tapped on the profile
    // selection, in the item editor's route on the profile editor. The screen waits between the
    // taps decide which one is meant.
    return legendProfiles()
           + QStringList{QStringLiteral("tap:leftButton2"),
                         QStringLiteral("screen:Input::ColumnsAutocompleteScreen"),
                         QStringLiteral("text:Material"), QStringLiteral("tap:okButton"),
                         QStringLiteral("screen:Reports::LegendProfileEditor")};
}

} // namespace ProjectRouteSteps

// Each route but the last begins by closing an open project, so it does not depend on where the
// one before ended. The last one taps the dashboard as it finds it. The plan and legend routes
// load Plan_Walk, whereas overviewRoutes() needs the walk's own project loaded.
inline QList<Route> projectRoutes()
{
    using namespace ProjectRouteSteps;
    // Shared by the two project exports and the plan export. No row is tapped in the file dialog,
    // so the folder it opens at is the one selected. The import differs, as it confirms with
    // okButton and picks Drive_Walk by name.
    const QStringList confirmOnDrive = {
            QStringLiteral("screen:MessageBox"), QStringLiteral("tap:yesButton"),
            QStringLiteral("screen:Input::FileDialogScreen"), QStringLiteral("tap:selectButton")};
    // The item editor's route first adds an item named Pipes with the first choice of the list, so
    // that there is an item whose edit icon can be tapped.
    return {
            {QStringLiteral("ProjectManagment::ProjectExportScreen"),
             slideOut(QStringLiteral("Main_Street_Walk"), "exportButton") + confirmOnDrive},
            {QStringLiteral("ProjectManagment::ExportToSildraScreen"),
             slideOut(QStringLiteral("Plan_Walk"), "viewerExportButton") + confirmOnDrive},
            {QStringLiteral("ProjectManagment::ProjectImportScreen"),
             projectManagement()
                     + QStringList{QStringLiteral("tap:importExportButton"),
                                   QStringLiteral("tap:importButton"),
                                   QStringLiteral("screen:MessageBox"),
                                   QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Input::FileDialogScreen"),
                                   QStringLiteral("text:Drive_Walk"),
                                   QStringLiteral("tap:selectButton")}},
            {QStringLiteral("ProjectManagment::ProjectionSelectionMapScreen"),
             closeProjectIfOpen()
                     + QStringList{QStringLiteral("tap:openProjectCreationButton"),
                                   QStringLiteral("screen:ProjectManagment::ProjectCreationScreen"),
                                   QStringLiteral("tap:arrowArea"),
                                   QStringLiteral("text:Catalogue project + 3D"),
                                   QStringLiteral("tap:projectionMapButton")}},
            {QStringLiteral("Reports::ReportPreviewScreen"),
             loadedProjectMenu() + QStringList{QStringLiteral("tap:showReportPreviewButton")}},
            {QStringLiteral("PlanPreview::PlanPreviewScreen"), planPreview()},
            {QStringLiteral("PlanPreview::PlanExportScreen"),
             planPreview() + QStringList{QStringLiteral("tap:printToUsbButton")} + confirmOnDrive},
            {QStringLiteral("Reports::LegendProfilesSelectionScreen"), legendProfiles()},
            {QStringLiteral("Reports::LegendProfileEditor"), legendProfileEditor()},
            {QStringLiteral("Reports::LegendProfileItemEditor"),
             legendProfileEditor()
                     + QStringList{QStringLiteral("tap:leftButton2"),
                                   QStringLiteral("screen:Input::ValueInputScreen"),
                                   QStringLiteral("keys:Pipes"), QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Input::ListInputScreen"),
                                   QStringLiteral("tap:arrowArea"),
                                   QStringLiteral("tap:comboItem0"), QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Reports::LegendProfileEditor"),
                                   QStringLiteral("tap:editIcon")}},
            {QStringLiteral("OsdSettings::FreeTextPopupScreen"),
             {QStringLiteral("tap:dashboardFreeText")}},
    };
}

// A 3D project of the routes' own beside the walk's: section S1 from MH1 to MH2 with
// inspection I1, two observations with a photo each, a plan photo and the report template.
inline QString planProjectRows()
{
    // Each %1 becomes the report template's id, so no other %1 may appear in the text. The UPDATE
    // needs the PROJECT row to exist already, and prj-Plan_Walk has to match the name the project
    // is created under. Parents come before the rows that refer to them. Both observations, at
    // 3.25 and 17.5, lie within the inspected length of 24.5. DOC_FilePath and DOC_FileName
    // together give Picture/Project/plan1.png, the file drawPlan() writes. The \n in the metadata
    // are real line breaks within the SQL text, one after each key=value pair.
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_Type = 'PRO3D', PRJ_DefTemplate_REF = '%1';"
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, "
                   "JOB_DefSectionTpl_REF, JOB_DefLateralTpl_REF) VALUES "
                   "('prjj1','Job 1','TVI',1,'%1','%1');"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('prjn1','prj-Plan_Walk','NOD','MH1',1),"
                   "('prjn2','prj-Plan_Walk','NOD','MH2',2);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, "
                   "OBJ_Unit, OBJ_SortOrder) VALUES "
                   "('prjs1','prj-Plan_Walk','SEC','S1','prjn1','prjn2',300,24.5,1,'mm',1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_InspectionDir, INS_Template_REF, INS_InspectedLength, INS_Control, "
                   "INS_SortOrder) VALUES ('prji1','prjs1','SEC','I1',1,'%1',24.5,0,1);"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
                   "OBS_Distance, OBS_SortOrder) VALUES ('prjo1','prji1','BAB','Crack',3.25,1),"
                   "('prjo2','prji1','BDC','Roots',17.5,2);"
                   "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, "
                   "DOC_SortOrder, DOC_MetaData, DOC_TableDir_REF, DOC_Record_REF) VALUES "
                   "('prjd1','PIC','plan1.png','Picture/Project/',1,'City=Lindau\nPlanFileName="
                   "Walk plan\n','05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-Plan_Walk');")
            .arg(ProjectWalkFiles::reportTemplateId());
}

// The files the routes need beside the walk's project: the application folder of the
// program's documents, the plan project on the card (projectsRoot) and a project of another
// name on the USB drive to import. False on the first that could not be written.
inline bool prepareProjectFixtureFiles(const QString &executable, const QString &projectsRoot,
                                       const QString &usbDrive)
{
    using namespace ProjectWalkFiles;
    TestSupport::FixtureProject plan;
    TestSupport::FixtureProject onDrive;
    // The order matters: && runs from left to right, so plan.folder is filled by
    // createFixtureProject() before the plan is drawn into it and Misc/Docu is made. After a
    // failure the later steps do not run, and what was already written stays.
    return prepareApplicationFolder(executable)
           && TestSupport::createFixtureProject(projectsRoot, QStringLiteral("Plan_Walk"),
                                                planProjectRows(), QString(), plan)
           && drawPlan(plan.folder + QStringLiteral("Picture/Project/plan1.png"))
           && QDir().mkpath(plan.folder + QStringLiteral("Misc/Docu"))
           && TestSupport::createFixtureProject(
                   usbDrive, QStringLiteral("Drive_Walk"),
                   QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type) VALUES "
                                  "('prjj1', 'Job', 'TVI');"),
                   QString(), onDrive);
}
