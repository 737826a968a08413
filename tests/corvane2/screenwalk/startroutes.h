#pragma once

#include "libcloudclient/fakecloudservice.h"
#include "observationroutes.h"
#include "projectroutes.h"
#include "screenroute.h"

#include "libprojectdb/projectfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

// The screens an operator meets around the walk's other routes: the first start's question, the
// rename of a Glenmar project, sharing a project of the cloud by e-mail, and the remark of an
// observation in a project whose data template the unit can read.

// The first start, as the operator completes it: the language shown (English) kept, the metric
// units chosen from their list, confirmed. The walk's routes read English texts and metres.
inline QStringList firstStartSteps()
{
    return {QStringLiteral("tap:localeList"), QStringLiteral("tap:comboItem1"),
            QStringLiteral("tap:confirmButton"),
            QStringLiteral("screen:Screens::InspectionScreen")};
}

namespace StartRouteFixture {

inline QString cloudUser()
{
    return QStringLiteral("walker");
}
inline QString cloudPassword()
{
    return QStringLiteral("walk7pass");
}

// A Glenmar project: three name parts and a Glenmar section catalog on its job.
inline QString glenmarProject()
{
    return QStringLiteral("80331_Glenmar_Walk");
}

// A catalog project whose data template is the unit's report template (the walk project's own
// template is of the old form, which a unit with new-form templates does not read): its
// observation entry has the template's remark row.
inline QString remarkProject()
{
    return QStringLiteral("Remark_Walk");
}

inline QString remarkProjectRows()
{
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_DefTemplate_REF = '%1';"
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionCat_REF, "
                   "JOB_DefSectionTpl_REF) VALUES ('stj1','Job','TVI','cat-d-sec','%1');"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('stn1','prj-Remark_Walk','NOD','RemN1',1),"
                   "('stn2','prj-Remark_Walk','NOD','RemN2',2);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
                   "('sts1','prj-Remark_Walk','SEC','RemA1','stn1','stn2',1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_InspectionDir, INS_Catalog_REF, INS_Template_REF, INS_SortOrder) VALUES "
                   "('sti1','sts1','SEC','RemI1',1,'cat-d-sec','%1',1);")
            .arg(ProjectWalkFiles::reportTemplateId());
}

} // namespace StartRouteFixture

// The two projects of these routes on the card (projectsRoot); false when one was not made.
inline bool prepareStartFixtureFiles(const QString &projectsRoot)
{
    using namespace StartRouteFixture;
    TestSupport::FixtureProject glenmar;
    TestSupport::FixtureProject remark;
    return TestSupport::createFixtureProject(
                   projectsRoot, glenmarProject(),
                   QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, "
                                  "JOB_DefSectionCat_REF) VALUES ('stj1', 'Job', 'TVI', "
                                  "'4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e');"),
                   QString(), glenmar)
           && TestSupport::createFixtureProject(projectsRoot, remarkProject(), remarkProjectRows(),
                                                QString(), remark);
}

// The loopback cloud service started with the walk's account and one project of the cloud, and
// the program's settings pointed at it (read once at the program's start); what failed, or "".
inline QString startWalkCloudService(FakeCloudService &service)
{
    using namespace StartRouteFixture;
    const QString error = service.start();
    if (!error.isEmpty())
        return error;
    QJsonObject config = FakeCloudService::defaultConfig();
    QJsonObject users = config.value(QStringLiteral("users")).toObject();
    users.insert(cloudUser(), QJsonObject{{"password", cloudPassword()},
                                          {"firstName", "Walter"},
                                          {"lastName", "Ker"},
                                          {"companyId", "c-42"},
                                          {"role", "COMPANY_OPERATOR"},
                                          {"expiresIn", 3600}});
    config.insert(QStringLiteral("users"), users);
    config.insert(QStringLiteral("projects"),
                  QJsonArray{QJsonObject{{"projectName", "Cloud_Walk"},
                                         {"projectId", "{cloud-walk}"},
                                         {"webProjectId", "cw1"},
                                         {"projectFolderName", "cloudwalkbucket"},
                                         {"diskUsage", 4096}}});
    // No logos: an address nothing answers would only log the failed picture.
    config.insert(QStringLiteral("logos"), QJsonObject{{"user", ""}, {"company", ""}});
    QFile file(service.path(QStringLiteral("config.json")));
    const QByteArray bytes = QJsonDocument(config).toJson();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QStringLiteral("config.json not written");
    file.close();
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("TavrinWebUrl"), service.webBaseUrl());
    settings.setValue(QStringLiteral("TavrinCloudCaCertificates"), service.caFile());
    return QString();
}

// Last of the walk: the Glenmar rename from project management, the cloud share (the cloud
// screen is left by logging out), and the remark in the remark project's inspection.
inline QList<Route> startRoutes()
{
    using namespace ProjectRouteSteps;
    using namespace StartRouteFixture;
    return {
            {QStringLiteral("ProjectManagementBase::GlenmarProjectRenameScreen"),
             projectManagement()
                     + QStringList{QStringLiteral("text:") + glenmarProject(),
                                   QStringLiteral("tap:renameButton")}},
            {QStringLiteral("Input::EmailInputScreen"),
             projectManagement()
                     + QStringList{QStringLiteral("tap:importExportButton"),
                                   QStringLiteral("tap:cloudButton"),
                                   QStringLiteral("screen:Web::TavrinWebScreen"),
                                   QStringLiteral("tap:userInput"),
                                   QStringLiteral("keys:") + cloudUser(),
                                   QStringLiteral("tap:passwordInput"),
                                   QStringLiteral("keys:") + cloudPassword(),
                                   QStringLiteral("tap:logInButton"),
                                   // The buttons show once logged in, the cloud's row once
                                   // listed (refreshed, as an operator does who finds the list
                                   // empty); the tab is tapped again where a tap came before the
                                   // tabs stood in their places.
                                   QStringLiteral("tap:refreshButton"), QStringLiteral("tap:tab1"),
                                   QStringLiteral("tap:tab1"), QStringLiteral("tap:tick"),
                                   QStringLiteral("tap:shareButton")}},
            {QStringLiteral("Input::RemarksAutoCompleteScreen"),
             loadProject(remarkProject())
                     + QStringList{QStringLiteral("text:RemA1"),
                                   QStringLiteral("tap:enterInspectionButton"),
                                   QStringLiteral("screen:Screens::InspectionScreen")}
                     + openObservationEntry()
                     + QStringList{QStringLiteral("tap:quickInputButton"),
                                   QStringLiteral("screen:Observation::CodeListViewScreen"),
                                   QStringLiteral("tap:codeRow0"), QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Observation::ObservationScreen"),
                                   QStringLiteral("tap:remarksLabel")}},
    };
}
