#pragma once

#include "libdbmodels/libdbmodels_export.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/schema/objecttype.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CDomainNotification;
class CObjectListChangedNotification;
} // namespace Tavrin::Database

namespace Tavrin::DatabaseModels {

class IListMapperNotificationReceiver;

// The domain objects below one root as one flat list in walk order, as list screens show them:
// fetched a page of 200 at a time and kept in step with the database's notifications, which
// arrive as posted events. Every change is reported to the receiver. GUI thread only; walks may
// load child lists from the database on that thread, unless the pages are read off it (see
// setReadsOffThread).
class LIBDBMODELS_EXPORT CFlatObjectListMapper : public QObject
{
    Q_OBJECT

public:
    enum DisplayOption {
        DisplayOptionNone = 0,
        DisplayOptionShowProject = 1,
        DisplayOptionShowJobs = 2,
        DisplayOptionShowSections = 4,
        DisplayOptionShowLaterals = 8,
        DisplayOptionShowNodes = 16,
        DisplayOptionShowSectionInspections = 32,
        DisplayOptionShowLateralInspections = 64,
        DisplayOptionShowPipeObservations = 128,
        DisplayOptionShowContractors = 256,
        DisplayOptionShowClients = 512,
        DisplayOptionShowManagers = 1024,
        DisplayOptionShowAllParticipants = 1792,
        DisplayOptionShowOperators = 2048,
        DisplayOptionShowEquipment = 4096,
        DisplayOptionShowNodeObservations = 8192,
        DisplayOptionShowNodeParts = 16384,
        DisplayOptionShowNodeEntries = 32768
    };
    Q_DECLARE_FLAGS(DisplayOptions, DisplayOption)
    Q_FLAG(DisplayOptions)

    using ObjectPointer = Tavrin::Database::CDomainObjectPointer;
    using ObjectList = Tavrin::Database::CDomainObjectList;

    static constexpr int PageSize = 200;

    CFlatObjectListMapper(Tavrin::Database::CAsyncNotificationMapper &notificationMapper,
                          IListMapperNotificationReceiver &receiver, QObject *parent = nullptr);
    ~CFlatObjectListMapper() override;

    ObjectPointer domainObject() const { return m_domainObject; }
    void setDomainObject(const ObjectPointer &object);
    DisplayOptions displayOptions() const { return m_displayOptions; }
    void setDisplayOptions(const DisplayOptions &options);
    bool singularPipeInspectionsVisible() const { return m_singularPipeInspectionsVisible; }
    void setSingularPipeInspectionsVisible(bool visible);
    const ObjectList &objectEntries() const { return m_objectEntries; }

    bool isObjectVisible(const ObjectPointer &object) const;
    void resetMapping();
    bool canFetchMore() const;
    void fetchMore();

    // With reads off the thread, a page whose objects are not all read yet is read on a pool
    // thread and added when that read ends; a page held in memory is added at once, as without.
    // canFetchMore then answers without reading: true while a read runs or while what follows
    // is not read yet.
    void setReadsOffThread(bool offThread) { m_readsOffThread = offThread; }
    bool readsOffThread() const { return m_readsOffThread; }
    // A page is being read on a pool thread.
    bool isFetching() const { return m_pageRead != nullptr; }
    // Run on the pool thread with the objects of a page read there, before they come as
    // entries: reads what the consumer will ask of them. It must touch nothing but the objects.
    using PagePreparation = void (*)(const ObjectList &page);
    void setPagePreparation(PagePreparation prepare) { m_pagePreparation = prepare; }

    // The walks: a null output only probes and answers at the first object it would add.
    static bool processObjectDownwards(const ObjectPointer &object, ObjectList *output,
                                       const CFlatObjectListMapper &mapper);
    static bool processObjectList(const ObjectList &list, ObjectList *output,
                                  const CFlatObjectListMapper &mapper, int startIndex);
    static bool processObjectUpwards(const ObjectPointer &object, ObjectList *output,
                                     const CFlatObjectListMapper &mapper);
    static QList<Tavrin::Database::ObjectListType> determineFollowingObjectLists(
            const ObjectPointer &object, const CFlatObjectListMapper &mapper);
    static bool processParticipantList(const CFlatObjectListMapper &mapper, ObjectList *output,
                                       const ObjectPointer &metaDatabase);
    static bool processOperatorList(ObjectList *output, const ObjectPointer &metaDatabase);
    static bool processEquipmentList(ObjectList *output, const ObjectPointer &metaDatabase);
    static bool processPlainList(ObjectList *output, const ObjectPointer &metaDatabase,
                                 Database::ObjectListType listType);
    static bool processChildLists(const ObjectPointer &object,
                                  const QList<Database::ObjectListType> &listTypes,
                                  ObjectList *output, const CFlatObjectListMapper &mapper);
    static bool processObjects(const CFlatObjectListMapper &mapper, ObjectList *output);
    static bool processListFrom(const ObjectPointer &parent, Database::ObjectListType listType,
                                ObjectList *output, const CFlatObjectListMapper &mapper,
                                const ObjectPointer &after);

    struct PageRead;

signals:
    // A page read off the thread has been added (or found empty), or a reset dropped its read.
    void fetchEnded();

protected:
    void customEvent(QEvent *event) override;

    void processListChangedNotification(
            const Tavrin::Database::CObjectListChangedNotification &notification);
    void processCreatedObject(const ObjectPointer &object);
    void processDeletedObject(const ObjectPointer &object);
    void processMovedObject(const ObjectPointer &object);
    void insertHiddenInspection(const ObjectPointer &object, const ObjectList *inspections,
                                int index);

private:
    bool has(DisplayOption option) const { return m_displayOptions.testFlag(option); }
    bool hasAny(DisplayOptions options) const { return (m_displayOptions & options) != 0; }
    bool addsItself(const ObjectPointer &object) const;
    bool couldBeListed(const ObjectPointer &object) const;
    bool participantPasses(const ObjectPointer &object) const;
    bool pipeInspectionShown(const ObjectPointer &inspection) const;
    QList<Tavrin::Database::ObjectListType> walkedLists(const ObjectPointer &object) const;
    bool isBelowRoot(const ObjectPointer &object) const;
    void preloadChildLists(const ObjectList &objects) const;
    ObjectPointer firstAfterEntries() const;
    void insertAt(int index, const ObjectList &objects);
    void removeAt(int index);
    void entriesChanged();
    std::shared_ptr<PageRead> startRead(
            void (*walk)(CFlatObjectListMapper &walker, PageRead &read),
            void (CFlatObjectListMapper::*done)(const std::shared_ptr<PageRead> &read),
            const ObjectPointer &object);
    void startPageRead();
    void onPageRead(const std::shared_ptr<PageRead> &read);
    void walkForPlacing(const ObjectPointer &object) const;
    bool needsRead(const Tavrin::Database::CDomainNotification &notification) const;
    void startNotificationRead(const ObjectPointer &object);
    void onNotificationRead(const std::shared_ptr<PageRead> &read);
    void handleHeldNotifications(bool firstIsRead);
    void handleNotification(const Tavrin::Database::CDomainNotification &notification);

    Tavrin::Database::CAsyncNotificationMapper &m_notificationMapper;
    IListMapperNotificationReceiver &m_receiver;
    ObjectPointer m_domainObject;
    ObjectList m_objectEntries;
    DisplayOptions m_displayOptions = DisplayOptionNone;
    bool m_singularPipeInspectionsVisible = true;
    // Set between a begin report and its end: a receiver's slot may ask for more (a view
    // fetches when rows are about to be inserted), which must not open a second bracket.
    bool m_changing = false;
    bool m_readsOffThread = false;
    PagePreparation m_pagePreparation = nullptr;
    // A copy used by a pool thread's walk only: never registered, never reporting.
    bool m_walkOnly = false;
    std::shared_ptr<PageRead> m_pageRead;
    std::shared_ptr<PageRead> m_notificationRead;
    // Notifications that wait, in order, for a read off the thread.
    QList<std::shared_ptr<const Tavrin::Database::CDomainNotification>> m_heldNotifications;
    // Counts every change of the entries: a page read off the thread is trusted only for the
    // entries it started from.
    quint64 m_entriesVersion = 0;
    // Whether more follows, as the last page read off the thread found; -1 when not known.
    int m_knownMore = -1;
};

} // namespace Tavrin::DatabaseModels

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavrin::DatabaseModels::CFlatObjectListMapper::DisplayOptions)
