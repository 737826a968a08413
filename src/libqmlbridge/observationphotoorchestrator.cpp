/*
 * Keeps track of which photo belongs in each of an observation's two slots while it is edited, and
 * turns that into the plan the flow handler runs. A slot combines the path of a stored photo, a
 * mark that this photo is to be deleted, and a pending entry from live video, USB or a
 * measurement. Nothing is deleted or captured here: the setters only change this state, emit
 * stateChanged and let the edit model rebuild its rows. A measurement image that finds both slots
 * taken waits in an overflow payload, shown as a third row, until a slot becomes free.
 */
#include "libqmlbridge/observationphotoorchestrator.h"

#include "libcatalogmodels/catalogitemparametermodel.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/usbphotohandler.h"
#include "libtranslation/ctranslator.h"

using namespace Tavrin::Database;
using Tavrin::CatalogModels::CatalogItemParameterModel;

namespace Tavrin::QmlWrapper {

const QString ObservationPhotoOrchestrator::PHOTO_SLOT_1_COL =
        QStringLiteral("V_COL_ID_PHOTO_SLOT_1");
const QString ObservationPhotoOrchestrator::PHOTO_SLOT_2_COL =
        QStringLiteral("V_COL_ID_PHOTO_SLOT_2");
const QString ObservationPhotoOrchestrator::PHOTO_SLOT_3_COL =
        QStringLiteral("V_COL_ID_PHOTO_SLOT_3");
const QString ObservationPhotoOrchestrator::PHOTO_SLOT_PREFIX =
        QStringLiteral("V_COL_ID_PHOTO_SLOT_");

namespace {

// Media of section observations and of node observations are in separate tables; readPhotoPath
// picks one by the inspection kind.
const char sectionMediaTable[] = "SECOBSMM";
const char nodeMediaTable[] = "NODOBSMM";
const QString photoSlotContext =
        QStringLiteral("Tavrin.Merivane.CatalogModels.ObservationEditModel");

// Without a translator instance the English fallback is shown, so a caption is never missing for
// that reason.
QString photoSlotText(const QString &key, const QString &fallback)
{
    const Translation::CTranslator *translator = Translation::CTranslator::instance();
    return translator ? translator->txt(photoSlotContext, key, fallback) : fallback;
}

QString measurementText()
{
    return photoSlotText(QStringLiteral("ObservationMeasurementPhoto"),
                         QStringLiteral("Measurement Photo"));
}

} // namespace

// The USB handler is created without a parent and belongs to this object, whose destructor deletes
// it. Its two signals are passed on under the same names.
ObservationPhotoOrchestrator::ObservationPhotoOrchestrator(ObservationEditModel *model,
                                                           QObject *parent)
    : QObject(parent), m_observationEditModel(model), m_usbPhotoHandler(new USBPhotoHandler)
{
    connect(m_usbPhotoHandler, &USBPhotoHandler::pendingUSBPhotoChanged, this,
            &ObservationPhotoOrchestrator::pendingUSBPhotoChanged);
    connect(m_usbPhotoHandler, &USBPhotoHandler::photoProcessingError, this,
            &ObservationPhotoOrchestrator::photoProcessingError);
}

ObservationPhotoOrchestrator::~ObservationPhotoOrchestrator()
{
    delete m_usbPhotoHandler;
}

void ObservationPhotoOrchestrator::setActiveProject(const QSharedPointer<CProjectObject> &project)
{
    // Kept here too, because loadPhotoPathForSlot needs the project's database file name.
    m_project = project;
    m_usbPhotoHandler->setActiveProject(project);
}

void ObservationPhotoOrchestrator::setSection(const QSharedPointer<CDomainObject> &section)
{
    m_usbPhotoHandler->setSection(section);
}

// Drops what is pending and the delete marks, but not the stored paths: a stored photo that was
// marked for deletion counts as present again. clearPhotoPaths is the counterpart for the stored
// side and leaves pending entries alone.
void ObservationPhotoOrchestrator::reset()
{
    for (int index = 0; index < 2; ++index) {
        m_slots[index] = PendingSlot();
        m_deletedPersistedPhotos[index] = false;
    }
    m_overflowMeasurementPayload = QVariant();
    m_livePhotoRequested = false;
    emit stateChanged();
}

void ObservationPhotoOrchestrator::clearPhotoPaths()
{
    for (int index = 0; index < 2; ++index) {
        m_persistedPhotoPaths[index].clear();
        m_deletedPersistedPhotos[index] = false;
    }
}

void ObservationPhotoOrchestrator::loadPhotoPathForSlot(int slot, const QString &observationId)
{
    // The edited project's file: another loaded project may be the one the data role names.
    const QString database = m_project ? m_project->databaseFileName() : QString();
    // Without a model the observation is treated as one of a section.
    const bool node = m_observationEditModel && m_observationEditModel->isNodeInspectionActive();
    setPersistedPhotoPath(slot, readPhotoPath(database, node, slot, observationId));
}

// An empty result stands for every case without a photo: a slot other than 1 or 2, no id, no
// database, a failed query or no matching row.
QString ObservationPhotoOrchestrator::readPhotoPath(const QString &database, bool node, int slot,
                                                    const QString &observationId)
{
    if (!isValidSlot(slot) || observationId.isEmpty() || database.isEmpty())
        return QString();
    // Only fixed names and the media type enter the text; the id is bound.
    const QString statement =
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :obsId AND %4 = '%5' AND OMM_Deleted "
                           "IS NULL")
                    .arg(QStringLiteral("OMM_FileName"),
                         QLatin1String(node ? nodeMediaTable : sectionMediaTable),
                         QStringLiteral("OMM_Observation_FK"), QStringLiteral("OMM_Type"),
                         slot == 1 ? QStringLiteral("PI1") : QStringLiteral("PI2"));
    // For slot 2 of a section observation the text reads: SELECT OMM_FileName FROM SECOBSMM WHERE
    // OMM_Observation_FK = :obsId AND OMM_Type = 'PI2' AND OMM_Deleted IS NULL. Rows marked as
    // deleted are left out this way.
    SqlUserTask task(statement, {}, database);
    task.boundValue(QStringLiteral(":obsId"), observationId);
    task.executeNow();
    const SqlResult result = task.result();
    // Only the first row counts, should several match.
    if (result.isValid() && !result.data().isEmpty())
        return result.data().first().value(0).toString();
    return QString();
}

void ObservationPhotoOrchestrator::setPersistedPhotoPath(int slot, const QString &path)
{
    if (!isValidSlot(slot))
        return;
    const int index = toIndex(slot);
    m_persistedPhotoPaths[index] = path;
    // A newly set path starts unmarked; a mark left from the previous path would put the new photo
    // into the plan's deletions.
    m_deletedPersistedPhotos[index] = false;
}

// Everything except 1 and 2 gets the third column, so callers must not pass an unchecked slot and
// expect an empty name.
QString ObservationPhotoOrchestrator::photoColumnForSlot(int slot)
{
    if (slot == 1)
        return PHOTO_SLOT_1_COL;
    if (slot == 2)
        return PHOTO_SLOT_2_COL;
    return PHOTO_SLOT_3_COL;
}

// A photo marked for deletion no longer counts as stored, although its path is kept. That makes
// the slot free for a new photo at once.
bool ObservationPhotoOrchestrator::hasPersistedPhotoForSlot(int slot) const
{
    return isValidSlot(slot) && !m_deletedPersistedPhotos[toIndex(slot)]
           && !m_persistedPhotoPaths[toIndex(slot)].isEmpty();
}

// The path must be there too: a mark without a stored photo would produce a delete step with
// nothing to delete.
bool ObservationPhotoOrchestrator::hasDeletedPersistedPhotoForSlot(int slot) const
{
    return isValidSlot(slot) && m_deletedPersistedPhotos[toIndex(slot)]
           && !m_persistedPhotoPaths[toIndex(slot)].isEmpty();
}

bool ObservationPhotoOrchestrator::hasPendingPhotoForSlot(int slot) const
{
    return isValidSlot(slot) && m_slots[toIndex(slot)].source != SourceNone;
}

// This is the test for a free slot used throughout: with a stored photo in slot 1 and nothing
// pending in slot 2, only slot 2 is free.
bool ObservationPhotoOrchestrator::hasOccupiedPhotoForSlot(int slot) const
{
    return hasPersistedPhotoForSlot(slot) || hasPendingPhotoForSlot(slot);
}

bool ObservationPhotoOrchestrator::bothPhotoSlotsFilled() const
{
    return hasOccupiedPhotoForSlot(1) && hasOccupiedPhotoForSlot(2);
}

ObservationPhotoOrchestrator::SlotSource ObservationPhotoOrchestrator::sourceForSlot(int slot) const
{
    return isValidSlot(slot) ? m_slots[toIndex(slot)].source : SourceNone;
}

QString ObservationPhotoOrchestrator::pendingPathForSlot(int slot) const
{
    return isValidSlot(slot) ? m_slots[toIndex(slot)].path : QString();
}

QVariant ObservationPhotoOrchestrator::pendingPayloadForSlot(int slot) const
{
    return isValidSlot(slot) ? m_slots[toIndex(slot)].payload : QVariant();
}

// Counts pending photos only, the overflow image included, so the result lies between 0 and 3.
int ObservationPhotoOrchestrator::pendingPhotoCount() const
{
    int count = hasOverflowMeasurementPhoto() ? 1 : 0;
    for (const PendingSlot &slot : m_slots)
        count += slot.source != SourceNone ? 1 : 0;
    return count;
}

bool ObservationPhotoOrchestrator::hasParameterForColumn(const QString &column) const
{
    if (!m_observationEditModel)
        return false;
    for (const auto &parameter : m_observationEditModel->parameterModels()) {
        if (parameter->boundColumn() == column)
            return true;
    }
    return false;
}

bool ObservationPhotoOrchestrator::hasPhotoParameterSlot1() const
{
    return hasParameterForColumn(PHOTO_SLOT_1_COL);
}

bool ObservationPhotoOrchestrator::hasPhotoParameterSlot2() const
{
    return hasParameterForColumn(PHOTO_SLOT_2_COL);
}

bool ObservationPhotoOrchestrator::hasPhotoParameterSlot3() const
{
    return hasParameterForColumn(PHOTO_SLOT_3_COL);
}

// The signal goes out in any case, but the rows are rebuilt only on request and only once all menu
// items are selected. Callers that updated an existing row in place pass false.
void ObservationPhotoOrchestrator::notifyPendingPhotoChanged(bool refresh)
{
    if (!m_observationEditModel)
        return;
    emit m_observationEditModel->pendingPhotoChanged();
    if (refresh && m_observationEditModel->allMenuItemsSelected())
        m_observationEditModel->updateModel();
}

// Adds one row to the model, for slot 3 as well, which has no pending entry of its own and stands
// for the overflow measurement.
void ObservationPhotoOrchestrator::addPhotoParameter(int slot)
{
    if (!m_observationEditModel || !m_observationEditModel->currentTemplate())
        return;
    QString caption;
    if (slot == 1)
        caption = photoSlotText(QStringLiteral("ObservationPhoto1"), QStringLiteral("Photo 1"));
    else if (slot == 2)
        caption = photoSlotText(QStringLiteral("ObservationPhoto2"), QStringLiteral("Photo 2"));
    else
        caption = photoSlotText(QStringLiteral("ObservationPhoto3"), QStringLiteral("Photo 3"));
    auto parameter = QSharedPointer<CatalogItemParameterModel>::create();
    parameter->setInputType(CatalogItemParameterModel::DataType::Text);
    parameter->setCaption(caption);
    parameter->setIsMandatory(false);
    parameter->setBoundColumn(photoColumnForSlot(slot));

    QString display;
    bool content = true;
    // A stored photo the operator removed is deleted by the plan: the row shows what replaces it.
    if (hasPersistedPhotoForSlot(slot))
        display = m_persistedPhotoPaths[toIndex(slot)];
    else if (hasPendingUSBPhotoForSlot(slot))
        display = m_usbPhotoHandler->generateDisplayNameForSlot(slot);
    else if (sourceForSlot(slot) == SourceMeasurement)
        display = measurementText();
    else if (!isValidSlot(slot) && hasOverflowMeasurementPhoto())
        display = measurementText();
    else
        content = false;
    // With nothing to show the row is still added, but without a value and without an entry in the
    // model's values.
    if (content) {
        parameter->setDefaultValue(display);
        m_observationEditModel->values().insert(photoColumnForSlot(slot), QVariant(display));
    }
    m_observationEditModel->parameterModels().append(parameter);
}

// The value is stored under the slot's column even if no row exists yet. An existing row is
// changed in place and reported alone, which avoids a rebuild of the model.
void ObservationPhotoOrchestrator::updatePhotoParameterValueForSlot(int slot, const QString &value)
{
    if (!m_observationEditModel)
        return;
    const QString column = photoColumnForSlot(slot);
    m_observationEditModel->values().insert(column, QVariant(value));
    const auto &parameters = m_observationEditModel->parameterModels();
    for (int index = 0; index < parameters.size(); ++index) {
        if (parameters.at(index)->boundColumn() == column) {
            parameters.at(index)->setDefaultValue(value);
            m_observationEditModel->parameterRowChanged(index);
            return;
        }
    }
}

// Returns an array index, 0 or 1, not a slot number; -1 means that neither slot has this source.
int ObservationPhotoOrchestrator::findSlotIndexBySource(SlotSource source) const
{
    for (int index = 0; index < 2; ++index) {
        if (m_slots[index].source == source)
            return index;
    }
    return -1;
}

int ObservationPhotoOrchestrator::resolveFirstFreeSlotIndex() const
{
    for (int slot = 1; slot <= 2; ++slot) {
        if (!hasOccupiedPhotoForSlot(slot))
            return toIndex(slot);
    }
    return -1;
}

// A slot that already holds a measurement is preferred, so a second image replaces the first
// instead of taking another slot.
int ObservationPhotoOrchestrator::resolveMeasurementTargetIndex() const
{
    const int index = findSlotIndexBySource(SourceMeasurement);
    return index >= 0 ? index : resolveFirstFreeSlotIndex();
}

void ObservationPhotoOrchestrator::assignMeasurementToSlot(int index, const QVariant &payload)
{
    m_slots[index].source = SourceMeasurement;
    // A measurement carries its file, if it has one, inside the payload; the path field is used by
    // USB photos.
    m_slots[index].path.clear();
    m_slots[index].payload = payload;
}

// Passing -1 matches no index and therefore clears the measurement from both slots.
void ObservationPhotoOrchestrator::clearMeasurementSlotsExcept(int index)
{
    for (int other = 0; other < 2; ++other) {
        if (other != index && m_slots[other].source == SourceMeasurement)
            m_slots[other] = PendingSlot();
    }
}

void ObservationPhotoOrchestrator::addPendingUSBPhoto(const QString &usbFilePath)
{
    const int index = resolveFirstFreeSlotIndex();
    // With both slots occupied the file is ignored, and no signal is sent.
    if (index < 0)
        return;
    const int slot = index + 1;
    m_usbPhotoHandler->setPendingUSBPhotoForSlot(slot, usbFilePath);
    // Read back to learn whether the handler accepted the file. An empty answer leaves the slot as
    // it was, so no slot is marked as USB without a path behind it.
    const QString copy = m_usbPhotoHandler->getPendingUSBPhotoForSlot(slot);
    if (copy.isEmpty())
        return;
    m_slots[index].source = SourceUsb;
    m_slots[index].path = copy;
    m_slots[index].payload = QVariant();
    // An existing row only needs its new text; without one the model has to be rebuilt so that the
    // row appears, hence the negated flag below.
    const bool hadRow = hasParameterForColumn(photoColumnForSlot(slot));
    if (hadRow)
        updatePhotoParameterValueForSlot(slot, m_usbPhotoHandler->generateDisplayNameForSlot(slot));
    emit stateChanged();
    notifyPendingPhotoChanged(!hadRow);
}

QString ObservationPhotoOrchestrator::getPendingUSBPhotoForSlot(int slot) const
{
    return m_usbPhotoHandler->getPendingUSBPhotoForSlot(slot);
}

bool ObservationPhotoOrchestrator::hasPendingUSBPhotoForSlot(int slot) const
{
    return m_usbPhotoHandler->hasPendingUSBPhotoForSlot(slot);
}

void ObservationPhotoOrchestrator::clearPendingUSBPhotoForSlot(int slot)
{
    if (!isValidSlot(slot))
        return;
    // Only a USB entry is removed from the slot; a live or measurement entry stays. The handler's
    // own pending file and the row's value are cleared in either case.
    if (m_slots[toIndex(slot)].source == SourceUsb)
        clearSlot(slot);
    m_usbPhotoHandler->clearPendingUSBPhotoForSlot(slot);
    if (m_observationEditModel)
        m_observationEditModel->values().remove(photoColumnForSlot(slot));
    notifyPendingPhotoChanged(true);
}

QString ObservationPhotoOrchestrator::moveUSBPhotoToProject(const QString &tempPath)
{
    return m_usbPhotoHandler->moveUSBPhotoToProject(tempPath);
}

bool ObservationPhotoOrchestrator::setPendingMeasurementPhoto(const QVariant &payload)
{
    // Emptied first, so the image is held in one place only: a slot or the overflow.
    m_overflowMeasurementPayload = QVariant();
    const int index = resolveMeasurementTargetIndex();
    if (index < 0) {
        // Both slots are occupied, for example by a stored photo in slot 1 and a USB photo in slot
        // 2. The image waits here and shows up in the third row.
        m_overflowMeasurementPayload = payload;
    } else {
        clearMeasurementSlotsExcept(index);
        const SlotSource source = m_slots[index].source;
        if (source != SourceNone && source != SourceMeasurement)
            return false;
        assignMeasurementToSlot(index, payload);
    }
    emit stateChanged();
    notifyPendingPhotoChanged(true);
    return true;
}

void ObservationPhotoOrchestrator::clearPendingMeasurementPhoto()
{
    // Returns without signals when there is no measurement at all, which spares the model a
    // needless rebuild.
    if (!hasOverflowMeasurementPhoto() && findSlotIndexBySource(SourceMeasurement) < 0)
        return;
    m_overflowMeasurementPayload = QVariant();
    clearMeasurementSlotsExcept(-1);
    emit stateChanged();
    notifyPendingPhotoChanged(true);
}

void ObservationPhotoOrchestrator::setLivePhotoRequested(bool requested)
{
    const int live = findSlotIndexBySource(SourceLiveVideo);
    if (requested) {
        if (m_livePhotoRequested && live >= 0)
            return;
        // An existing live entry is used again, so that live video takes up one slot at most. If
        // neither slot is free the request is dropped and the flag stays as it was.
        const int index = live >= 0 ? live : resolveFirstFreeSlotIndex();
        if (index < 0)
            return;
        m_livePhotoRequested = true;
        m_slots[index].source = SourceLiveVideo;
    } else {
        // Switching off what is not on sends no signals.
        if (!m_livePhotoRequested && live < 0)
            return;
        m_livePhotoRequested = false;
        if (live >= 0)
            m_slots[live] = PendingSlot();
    }
    emit stateChanged();
    notifyPendingPhotoChanged(true);
}

void ObservationPhotoOrchestrator::clearPendingPhotoForSlot(int slot)
{
    // Source and overflow are read before anything is cleared, since the calls below change both.
    const SlotSource source = sourceForSlot(slot);
    const bool hadOverflow = hasOverflowMeasurementPhoto();
    // The third row shows the overflow measurement, so clearing it means clearing the measurement.
    if (slot == 3) {
        clearPendingMeasurementPhoto();
        return;
    }
    if (source == SourceMeasurement) {
        clearPendingMeasurementPhoto();
    } else if (source == SourceLiveVideo) {
        setLivePhotoRequested(false);
    } else if (hasPersistedPhotoForSlot(slot)) {
        // The stored photo is only marked. Its path must stay, because buildExecutionPlan needs
        // both to write the delete step; the file and its record are untouched until the flow
        // runs.
        m_deletedPersistedPhotos[toIndex(slot)] = true;
        if (m_observationEditModel)
            m_observationEditModel->values().remove(photoColumnForSlot(slot));
        emit stateChanged();
        notifyPendingPhotoChanged(true);
    } else {
        clearPendingUSBPhotoForSlot(slot);
    }
    // Slots are rearranged only if a measurement was waiting; otherwise the other photo keeps its
    // place. With USB in slot 1, live video in slot 2 and a waiting measurement, clearing slot 1
    // moves live video to slot 1 and the measurement to slot 2.
    if (hadOverflow && compactSlots())
        notifyPendingPhotoChanged(true);
}

void ObservationPhotoOrchestrator::clearSlot(int slot)
{
    if (!isValidSlot(slot))
        return;
    m_slots[toIndex(slot)] = PendingSlot();
    emit stateChanged();
}

// Returns true only if the image was moved. It sends no signal itself; compactSlots does that once
// for the whole change.
bool ObservationPhotoOrchestrator::promoteOverflowMeasurement()
{
    // Into the first slot that holds neither a stored nor a pending photo: a stored photo is
    // never hidden behind a promoted image.
    if (!hasOverflowMeasurementPhoto())
        return false;
    const int index = resolveFirstFreeSlotIndex();
    if (index < 0)
        return false;
    assignMeasurementToSlot(index, m_overflowMeasurementPayload);
    m_overflowMeasurementPayload = QVariant();
    return true;
}

bool ObservationPhotoOrchestrator::compactSlots()
{
    // A pending photo moves up only into a slot without a stored photo.
    if (m_slots[0].source == SourceNone && m_slots[1].source != SourceNone
        && !hasPersistedPhotoForSlot(1)) {
        m_slots[0] = m_slots[1];
        m_slots[1] = PendingSlot();
        // Slot 2 has just become empty, so a waiting measurement can follow. Its result is not
        // needed, as the move above already counts as a change.
        promoteOverflowMeasurement();
        emit stateChanged();
        return true;
    }
    if (promoteOverflowMeasurement()) {
        emit stateChanged();
        return true;
    }
    return false;
}

// A pending photo is shown ahead of a stored one. A measurement held as an image has no path, so
// the search goes on to the stored photo and ends empty if there is none.
QString ObservationPhotoOrchestrator::photoPreviewPathForSlot(int slot) const
{
    if (!isValidSlot(slot))
        return QString();
    const PendingSlot &pending = m_slots[toIndex(slot)];
    if (pending.source == SourceUsb && !pending.path.isEmpty())
        return pending.path;
    if (pending.source == SourceMeasurement) {
        QString path;
        // The type is compared as well, because only a real map has a "path" entry to read; a
        // plain string is taken as the path itself.
        if (pending.payload.canConvert<QVariantMap>()
            && pending.payload.userType() == QMetaType::QVariantMap)
            path = pending.payload.toMap().value(QStringLiteral("path")).toString();
        else if (pending.payload.userType() == QMetaType::QString)
            path = pending.payload.toString();
        if (!path.isEmpty())
            return path;
    }
    if (!hasPersistedPhotoForSlot(slot))
        return QString();
    const QString fileName = m_persistedPhotoPaths[toIndex(slot)];
    const QSharedPointer<CProjectObject> project =
            m_observationEditModel ? m_observationEditModel->activeProject() : nullptr;
    // Without an active project there is no folder to put in front, so the bare file name is
    // returned.
    if (!project)
        return fileName;
    const bool node = m_observationEditModel->isNodeInspectionActive();
    return project->projectPath() + CFileSystemNames::picturePathPart()
           + (node ? CFileSystemNames::nodePathPart() : CFileSystemNames::sectionPathPart())
           + fileName;
}

// An empty map means that the slot needs no capture, and the plan leaves it out. The slot must be
// 1 or 2, as it is used as an index without a check.
QVariantMap ObservationPhotoOrchestrator::stepForSlot(int slot) const
{
    const PendingSlot &pending = m_slots[toIndex(slot)];
    QVariantMap step{{QStringLiteral("slot"), slot}};
    switch (pending.source) {
    case SourceLiveVideo:
        step.insert(QStringLiteral("source"), QStringLiteral("video"));
        step.insert(QStringLiteral("mediaSource"), QStringLiteral("streamer"));
        return step;
    case SourceUsb:
        // A USB entry without a path gives no step, since the flow would have no file to load.
        if (pending.path.isEmpty())
            return {};
        step.insert(QStringLiteral("source"), QStringLiteral("usb"));
        step.insert(QStringLiteral("path"), pending.path);
        return step;
    case SourceMeasurement:
        if (!pending.payload.isValid())
            return {};
        step.insert(QStringLiteral("source"), QStringLiteral("measurement"));
        // A map is split into its image and path. If it has only a path, the image entry is
        // invalid and the flow handler goes on to its other sources. Any other payload, an image
        // or a string, travels as "image" and is told apart by type there.
        if (pending.payload.userType() == QMetaType::QVariantMap) {
            const QVariantMap map = pending.payload.toMap();
            step.insert(QStringLiteral("image"), map.value(QStringLiteral("image")));
            step.insert(QStringLiteral("path"), map.value(QStringLiteral("path")));
        } else {
            step.insert(QStringLiteral("image"), pending.payload);
        }
        return step;
    case SourceNone:
        break;
    }
    return {};
}

// Overflow gets no step: the plan covers slots 1 and 2, the only ones the flow handler accepts.
QVariantList ObservationPhotoOrchestrator::buildExecutionPlan(bool livePhotoRequested) const
{
    QVariantList plan;
    // Deletions of both slots come before any capture, so a removed photo is gone before its slot
    // is filled again. With the stored photo of slot 1 removed and a measurement put in its place,
    // the plan is delete 1, then measurement 1.
    for (int slot = 1; slot <= 2; ++slot) {
        if (hasDeletedPersistedPhotoForSlot(slot))
            plan.append(QVariantMap{{QStringLiteral("slot"), slot},
                                    {QStringLiteral("source"), QStringLiteral("delete")}});
    }
    // If live video was asked for but no slot holds it yet, it goes to the first free one. With a
    // stored photo in slot 1 and nothing pending, that is index 1, so the plan has one video step
    // for slot 2.
    int live = findSlotIndexBySource(SourceLiveVideo);
    if (live < 0 && livePhotoRequested)
        live = resolveFirstFreeSlotIndex();
    const QVariantMap liveStep{{QStringLiteral("source"), QStringLiteral("video")},
                               {QStringLiteral("mediaSource"), QStringLiteral("streamer")}};
    bool slot1OwnSource = true;
    // Applies only when the slot has no pending entry. If live video was already assigned to it,
    // stepForSlot writes the same step, so there is one video step and not two.
    if (livePhotoRequested && live == 0 && m_slots[0].source == SourceNone) {
        QVariantMap step = liveStep;
        step.insert(QStringLiteral("slot"), 1);
        plan.append(step);
        slot1OwnSource = false;
    } else {
        const QVariantMap step = stepForSlot(1);
        if (!step.isEmpty())
            plan.append(step);
    }
    if (slot1OwnSource && livePhotoRequested && live == 1 && m_slots[1].source == SourceNone) {
        QVariantMap step = liveStep;
        step.insert(QStringLiteral("slot"), 2);
        plan.append(step);
    } else {
        // Reached also when slot 1 took the live step: slot 2 then still contributes its own
        // pending photo.
        const QVariantMap step = stepForSlot(2);
        if (!step.isEmpty())
            plan.append(step);
    }
    return plan;
}

// The two keys are the ones handleObservationResult reads, so they must change together with it.
// With nothing to delete or capture the plan is empty, and the flow handler refuses the result by
// returning false.
QVariantMap ObservationPhotoOrchestrator::buildFlowResult(const QVariant &observation,
                                                          bool livePhotoRequested) const
{
    return {{QStringLiteral("observation"), observation},
            {QStringLiteral("executionPlan"), buildExecutionPlan(livePhotoRequested)}};
}

} // namespace Tavrin::QmlWrapper
