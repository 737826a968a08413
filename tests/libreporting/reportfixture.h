#pragma once

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogfixture.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/projectfixture.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libreporting/reportparttype.h"
#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include <QHash>
#include <QTemporaryDir>

#include <atomic>

// Hands out the test templates by id; counts the synchronous requests, which come from the
// generator's thread and the test's at once.
class TemplateProviderDouble : public Tavrin::Reporting::ICatalogTemplateProvider
{
public:
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplate(
            const QString &templateId) override
    {
        return templates.value(templateId);
    }
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplateSync(
            const QString &templateId) override
    {
        ++syncCalls;
        return templates.value(templateId);
    }

    QHash<QString, QSharedPointer<Tavrin::Templates::CCatalogTemplate>> templates;
    std::atomic<int> syncCalls{0};
};

// The folder of the test templates; another deliverable's tests may name this one's.
#ifndef REPORT_TEMPLATE_DIR
#define REPORT_TEMPLATE_DIR CORVANE_TEST_SOURCE_DIR "/data/templates_new/"
#endif

inline QSharedPointer<Tavrin::Templates::CCatalogTemplate> readTestTemplate(const QString &name)
{
    Tavrin::Templates::CCatalogTemplate *catalogTemplate = nullptr;
    if (!Tavrin::Templates::CTemplateReader::readFile(QStringLiteral(REPORT_TEMPLATE_DIR) + name, 0,
                                                      catalogTemplate))
        return {};
    return QSharedPointer<Tavrin::Templates::CCatalogTemplate>(catalogTemplate);
}

// The standard layout file of every part type, in the folder given (ending in "/").
inline QHash<Tavrin::Reporting::ReportPartType, QString> standardLayoutFiles(const QString &folder)
{
    using namespace Tavrin::Reporting;
    const QList<QPair<ReportPartType, const char *>> files{
            {ReportPartTypeProjectInformation, "ProjectInformation.ncr"},
            {ReportPartTypeTableOfContents, "TableOfContents.ncr"},
            {ReportPartTypeSectionInspection, "SectionInspection.ncr"},
            {ReportPartTypeLateralInspection, "LateralInspection.ncr"},
            {ReportPartTypeInclination, "Inclination.ncr"},
            {ReportPartTypeInclinationP91, "InclinationP91.ncr"},
            {ReportPartTypePipeInspectionPhotos1, "ObservationPicturesP1.ncr"},
            {ReportPartTypePipeInspectionPhotos3, "ObservationPicturesP3.ncr"},
            {ReportPartTypeProjectPhotos1, "ProjectPhotosP1.ncr"},
            {ReportPartTypeProjectPhotos3, "ProjectPhotosP3.ncr"},
            {ReportPartTypeSectionSummary, "SectionSummary.ncr"},
            {ReportPartTypeLateralSummary, "LateralSummary.ncr"},
            {ReportPartType3D, "3D.ncr"},
            {ReportPartTypeValidator, "Validator.ncr"},
            {ReportPartTypeLegendOfClassSection, "LegendOfClassSection.ncr"},
            {ReportPartTypeLegendOfClassLateral, "LegendOfClassLateral.ncr"}};
    QHash<ReportPartType, QString> layouts;
    for (const auto &file : files)
        layouts.insert(file.first, folder + QLatin1String(file.second));
    return layouts;
}

// Pipe S1 from MH1 to MH2 (flowing from MH2), S2 from MH1 without to node; inspections i1
// (downstream, the full template, the text catalog), i2 (upstream, the template without the
// operator key), i3 on S2, i4 on S1 without a direction; three observations of i1 with one photo
// each and two videos.
inline const char *reportProjectRows()
{
    return "UPDATE PROJECT SET PRJ_DefTemplate_REF = '5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f';"
           "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_DefSectionTpl_REF) "
           "VALUES "
           "('j1','Job 1','TVI',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f');"
           "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
           "('n1','prj-NAME','NOD','MH1',1),('n2','prj-NAME','NOD','MH2',2);"
           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
           "OBJ_ToNode_REF, OBJ_Size1, OBJ_Size2, OBJ_Length, OBJ_Material, OBJ_FlowDir, OBJ_Unit, "
           "OBJ_SortOrder) VALUES "
           "('s1','prj-NAME','SEC','S1','n1','n2',250,300,5432123.45,'PVC',2,'mm',1),"
           "('s2','prj-NAME','SEC','S2','n1',NULL,NULL,NULL,10,'XYZ',1,'mm',2);"
           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
           "INS_Template_REF, INS_Catalog_REF, INS_StartDate, INS_StartTime, INS_EndDate, "
           "INS_Flushed, "
           "INS_InspectedLength, INS_Weather, INS_Operator_REF, INS_Cleaned, INS_CleanedMethod, "
           "INS_SortOrder) VALUES "
           "('i1','s1','SEC','I1',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f','cat-texts','2026-03-04 "
           "00:00:00.000',"
           "'2026-03-04 10:05:00.000','2026-03-05 00:00:00.000',1,3.14159,'DRY','op1',NULL,'HP',1),"
           "('i2','s1','SEC','I2',2,'6e3d9f72-5b9c-4e4f-8a21-1b2c3d4e5f60',NULL,NULL,NULL,NULL,0,"
           "NULL,NULL,'op1',1,NULL,2),"
           "('i3','s2','SEC','I3',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',NULL,NULL,NULL,NULL,"
           "NULL,NULL,NULL,NULL,NULL,NULL,3),"
           "('i4','s1','SEC','I4',NULL,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',NULL,NULL,NULL,"
           "NULL,NULL,NULL,NULL,NULL,NULL,NULL,4);"
           "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
           "OBS_Observation, "
           "OBS_Distance, OBS_Memo, OBS_SortOrder) VALUES "
           "('o1','i1','BAB','B1','Crack',12.3456,'see photo',1),"
           "('o2','i1','BAC','B2','Crack see joint',2.0,'see joint',2),"
           "('o3','i1','BAB','B1','Deposit',7,NULL,3);"
           "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
           "OMM_SortOrder) VALUES "
           "('m1','o1','PI1','1','S1_1.jpg',1),('m2','o2','PI1','2','S1_2.jpg',2),"
           "('m3','o3','PI1','3','S1_3.jpg',3),('v1','o1','CLI','A','A.mp4',4),"
           "('v2','o2','CLI','B','B.mp4',5);";
}

inline const char *reportMetaRows()
{
    return "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Key, OP_Name1) VALUES "
           "('op1','OP','OP-7','Alice');";
}

// A project for whole report runs. Sections SA (10.5 m, S12 -> S13, flow code 2, locality only),
// SB (20 m, S13 -> MH3, situation only), SC (10 m from S12, no to node) and lateral L1 (4 m);
// inspections IA on SA (10.5 m inspected, two observations with a photo each, an inclination
// measurement of three points), IB on SB (5 m, abandoned: control flags 1), IC1 and IC2 on SC
// (10 m each, IC2 with control flags 5), IL on L1 (3 m, one observation). The project has a
// plain photo and three 3D plan photos, the first with plan metadata.
inline const char *runProjectRows()
{
    return "UPDATE PROJECT SET PRJ_DefTemplate_REF = '5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f';"
           "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_DefSectionTpl_REF, "
           "JOB_DefLateralTpl_REF) VALUES ('j1','Job 1','TVI',1,"
           "'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f','5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f');"
           "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
           "('n1','prj-RUN','NOD','S12',1),('n2','prj-RUN','NOD','S13',2),"
           "('n3','prj-RUN','NOD','MH3',3);"
           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
           "OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, OBJ_Unit, OBJ_Locality, "
           "OBJ_Situation, OBJ_SortOrder) VALUES "
           "('sa','prj-RUN','SEC','SA','n1','n2',300,10.5,2,'mm','Main street',NULL,1),"
           "('sb','prj-RUN','SEC','SB','n2','n3',250,20,1,'mm',NULL,'Back yard',2),"
           "('sc','prj-RUN','SEC','SC','n1',NULL,200,10,NULL,'mm',NULL,NULL,3),"
           "('l1','prj-RUN','LAT','L1','n1','n3',150,4,1,'mm',NULL,NULL,4);"
           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
           "INS_Template_REF, INS_InspectedLength, INS_Control, INS_SortOrder) VALUES "
           "('ia','sa','SEC','IA',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',10.5,0,1),"
           "('ib','sb','SEC','IB',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',5,1,2),"
           "('ic1','sc','SEC','IC1',2,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',10,0,3),"
           "('ic2','sc','SEC','IC2',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',10,5,4),"
           "('il','l1','LAT','IL',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',3,0,5);"
           "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
           "OBS_Distance, OBS_RateValue, OBS_SortOrder) VALUES "
           "('oa1','ia','BAB','Crack',1.23456,3,1),('oa2','ia','BAC','Break',8,NULL,2),"
           "('ob1','ib','BDB','Abandoned',5,NULL,3),('ol1','il','BAA','Root',2,1,4);"
           "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
           "OMM_SortOrder) VALUES ('pa1','oa1','PI1','1','SA_1.jpg',1),"
           "('pa2','oa2','PI1','2','SA_2.jpg',2);"
           "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_X_AxisUnit, "
           "MES_SortOrder) VALUES ('mea','ia','INC','m',1);"
           "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_State, "
           "MP_SortOrder) VALUES ('mp1','mea',0,1,0,1),('mp2','mea',5,2,0,2),"
           "('mp3','mea',10,1.5,0,3);"
           "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_FilePath, DOC_SortOrder, "
           "DOC_MetaData, DOC_TableDir_REF, DOC_Record_REF) VALUES "
           "('d1','PIC','site.jpg','Misc/Docu/',1,NULL,'05c88654-22b8-49e1-a63a-6e52c5f2833e',"
           "'prj-RUN'),"
           "('d2','PIC','plan1.png','Picture/Project/',2,'City=Lindau\nStreet=Hafen 1\n"
           "Operator=Alice\nPlanFileName=net.dxf\nHouseNr=12\nPlotNr=7/3\n',"
           "'05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-RUN'),"
           "('d3','PIC','plan2.png','Picture/Project/',3,NULL,"
           "'05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-RUN'),"
           "('d4','PIC','plan3.png','Picture/Project/',4,NULL,"
           "'05c88654-22b8-49e1-a63a-6e52c5f2833e','prj-RUN');";
}

// The run project loaded through the database library, with the test templates served by a
// provider double. Set up in initTestCase, torn down in cleanupTestCase.
struct RunProjectFixture
{
    // moreRows: further SQL for the project database.
    bool setUp(const QString &root, const QString &moreRows = QString())
    {
        Tavrin::Database::CDatabaseLibrary::initialize();
        const auto full = readTestTemplate(QStringLiteral("reporttemplate.xml"));
        if (!full)
            return false;
        templates.templates.insert(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"), full);
        Tavrin::Reporting::CReportingLibrary::setCatalogTemplateProvider(&templates);
        if (!TestSupport::createFixtureProject(root, QStringLiteral("RUN"),
                                               QString::fromLatin1(runProjectRows()) + moreRows,
                                               QString(), files))
            return false;
        project = TestSupport::loadFixtureProject(files.folder);
        // Templates of sections come through the active project's job.
        Tavrin::AppState::instance()->setActiveProject(project);
        return !project.isNull();
    }

    void tearDown()
    {
        Tavrin::AppState::instance()->setActiveProject({});
        Tavrin::Reporting::CReportingLibrary::setCatalogTemplateProvider(nullptr);
        if (project)
            TestSupport::unloadFixtureProject(project);
        Tavrin::Database::CDatabaseLibrary::finalize();
    }

    // A section or lateral ("sa", "l1") or an inspection ("ia", "il") of the project by key.
    QSharedPointer<Tavrin::Database::CDomainObject> object(const QString &id) const
    {
        const int sections = project->sectionCount();
        const int laterals = project->lateralCount();
        for (int i = 0; i < sections + laterals; ++i) {
            const QSharedPointer<Tavrin::Database::CGenericPipeObject> pipe =
                    i < sections
                            ? project->section(i)
                                      .template staticCast<Tavrin::Database::CGenericPipeObject>()
                            : project->lateral(i - sections)
                                      .template staticCast<Tavrin::Database::CGenericPipeObject>();
            if (pipe->id() == id)
                return pipe;
            for (int k = 0; k < pipe->inspectionCount(); ++k) {
                if (pipe->inspection(k)->id() == id)
                    return pipe->inspection(k);
            }
        }
        return {};
    }

    QSharedPointer<Tavrin::Database::CPipeInspectionObject> inspection(const QString &id) const
    {
        return object(id).template dynamicCast<Tavrin::Database::CPipeInspectionObject>();
    }

    TemplateProviderDouble templates;
    TestSupport::FixtureProject files;
    QSharedPointer<Tavrin::Database::CProjectObject> project;
};
