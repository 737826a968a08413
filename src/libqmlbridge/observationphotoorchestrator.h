#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace Tavrin::Database {
class CDomainObject;
class CProjectObject;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

class ObservationEditModel;
class USBPhotoHandler;

// The photo side of the observation being entered: the stored photo of each of the two slots,
// the pending photo of each slot and where it comes from, one measurement image that found no
// free slot, and the plan of photo steps to run once the observation is stored. Created by the
// edit model as its child. GUI thread only.
class LIBQMLBRIDGE_EXPORT ObservationPhotoOrchestrator : public QObject
{
    Q_OBJECT

public:
    enum SlotSource : qint32 {
        SourceNone = 0,
        SourceLiveVideo = 1,
        SourceUsb = 2,
        SourceMeasurement = 3
    };
    Q_ENUM(SlotSource)

    static const QString PHOTO_SLOT_1_COL;
    static const QString PHOTO_SLOT_2_COL;
    static const QString PHOTO_SLOT_3_COL;
    static const QString PHOTO_SLOT_PREFIX;

    ObservationPhotoOrchestrator(ObservationEditModel *model, QObject *parent);
    ~ObservationPhotoOrchestrator() override;

    // The edited project: stored photos are read from its database file.
    void setActiveProject(const QSharedPointer<Tavrin::Database::CProjectObject> &project);
    void setSection(const QSharedPointer<Tavrin::Database::CDomainObject> &section);
    void reset();
    void clearPhotoPaths();
    void loadPhotoPathForSlot(int slot, const QString &observationId);
    // The stored photo of a slot, read on any thread; empty when there is none.
    static QString readPhotoPath(const QString &database, bool node, int slot,
                                 const QString &observationId);
    void setPersistedPhotoPath(int slot, const QString &path);
    static QString photoColumnForSlot(int slot);

    bool hasPersistedPhotoForSlot(int slot) const;
    bool hasDeletedPersistedPhotoForSlot(int slot) const;
    bool hasOccupiedPhotoForSlot(int slot) const;
    bool hasPendingPhotoForSlot(int slot) const;
    bool bothPhotoSlotsFilled() const;
    SlotSource sourceForSlot(int slot) const;
    QString pendingPathForSlot(int slot) const;
    QVariant pendingPayloadForSlot(int slot) const;
    int pendingPhotoCount() const;
    bool hasOverflowMeasurementPhoto() const { return m_overflowMeasurementPayload.isValid(); }
    bool livePhotoRequested() const { return m_livePhotoRequested; }
    bool hasPhotoParameterSlot1() const;
    bool hasPhotoParameterSlot2() const;
    bool hasPhotoParameterSlot3() const;

    void addPhotoParameter(int slot);
    void updatePhotoParameterValueForSlot(int slot, const QString &value);
    void addPendingUSBPhoto(const QString &usbFilePath);
    QString getPendingUSBPhotoForSlot(int slot) const;
    bool hasPendingUSBPhotoForSlot(int slot) const;
    void clearPendingUSBPhotoForSlot(int slot);
    QString moveUSBPhotoToProject(const QString &tempPath);
    bool setPendingMeasurementPhoto(const QVariant &payload);
    void clearPendingMeasurementPhoto();
    void setLivePhotoRequested(bool requested);
    void clearPendingPhotoForSlot(int slot);
    void clearSlot(int slot);
    QString photoPreviewPathForSlot(int slot) const;
    QVariantList buildExecutionPlan(bool livePhotoRequested) const;
    QVariantMap buildFlowResult(const QVariant &observation, bool livePhotoRequested) const;

    USBPhotoHandler *usbPhotoHandler() const { return m_usbPhotoHandler; }

signals:
    void stateChanged();
    void pendingUSBPhotoChanged();
    void photoProcessingError(QString error);

private:
    struct PendingSlot
    {
        SlotSource source = SourceNone;
        QString path;
        QVariant payload;
    };

    void notifyPendingPhotoChanged(bool refresh);
    int findSlotIndexBySource(SlotSource source) const;
    int resolveFirstFreeSlotIndex() const;
    int resolveMeasurementTargetIndex() const;
    void assignMeasurementToSlot(int index, const QVariant &payload);
    void clearMeasurementSlotsExcept(int index);
    bool promoteOverflowMeasurement();
    bool compactSlots();
    bool hasParameterForColumn(const QString &column) const;
    QVariantMap stepForSlot(int slot) const;
    static bool isValidSlot(int slot) { return slot == 1 || slot == 2; }
    static int toIndex(int slot) { return slot - 1; }

    ObservationEditModel *m_observationEditModel;
    USBPhotoHandler *m_usbPhotoHandler;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    QString m_persistedPhotoPaths[2];
    bool m_deletedPersistedPhotos[2] = {false, false};
    PendingSlot m_slots[2];
    QVariant m_overflowMeasurementPayload;
    bool m_livePhotoRequested = false;
};

} // namespace Tavrin::QmlWrapper
