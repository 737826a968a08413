#pragma once

#include <QString>
#include <QStringList>

// A route of the screen walk: the steps from home, each one of
//   "menu:N"    the dashboard menu at page N,
//   "tap:name"  a tap on the visible item of that object name,
//   "tapif:name" the same tap where that item shows, else nothing,
//   "text:Text" a tap on the visible, enabled item showing that text,
//   "dtap:name" a double tap on the item of that name,
//   "keys:Text" that text typed on the keyboard into the field with the focus,
//   "screen:Key" waiting for that screen on the way.
// Groups of screens keep their routes, and the rows their routes need in the walk's fixture
// project, in a header of their own beside this one.
struct Route
{
    QString key;
    QStringList steps;
};

// From the menu's first page, the project closed when one is open: what needs no project
// starts from here.
inline QStringList closeProjectIfOpen()
{
    return {QStringLiteral("menu:0"), QStringLiteral("tapif:closeProjectButton")};
}

// The steps that load a project of the card from project management and leave it open on its
// overview.
inline QStringList loadProject(const QString &name)
{
    return closeProjectIfOpen()
           + QStringList{QStringLiteral("tap:openProjectManagementButton"),
                         QStringLiteral("screen:ProjectManagment::ProjectManagmentScreen"),
                         QStringLiteral("text:") + name,
                         QStringLiteral("tap:loadButton"),
                         QStringLiteral("screen:ProjectManagment::ProjectEditScreen"),
                         QStringLiteral("tap:acceptButton"),
                         QStringLiteral("screen:ProjectOverview::ProjectOverviewScreen")};
}

// The same for the walk's fixture project.
inline QStringList loadWalkProject()
{
    return loadProject(QStringLiteral("Main_Street_Walk"));
}
