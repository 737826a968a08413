/*
 * Gives list model tests a concrete model that shows object ids, and helpers that create, write
 * and delete objects through the library's access manager. Each helper turns an asynchronous
 * request into a blocking call: it sets up a signal spy, sends the request, waits up to ten
 * seconds and then delivers posted events, so a model has already reacted when the caller checks
 * it.
 */
#pragma once

#include "../libprojectdb/projectfixture.h"

#include "libdbmodels/cobjectlistmodel.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>

// A concrete list model: each row shows its object's id.
class IdListModel : public Tavrin::DatabaseModels::CObjectListModel
{
public:
    using CObjectListModel::CObjectListModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &entries = m_mapper->objectEntries();
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= entries.size())
            return QVariant();
        return entries.at(index.row())->id();
    }

    // Covers only the rows fetched so far; call fetchAll() first to get the complete list.
    QStringList ids() const
    {
        QStringList result;
        for (int row = 0; row < rowCount(); ++row)
            result.append(data(index(row), Qt::DisplayRole).toString());
        return result;
    }

    // Ends only when the model reports nothing more to fetch, so each fetchMore() has to make
    // progress.
    void fetchAll()
    {
        while (canFetchMore(QModelIndex()))
            fetchMore(QModelIndex());
    }
};

namespace TestSupport {

using namespace Tavrin::Database;

// Requests of the library's access manager, each waited for; the notifications posted on the
// way are delivered before the answer returns.
inline CDomainObjectPointer createThrough(ObjectType type, const CDomainObjectPointer &parent,
                                          const QHash<QString, QVariant> &values)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    CDomainObjectChangeSet changes;
    changes.writeValues(type, values);
    // The spy must exist before the request is sent, or the answer could be missed. In the signal,
    // argument 1 is the error and argument 2 the new object.
    QSignalSpy created(&manager, &CProjectDBAccessManager::objectCreated);
    manager.createObject(type, parent, changes);
    // A time-out and a reported error both give a null pointer, so callers must check the result.
    if (!created.wait(10000) || created.first().at(1).value<Error>() != ErrorNone)
        return {};
    QCoreApplication::sendPostedEvents();
    return created.first().at(2).value<CDomainObjectPointer>();
}

inline bool writeThrough(const CDomainObjectPointer &object, const QHash<QString, QVariant> &values)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    CDomainObjectChangeSet changes;
    changes.writeValues(object->objectType(), values);
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(object, changes);
    // The order of the two conditions matters: after a time-out the spy is empty and first() must
    // not be called.
    const bool ok = written.wait(10000) && written.first().at(1).value<Error>() == ErrorNone;
    QCoreApplication::sendPostedEvents();
    return ok;
}

inline bool deleteThrough(const CDomainObjectPointer &object)
{
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy deleted(&manager, &CProjectDBAccessManager::objectDeleted);
    manager.deleteObject(object);
    const bool ok = deleted.wait(10000) && deleted.first().at(1).value<Error>() == ErrorNone;
    QCoreApplication::sendPostedEvents();
    return ok;
}

} // namespace TestSupport
