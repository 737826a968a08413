/*
 * Answers the project source interface from public fields that a test fills in directly.
 */
#pragma once

#include "libqmlbridge/ilocalprojectsource.h"

#include <QList>

// A stand-in for the application's project enumerator: projects kept in a list, a rebuild
// only counted.
class StandInLocalProjects : public ILocalProjectSource
{
public:
    struct Project
    {
        QString id;
        QString name;
        QString path;
        QDateTime created;
    };

    int projectCount() const override { return projects.size(); }
    // value() gives a default Project for an index outside the list: with two projects, index 2
    // yields an empty path, id and name and an invalid date instead of an assertion.
    QString projectPath(int index) const override { return projects.value(index).path; }
    QString projectId(int index) const override { return projects.value(index).id; }
    QString projectName(int index) const override { return projects.value(index).name; }
    QDateTime projectCreationDate(int index) const override
    {
        return projects.value(index).created;
    }
    void buildProjectList() override { ++rebuilds; }
    QString projectsRootPath() const override { return root; }

    QList<Project> projects;
    QString root;
    int rebuilds = 0;
};
