#pragma once

#include "libqmlbridge/models/cmvmediaobjectlistmodel.h"

namespace Tavrin::QmlWrapper {

// The recorded videos of one project, inspection or observation for the gallery and the player:
// pipe observation videos, then node observation videos (each kind without repeated file names,
// in the order of the object's lists), then the document videos ("doc/" before their names).
// Follows the project database's notifications. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVVideoObjectListModel : public CMVMediaObjectListModel
{
    Q_OBJECT

public:
    explicit CMVVideoObjectListModel(QObject *parent = nullptr);
    // Over a given notification mapper, for the tests.
    explicit CMVVideoObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                                     QObject *parent = nullptr);

    // Renames file and row of the video; false, with both unchanged, for a name that is no plain
    // file name in the video's folder or a rename the video refuses.
    Q_INVOKABLE bool renameVideo(const QString &newName, int index);
    Q_INVOKABLE QString getVideoName(int index) const;
    Q_INVOKABLE QString getVideoFullName(int index) const;

    Tavrin::Database::CDomainObjectPointer getVideoByIndex(int row) const { return entry(row); }
    static QString getVideoName(const Tavrin::Database::CDomainObjectPointer &video);
    static QString getVideoFullName(const Tavrin::Database::CDomainObjectPointer &video);
    static QString getVideoKey(const Tavrin::Database::CDomainObjectPointer &video);
    static void setVideoName(const Tavrin::Database::CDomainObjectPointer &video,
                             const QString &name);

    QVariant data(const QModelIndex &index, int role) const override;

protected:
    QList<Tavrin::Database::ObjectListType> mediaLists(
            const Tavrin::Database::CDomainObjectPointer &object) const override;
    void fill(const Tavrin::Database::CDomainObjectPointer &object,
              std::array<List, 3> &lists) override;
    // After the listed videos that come before it in the object's own list, which holds the
    // names this list dropped as repeats.
    int insertPosition(Kind kind, const Tavrin::Database::CDomainObjectPointer &object,
                       int listIndex) override;
};

} // namespace Tavrin::QmlWrapper
