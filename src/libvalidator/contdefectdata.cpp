/*
 * Looks up a property's index by name and reads its value by that index, so a caller can resolve
 * the names once and then read many observations.
 */
#include "libvalidator/contdefectdata.h"

namespace Tavrin::Validator {

// Letter case is ignored. An unknown name gives -1, for which getPropertyValue returns an invalid
// QVariant.
int ContDefectData::getPropertyIndex(const QString &name)
{
    for (int i = 0; i < PROPERTY_COUNT; ++i) {
        if (QLatin1String(ALL_PROPERTIES[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Compares as numbers: "03" matches sequence number 3, while a text such as "3A" or an empty one
// fails the conversion and gives false.
bool ContDefectData::getIsInSequence() const
{
    bool ok = false;
    const int number = m_number.toInt(&ok, 10);
    return ok && number == m_sequenceNumber;
}

QVariant ContDefectData::getPropertyValue(int index) const
{
    switch (index) {
    case 0:
        return m_sequenceNumber;
    case 1:
        return m_number;
    case 2:
        return m_isStart;
    case 3:
        return m_isChange;
    case 4:
        return m_isEnd;
    case 5:
        return m_hasStart;
    case 6:
        return m_hasChange;
    case 7:
        return m_hasEnd;
    case 8:
        return m_startDistance;
    case 9:
        return m_distanceInCD;
    case 10:
        return m_endDistance;
    case 11:
        return m_length;
    case 12:
        return QVariant::fromValue(m_pk);
    case 13:
        // Invalid means that the code began with none of the three prefixes.
        return !m_isStart && !m_isChange && !m_isEnd;
    case 14:
        return getIsInSequence();
    case 15:
        return m_isOpCodeChange;
    case 16:
        return m_isClockPosChange;
    case 17:
        return m_isQuantChange;
    case 18:
        return m_isOpCodeChange || m_isClockPosChange || m_isQuantChange;
    default:
        return QVariant();
    }
}

} // namespace Tavrin::Validator
