#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

namespace Tavrin::AppLogic {
class CProjectEnumerator;
}

// The projects on the unit as the cloud controller sees them: the application's project
// enumerator and its projects root. GUI thread only.
class LIBQMLBRIDGE_EXPORT ILocalProjectSource
{
public:
    virtual ~ILocalProjectSource();

    virtual int projectCount() const = 0;
    virtual QString projectPath(int index) const = 0;
    virtual QString projectId(int index) const = 0;
    // The name in the project file: the name a project is uploaded under.
    virtual QString projectName(int index) const = 0;
    virtual QDateTime projectCreationDate(int index) const = 0;
    // Lists the projects anew.
    virtual void buildProjectList() = 0;
    // The folder that holds all projects, ending in "/".
    virtual QString projectsRootPath() const = 0;
};

// The projects of a project enumerator with the data of their project files; without an
// enumerator (or once it is gone) there are none.
class LIBQMLBRIDGE_EXPORT CEnumeratedProjectSource : public ILocalProjectSource
{
public:
    explicit CEnumeratedProjectSource(Tavrin::AppLogic::CProjectEnumerator *enumerator = nullptr);

    void setEnumerator(Tavrin::AppLogic::CProjectEnumerator *enumerator);
    Tavrin::AppLogic::CProjectEnumerator *enumerator() const { return m_enumerator; }

    int projectCount() const override;
    QString projectPath(int index) const override;
    QString projectId(int index) const override;
    QString projectName(int index) const override;
    QDateTime projectCreationDate(int index) const override;
    void buildProjectList() override;
    QString projectsRootPath() const override;

private:
    QPointer<Tavrin::AppLogic::CProjectEnumerator> m_enumerator;
};
