#pragma once

#include "libqmlbridge/models/cmvmediaobjectlistmodel.h"

namespace Tavrin::QmlWrapper {

// The photos of one project, inspection or observation for the gallery: pipe observation photos,
// then node observation photos (each kind without repeated file names, newest first), then the
// document photos, newest first. Follows the project database's notifications. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVPhotoObjectListModel : public CMVMediaObjectListModel
{
    Q_OBJECT

public:
    explicit CMVPhotoObjectListModel(QObject *parent = nullptr);
    // Over a given notification mapper, for the tests.
    explicit CMVPhotoObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                                     QObject *parent = nullptr);

    // Renames file and row of the photo; false, with both unchanged, for a name that is no plain
    // file name in the photo's folder or a rename the photo refuses.
    Q_INVOKABLE bool renamePhoto(const QString &newName, int index);
    Q_INVOKABLE QString getPhotoName(int index) const;
    Q_INVOKABLE QString getPhotoId(int index) const;
    Q_INVOKABLE QString getPhotoFullName(int index) const;

    Tavrin::Database::CDomainObjectPointer getPhotoByIndex(int row) const { return entry(row); }
    Tavrin::Database::CDomainObjectPointer getPhoto(const QString &id) const;
    int getPhotoIndex(const Tavrin::Database::CDomainObjectPointer &photo) const;

    static QString getPhotoName(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoFullName(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoKey(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoId(const Tavrin::Database::CDomainObjectPointer &photo);
    static void setPhotoName(const Tavrin::Database::CDomainObjectPointer &photo,
                             const QString &name);

    QVariant data(const QModelIndex &index, int role) const override;

protected:
    QList<Tavrin::Database::ObjectListType> mediaLists(
            const Tavrin::Database::CDomainObjectPointer &object) const override;
    void fill(const Tavrin::Database::CDomainObjectPointer &object,
              std::array<List, 3> &lists) override;
    int insertPosition(Kind kind, const Tavrin::Database::CDomainObjectPointer &object,
                       int listIndex) override;
    void entryValueChanged(int row) override;
};

} // namespace Tavrin::QmlWrapper
