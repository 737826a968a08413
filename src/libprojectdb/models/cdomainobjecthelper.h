#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace Tavrin::Database {

class CGenericPipeObject;
class CPipeInspectionObject;
class CProjectObject;

// Small questions about domain objects for other libraries: the template and catalog that apply,
// the columns of an object type, duplicate names, the latest inspection of a pipe. Stateless; runs
// on the caller's thread and, for the two database lookups, on that thread's connection.
class LIBPROJECTDB_EXPORT CDomainObjectHelper
{
public:
    CDomainObjectHelper() = delete;

    static QString templateIdFromObject(const CDomainObjectPointer &object);
    static QString catalogIdFromObject(const CDomainObjectPointer &object);
    static QString catalogIdFromProject(CProjectObject &project);
    static QStringList columnNamesFromObjectType(ObjectType objectType);

    // True when another live section or lateral (node) of the project has the name, in this or
    // another Unicode normalisation form. A check that could not run answers false and sets *ok
    // to false: the caller tells that failure, not a duplicate that nobody found.
    static bool existsPipeNameDuplicate(const QString &name, const QString &excludedId,
                                        const QSharedPointer<CProjectObject> &project,
                                        bool *ok = nullptr);
    static bool existsNodeNameDuplicate(const QString &name, const QString &excludedId,
                                        const QSharedPointer<CProjectObject> &project,
                                        bool *ok = nullptr);
    // The queries answer the keys to compare with, the second without the excluded object.
    static bool existsNameDuplicate(const QString &name, const QString &excludedId,
                                    const QSharedPointer<CProjectObject> &project,
                                    const QString &query, const QString &queryWithExclusion,
                                    bool *ok = nullptr);

    static QSharedPointer<CPipeInspectionObject> getLatestInspection(
            const QSharedPointer<CGenericPipeObject> &pipe);
};

} // namespace Tavrin::Database
