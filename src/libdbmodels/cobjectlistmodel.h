/*
 * Bridges the flat object list mapper to Qt's item views in both directions. View and QML calls
 * such as rowCount, fetchMore and the display option setters go down to the mapper. The mapper's
 * change reports come back through the onBegin and onEnd overrides, which become Qt's row and
 * reset brackets. The entries stay in the mapper and this class keeps no copy, so a row number is
 * an index into the mapper's entries.
 */
#pragma once

#include "libdbmodels/cflatobjectlistmapper.h"
#include "libdbmodels/ilistmappernotificationreceiver.h"
#include "libdbmodels/libdbmodels_export.h"

#include <QAbstractListModel>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
}

namespace Tavrin::DatabaseModels {

// The Qt list model over a flat object list: owns the mapper and turns its reports into row
// signals. Subclasses read the row objects from the mapper's entries and supply data() and the
// role names. GUI thread only.
class LIBDBMODELS_EXPORT CObjectListModel : public QAbstractListModel,
                                            public IListMapperNotificationReceiver
{
    Q_OBJECT
    // An int for QML: a binding of several options joined by "|" written to the flags type
    // kept only one of them.
    Q_PROPERTY(int displayOptions READ displayOptionBits WRITE setDisplayOptionBits NOTIFY
                       displayOptionsChanged)

public:
    // Each value is taken from the mapper's enum, because the two flag types are converted into
    // each other through a plain int. A value that differed here would switch on another option in
    // the mapper.
    enum DisplayOption {
        DisplayOptionNone = CFlatObjectListMapper::DisplayOptionNone,
        DisplayOptionShowProject = CFlatObjectListMapper::DisplayOptionShowProject,
        DisplayOptionShowJobs = CFlatObjectListMapper::DisplayOptionShowJobs,
        DisplayOptionShowSections = CFlatObjectListMapper::DisplayOptionShowSections,
        DisplayOptionShowLaterals = CFlatObjectListMapper::DisplayOptionShowLaterals,
        DisplayOptionShowNodes = CFlatObjectListMapper::DisplayOptionShowNodes,
        DisplayOptionShowSectionInspections =
                CFlatObjectListMapper::DisplayOptionShowSectionInspections,
        DisplayOptionShowLateralInspections =
                CFlatObjectListMapper::DisplayOptionShowLateralInspections,
        DisplayOptionShowPipeObservations =
                CFlatObjectListMapper::DisplayOptionShowPipeObservations,
        DisplayOptionShowContractors = CFlatObjectListMapper::DisplayOptionShowContractors,
        DisplayOptionShowClients = CFlatObjectListMapper::DisplayOptionShowClients,
        DisplayOptionShowManagers = CFlatObjectListMapper::DisplayOptionShowManagers,
        // Covers three bits: contractors 256, clients 512 and managers 1024 add up to 1792.
        DisplayOptionShowAllParticipants = CFlatObjectListMapper::DisplayOptionShowAllParticipants,
        DisplayOptionShowOperators = CFlatObjectListMapper::DisplayOptionShowOperators,
        DisplayOptionShowEquipment = CFlatObjectListMapper::DisplayOptionShowEquipment,
        DisplayOptionShowNodeObservations =
                CFlatObjectListMapper::DisplayOptionShowNodeObservations,
        DisplayOptionShowNodeParts = CFlatObjectListMapper::DisplayOptionShowNodeParts,
        DisplayOptionShowNodeEntries = CFlatObjectListMapper::DisplayOptionShowNodeEntries
    };
    Q_DECLARE_FLAGS(DisplayOptions, DisplayOption)
    Q_FLAG(DisplayOptions)

    CObjectListModel(Tavrin::Database::CAsyncNotificationMapper &notificationMapper,
                     QObject *parent = nullptr);
    ~CObjectListModel() override;

    // Counts the entries fetched so far, not all that exist: 200 after a full first page, until
    // fetchMore adds rows.
    int rowCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    Tavrin::Database::CDomainObjectPointer domainObject() const;
    void setDomainObject(const Tavrin::Database::CDomainObjectPointer &object);
    DisplayOptions displayOptions() const;
    // Emits displayOptionsChanged only if the mapper's options differ, so writing the same value
    // back from a binding ends there.
    void setDisplayOptions(const DisplayOptions &options);
    int displayOptionBits() const { return int(displayOptions()); }
    void setDisplayOptionBits(int options) { setDisplayOptions(DisplayOptions(QFlag(options))); }
    void setSingularPipeInspectionsVisible(bool visible);

    // Reports the row with an empty role list, which Qt reads as every role having changed.
    void onItemChanged(int index) override;
    void onBeginListReset() override;
    void onEndListReset() override;
    void onBeginRemoveItems(int first, int last) override;
    void onEndRemoveItems() override;
    void onBeginInsertItems(int first, int last) override;
    void onEndInsertItems() override;
    // Moving 2 to 5 passes 6 to Qt, while 5 to 2 passes 2. Qt refuses a move onto the same row,
    // and that false goes back to the mapper.
    bool onBeginMoveItem(int from, int to) override;
    void onEndMoveItem() override;

signals:
    void displayOptionsChanged();

protected:
    // Created without a QObject parent and deleted by the destructor. It holds this model as its
    // receiver from construction on.
    CFlatObjectListMapper *m_mapper;
};

} // namespace Tavrin::DatabaseModels

Q_DECLARE_OPERATORS_FOR_FLAGS(Tavrin::DatabaseModels::CObjectListModel::DisplayOptions)
