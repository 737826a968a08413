#pragma once

#include "libdbmodels/cobjectlistmodel.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QHash>

#include <memory>
#include <vector>

namespace Tavrin::QmlWrapper {

// The list model behind the flat lists of domain objects of the screens: the object handle,
// names and observation texts, an observation's two photos, the parent for grouping, and a fold
// state for structures with inspections. Follows the project database's notifications; a photo
// change refreshes its observation's row. Never writes to the database, and reads nothing on its
// own thread: rows and their photos are read on a pool thread. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVObjectListModel : public Tavrin::DatabaseModels::CObjectListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool autoFetch READ autoFetch WRITE setAutoFetch NOTIFY autoFetchChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    enum Roles {
        RoleObject = Qt::UserRole,
        RoleObjectType,
        RoleObjectName,
        RoleObservationText,
        RoleObservationCode,
        RoleObservationCD,
        RoleObservationDistanceValue,
        RoleObservationPhoto1Object,
        RoleObservationPhoto2Object,
        RoleObservationPhoto1FileName,
        RoleObservationPhoto2FileName,
        RoleObservationPhoto1FullFileName,
        RoleObservationPhoto2FullFileName,
        RoleObservationPhoto1Key,
        RoleObservationPhoto2Key,
        RoleParentObject,
        RoleParentObjectSortKey,
        RoleVisible,
        RoleChildrenVisible,
        RoleHasChildren
    };
    Q_ENUM(Roles)

    explicit CMVObjectListModel(QObject *parent = nullptr);
    // Over a given notification mapper, for the tests.
    CMVObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                       QObject *parent = nullptr);
    ~CMVObjectListModel() override;

    CQmlDomainObject dbObject() const { return m_root; }
    void setDBObject(const CQmlDomainObject &object);
    int count() const { return rowCount(); }
    bool autoFetch() const { return m_autoFetch; }
    void setAutoFetch(bool autoFetch);
    bool loaded() const { return m_loaded; }
    void setLoaded(bool loaded);

    Q_INVOKABLE void fetchAll();
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject objectAt(int row) const;

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    bool refreshObservationRowForChangedPhoto(const Tavrin::Database::CDomainObjectPointer &photo);

signals:
    void dbObjectChanged();
    void countChanged();
    void autoFetchChanged();
    void loadedChanged();

protected:
    void customEvent(QEvent *event) override;

private:
    void wireSignals();
    void scheduleAutoFetch();
    void performAutoFetch(int generation);
    void continueFetchAll();
    void initVisibility();
    void informParentAboutInsertedInspection(const QModelIndex &parent, int first, int last);
    void informParentAboutRemovedInspection(const QModelIndex &parent, int first, int last);
    void informParentOfRow(int row);
    int rowOfObject(const Tavrin::Database::CDomainObject *object) const;
    Tavrin::Database::CDomainObjectPointer entry(int row) const;
    static int inspectionCountOf(const Tavrin::Database::CDomainObjectPointer &structure);
    void refreshFold(int structureRow, int inspections);
    bool photosReady(const Tavrin::Database::CDomainObjectPointer &observation) const;
    void startPhotoRead();
    struct PhotoRead;
    void onPhotosRead(const std::shared_ptr<PhotoRead> &read);
    void photoRolesChanged(int row);

    Tavrin::Database::CAsyncNotificationMapper &m_notificationMapper;
    CQmlDomainObject m_root;
    bool m_autoFetch = false;
    bool m_loaded = false;
    // fetchAll waits for a page read off the thread.
    bool m_fetchingAll = false;
    int m_generation = 0;
    QHash<QString, bool> m_childrenVisible;
    bool m_foldInitialised = false;
    bool m_registered = false;
    // Observations whose photos a row asked for and memory does not hold: read on a pool
    // thread, their rows refreshed when read. Those a read left unread are not read again until
    // their photos change.
    mutable QHash<const Tavrin::Database::CDomainObject *, Tavrin::Database::CDomainObjectPointer>
            m_photosWanted;
    mutable bool m_photoReadQueued = false;
    QHash<const Tavrin::Database::CDomainObject *, Tavrin::Database::CDomainObjectPointer>
            m_photosReading;
    QHash<const Tavrin::Database::CDomainObject *, Tavrin::Database::CDomainObjectPointer>
            m_photosUnread;
    std::vector<std::shared_ptr<PhotoRead>> m_photoReads;
};

} // namespace Tavrin::QmlWrapper
