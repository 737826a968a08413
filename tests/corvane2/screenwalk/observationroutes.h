#pragma once

#include "../catalogprojectfixture.h"
#include "screenroute.h"

#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// The observation capture screens, the galleries and the input screens they open: reached from
// home in the walk's project, through its section "ObsA1" and the inspection of it, whose
// observations carry photos and a video.

// The section and inspection the routes enter, its observations coded with the small observation
// catalog the walk installs (registered as "cat-d-sec"), two photos and a video, a lateral for the
// lateral code to connect, and the project's country and template.
inline QString observationFixtureRows()
{
    return QStringLiteral(
            // The walk's project is a 3D one: the inspection's start node has a place (30 m south
            // of the 3D routes' pipe), else entering the inspection is refused.
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('obsn1','prj-Main_Street_Walk','NOD','ObsN1',101,"
            "'POINT ZM (1288643.229 6129672.780 1 8)'),"
            "('obsn2','prj-Main_Street_Walk','NOD','ObsN2',102,"
            "'POINT ZM (1288653.229 6129672.780 1 8)');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
            "OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
            "('obss1','prj-Main_Street_Walk','SEC','ObsA1','obsn1','obsn2',101);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_Section_REF, "
            "OBJ_SortOrder) VALUES ('obsl1','prj-Main_Street_Walk','LAT','ObsL1','obss1',102);"
            // The project data form keeps the template of the project's country on OK.
            "UPDATE PROJECT SET PRJ_Country = 'D', PRJ_Language = 'DEU', "
            "PRJ_DefTemplate_REF = 'T-d-sec';"
            "UPDATE JOB SET JOB_DefSectionCat_REF = 'cat-d-sec', JOB_DefSectionTpl_REF = 'T-d-sec';"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
            "INS_Catalog_REF, INS_StartDate, INS_StartTime, INS_SortOrder) VALUES "
            "('obsi1','obss1','SEC','ObsI1',1,'cat-d-sec','2026-03-14 00:00:00.000',"
            "'2026-03-14 09:30:00.000',1);"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
            "OBS_Observation, OBS_Distance, OBS_SortOrder, OBS_ClockPos1, OBS_Memo) VALUES "
            "('obso1','obsi1','BAB','B1','Crack',2.5,1,3,'joint open'),"
            "('obso2','obsi1','BAB','B1','Crack',7.25,2,9,NULL);"
            "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
            "OMM_SortOrder) VALUES "
            "('obsp1','obso1','PI1','1','ObsA1_001.jpg',1),"
            "('obsp2','obso2','PI1','2','ObsA1_002.jpg',2),"
            "('obsv1','obso1','CLI','A','ObsA1_clip.mp4',3);");
}

// The photo and video files of those rows in the project folder (ending in "/"): pictures drawn
// by convert, a two-second H.264 clip by a software GStreamer pipeline. False when one is missing.
inline bool makeObservationFixtureFiles(const QString &projectFolder)
{
    const QString pictures = projectFolder + QStringLiteral("Picture/Sec/");
    const QString videos = projectFolder + QStringLiteral("Video/Sec/");
    if (!QDir().mkpath(pictures) || !QDir().mkpath(videos))
        return false;
    const QList<QPair<QString, QString>> photos{
            {QStringLiteral("ObsA1_001.jpg"), QStringLiteral("plasma:steelblue-gray")},
            {QStringLiteral("ObsA1_002.jpg"), QStringLiteral("gradient:khaki-sienna")}};
    for (const auto &photo : photos) {
        QProcess convert;
        convert.start(QStringLiteral("convert"),
                      {QStringLiteral("-size"), QStringLiteral("640x480"), photo.second,
                       pictures + photo.first});
        if (!convert.waitForFinished(30000) || convert.exitCode() != 0)
            return false;
    }
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              {QStringLiteral("-q"), QStringLiteral("videotestsrc"),
               QStringLiteral("num-buffers=50"), QStringLiteral("pattern=smpte"),
               QStringLiteral("!"),
               QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
               QStringLiteral("!"), QStringLiteral("x264enc"),
               QStringLiteral("speed-preset=ultrafast"), QStringLiteral("!"),
               QStringLiteral("mp4mux"), QStringLiteral("!"), QStringLiteral("filesink"),
               QStringLiteral("location=") + videos + QStringLiteral("ObsA1_clip.mp4")});
    if (!gst.waitForFinished(30000) || gst.exitCode() != 0)
        return false;
    return QFileInfo(videos + QStringLiteral("ObsA1_clip.mp4")).size() > 0;
}

// The observation catalog and what a catalog project needs, in the program's application folder
// and the unit's settings folder below the walk's root; the project's template "T-d-sec" also
// names the observation columns the entry adds to every code (remark, lateral).
inline bool installObservationCatalog(const QString &rootPath)
{
    const QString application = CApplicationDirectories::applicationDirectoryFor(
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    if (!CatalogProjectFixture::install(application, rootPath + QStringLiteral("/media/userdata")))
        return false;
    QString text = QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>T-d-sec</TPL_PK><TPL_Unit>m"
                                  "</TPL_Unit></SYSTPL>");
    const QList<QStringList> views{
            {QStringLiteral("S"), QStringLiteral("detail_s"), QStringLiteral("SECTION"),
             QStringLiteral("OBJ_Key"), QStringLiteral("Section"), QStringLiteral("OBJ_Street"),
             QStringLiteral("Street")},
            {QStringLiteral("O"), QStringLiteral("grid_so"), QStringLiteral("SECOBS"),
             QStringLiteral("OBS_Memo"), QStringLiteral("Remark"),
             QStringLiteral("OBS_LateralSection_REF"), QStringLiteral("Lateral")}};
    for (const QStringList &view : views) {
        text += QStringLiteral("<PROGVIEW><PV_PK>%1</PV_PK><PV_Key>%2</PV_Key></PROGVIEW>")
                        .arg(view[0], view[1]);
        for (int column = 3; column + 1 < view.size(); column += 2)
            text += QStringLiteral("<SYSCOL><COL_ProgView_FK>%1</COL_ProgView_FK>"
                                   "<COL_Bound_Column>%2</COL_Bound_Column><TDIR_Key>%3</TDIR_Key>"
                                   "<COL_Caption>%4</COL_Caption><COL_DataType>TXT</COL_DataType>"
                                   "<COL_Visible>true</COL_Visible><COL_Mandatory>%5"
                                   "</COL_Mandatory><COL_SortOrder>%6</COL_SortOrder></SYSCOL>")
                            .arg(view[0], view[column], view[2], view[column + 1],
                                 column == 3 && view[0] == QLatin1String("S")
                                         ? QStringLiteral("true")
                                         : QStringLiteral("false"))
                            .arg(column / 2);
    }
    return writeTestFile(application + QStringLiteral("templates/tpl sec.xml"),
                         (text + QStringLiteral("</TavrinTemplate>")).toUtf8());
}

// The routes run in this order and share the program's state: the first enters the inspection of
// section "ObsA1" from the overview of the walk's project (which the routes before these leave
// open), the ones after it work in that inspection (the entry coded by one is the draft the next
// finds), and the video routes close it again, so the project is left open with no inspection,
// as it was found.
inline QStringList enterObservationInspection()
{
    return {QStringLiteral("menu:0"), QStringLiteral("tap:openProjectOverviewButton"),
            QStringLiteral("screen:ProjectOverview::ProjectOverviewScreen"),
            QStringLiteral("text:ObsA1"), QStringLiteral("tap:enterInspectionButton"),
            // Its pipe's direction is not known yet: the operator leaves it as it is.
            QStringLiteral("screen:View3d::StartPipeRotationScreen"),
            QStringLiteral("tap:cancelButton"), QStringLiteral("screen:Screens::InspectionScreen")};
}

// The observation entry from the menu in the active inspection; nothing records, so the operator
// says yes to coding without a recording.
inline QStringList openObservationEntry()
{
    return {QStringLiteral("menu:0"), QStringLiteral("tap:openObservationInputScreenButton"),
            QStringLiteral("screen:MessageBox"), QStringLiteral("tap:yesButton"),
            QStringLiteral("screen:Observation::ObservationScreen")};
}

inline QList<Route> observationRoutes()
{
    const QStringList entry = openObservationEntry();
    const QStringList photos{QStringLiteral("menu:0"), QStringLiteral("tap:openPhotoGalleryButton"),
                             QStringLiteral("screen:Gallery::PhotoGalleryScreen")};
    const QStringList videos{QStringLiteral("menu:0"), QStringLiteral("tap:openVideoGalleryButton"),
                             QStringLiteral("screen:Gallery::VideoGalleryScreen")};
    return {
            {QStringLiteral("Observation::ObservationListScreen"),
             enterObservationInspection()
                     + QStringList{QStringLiteral("menu:0"),
                                   QStringLiteral("tap:openObservationListScreenButton")}},
            // A stored observation edited from its photo: the new entry is on the way of the
            // routes after this one.
            {QStringLiteral("Observation::ObservationScreen"),
             photos
                     + QStringList{QStringLiteral("tap:thumbnail0"),
                                   QStringLiteral("tap:editObservationButton")}},
            // The lateral code (third of the quick input's list) asks for the lateral it connects.
            {QStringLiteral("Input::AutoCompleteScreen"),
             entry
                     + QStringList{QStringLiteral("tap:quickInputButton"),
                                   QStringLiteral("screen:Observation::CodeListViewScreen"),
                                   QStringLiteral("tap:codeRow2"), QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Observation::ObservationScreen"),
                                   QStringLiteral("tap:autocompleteInput")}},
            {QStringLiteral("Observation::CodeListViewScreen"),
             entry + QStringList{QStringLiteral("tap:quickInputButton")}},
            {QStringLiteral("Observation::PhotoManagementScreen"),
             {QStringLiteral("tap:dashboardPhoto")}},
            {QStringLiteral("Gallery::PhotoGalleryScreen"), photos},
            {QStringLiteral("Gallery::PhotoViewScreen"),
             photos
                     + QStringList{QStringLiteral("tap:thumbnail0"),
                                   QStringLiteral("tap:viewPhotoButton")}},
            // The project's videos, with the inspection closed.
            {QStringLiteral("Gallery::VideoGalleryScreen"),
             QStringList{QStringLiteral("menu:0"), QStringLiteral("tap:closeInspectionButton")}
                     + videos},
            {QStringLiteral("Gallery::VideoViewScreen"),
             videos
                     + QStringList{QStringLiteral("tap:thumbnail0"),
                                   QStringLiteral("tap:viewVideoButton")}},
    };
}
