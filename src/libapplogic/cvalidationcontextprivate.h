#pragma once

#include "libapplogic/cgenericvalidationcontext.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace Tavrin::Database {
class CProjectObject;
}

namespace Tavrin::AppLogic {

class CGenericValidationContextPrivate
{
public:
    explicit CGenericValidationContextPrivate(int type) : m_contextType(type) { }
    virtual ~CGenericValidationContextPrivate();

    int m_contextType;
};

// The folder names of the projects root, listed once. The SD card and the export drives may be
// FAT, where names that differ only in letter case are one folder: names are looked up folded.
class CProjectNameCache
{
public:
    explicit CProjectNameCache(const QString &rootProjectPath);

    bool contains(const QString &name) const;
    // Whether a folder other than the one named `own` (exactly) takes the name.
    bool takenByOther(const QString &name, const QString &own) const;

private:
    // Folded name to the folder's own name; empty when several folders fold alike.
    QHash<QString, QString> m_byFoldedName;
};

class CProjectValidationContextPrivate : public CGenericValidationContextPrivate
{
public:
    CProjectValidationContextPrivate(const QString &rootProjectPath,
                                     const QString &currentProjectName);

    QString m_rootProjectPath;
    QString m_currentProjectName;
    CProjectNameCache m_cache;
};

class CGlenmarProjectValidationContextPrivate : public CGenericValidationContextPrivate
{
public:
    CGlenmarProjectValidationContextPrivate(const QString &rootProjectPath,
                                            const QString &currentProjectName,
                                            const QString &prefix, const QString &middle,
                                            const QString &suffix);

    QString m_rootProjectPath;
    QString m_currentProjectName;
    QString m_prefix;
    QString m_middle;
    QString m_suffix;
    CProjectNameCache m_cache;
};

// Sections and laterals (type 2) or nodes (type 3) of one project.
class CObjectValidationContextPrivate : public CGenericValidationContextPrivate
{
public:
    CObjectValidationContextPrivate(int type,
                                    const QSharedPointer<Tavrin::Database::CProjectObject> &project,
                                    const QString &currentId)
        : CGenericValidationContextPrivate(type), m_project(project), m_currentId(currentId)
    { }

    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QString m_currentId;
};

} // namespace Tavrin::AppLogic
