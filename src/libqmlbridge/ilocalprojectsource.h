#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QDateTime>
#include <QString>

// The projects on the unit as the cloud controller sees them: the application's project
// enumerator and its projects root. GUI thread only.
class LIBQMLBRIDGE_EXPORT ILocalProjectSource
{
public:
    virtual ~ILocalProjectSource();

    virtual int projectCount() const = 0;
    virtual QString projectPath(int index) const = 0;
    virtual QString projectId(int index) const = 0;
    virtual QString projectName(int index) const = 0;
    virtual QDateTime projectCreationDate(int index) const = 0;
    // Lists the projects anew.
    virtual void buildProjectList() = 0;
    // The folder that holds all projects, ending in "/".
    virtual QString projectsRootPath() const = 0;
};
