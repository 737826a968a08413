/*
 * Composes an observation's text with its remark and finds a photo by slot, using column names
 * shared by both kinds of observation.
 */
#include "libprojectdb/inspectionobjects/cobservationobject.h"

#include "libprojectdb/inspectionobjects/observationremarkhelper.h"

namespace Tavrin::Database {

CObservationObject::CObservationObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CObservationObject::~CObservationObject() = default;

QString CObservationObject::composedText()
{
    const QString text = readValue(QStringLiteral("OBS_Observation")).toString();
    const QString remark = readValue(QStringLiteral("OBS_Memo")).toString();
    // Without a remark to add, the stored text is returned untrimmed. Otherwise "Crack " with the
    // remark "wet" becomes "Crack / wet".
    if (remark.isEmpty() || ObservationRemarkHelper::isIncludedInObservationText(*this))
        return text;
    return text.trimmed() + QStringLiteral(" / ") + remark;
}

CDomainObjectPointer CObservationObject::photoWithSlot(const CDomainObjectListPointer &photos,
                                                       int slot)
{
    if (!photos)
        return {};
    // Slot 2 looks for exactly "PI2"; when several photos match, list order decides.
    const QString type = QStringLiteral("PI") + QString::number(slot);
    for (const CDomainObjectPointer &photo : *photos) {
        if (photo->readValue(QStringLiteral("OMM_Type")).toString() == type)
            return photo;
    }
    return {};
}

} // namespace Tavrin::Database
