#pragma once

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogfixture.h"
#include "libprojectdb/projectfixture.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include <QHash>
#include <QTemporaryDir>

// Hands out the test templates by id; counts the synchronous requests.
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
    int syncCalls = 0;
};

inline QSharedPointer<Tavrin::Templates::CCatalogTemplate> readTestTemplate(const QString &name)
{
    Tavrin::Templates::CCatalogTemplate *catalogTemplate = nullptr;
    if (!Tavrin::Templates::CTemplateReader::readFile(
                QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/templates_new/") + name, 0,
                catalogTemplate))
        return {};
    return QSharedPointer<Tavrin::Templates::CCatalogTemplate>(catalogTemplate);
}

// Pipe S1 from MH1 to MH2 (flowing from MH2), S2 from MH1 without to node; inspections i1
// (downstream, the full template, the text catalog), i2 (upstream, the template without the
// operator key), i3 on S2; three observations of i1 with one photo each and two videos.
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
           "NULL,NULL,NULL,NULL,NULL,NULL,3);"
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
