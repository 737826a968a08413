/*
 * Holds one observation as plain public fields and offers nineteen values of it by index. The
 * fields are filled from outside in two steps: first what the query returned, then the sequence
 * number, distances and flags that follow from matching starts, changes and ends. Some values,
 * such as the invalid and in-sequence marks, are worked out only when they are read.
 */
#pragma once

#include "libvalidator/libvalidator_export.h"

#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace Tavrin::Validator {

// One observation of a continuous-defect data record, with what its sequence (start, changes,
// end) gives it; its properties are appended to the observation's row by name.
class LIBVALIDATOR_EXPORT ContDefectData
{
public:
    static constexpr int PROPERTY_COUNT = 19;
    // The position of a name is its case number in getPropertyValue: "OBS~CD_PK" stands at 12, and
    // case 12 returns m_pk. Names and cases have to be changed together.
    static constexpr const char *ALL_PROPERTIES[PROPERTY_COUNT] = {"OBS~CD_SequenceNumber",
                                                                   "OBS~CD_Number",
                                                                   "OBS~CD_IsStart",
                                                                   "OBS~CD_IsChange",
                                                                   "OBS~CD_IsEnd",
                                                                   "OBS~CD_HasStart",
                                                                   "OBS~CD_HasChange",
                                                                   "OBS~CD_HasEnd",
                                                                   "OBS~CD_StartDistance",
                                                                   "OBS~CD_DistanceInCD",
                                                                   "OBS~CD_EndDistance",
                                                                   "OBS~CD_Length",
                                                                   "OBS~CD_PK",
                                                                   "OBS~CD_IsInvalid",
                                                                   "OBS~CD_IsInSequence",
                                                                   "OBS~CD_IsOpCodeChange",
                                                                   "OBS~CD_IsClockPosChange",
                                                                   "OBS~CD_IsQuantChange",
                                                                   "OBS~CD_IsAnyChange"};

    static int getPropertyIndex(const QString &name);
    QVariant getPropertyValue(int index) const;
    bool getIsInSequence() const;

    qint32 m_sortOrder = 0;
    double m_distance = 0.0;
    // Stays 0 for an observation that no start claims.
    qint32 m_sequenceNumber = 0;
    // The code without its prefix. Pairing compares it as text, so "01" and "1" belong to
    // different defects.
    QString m_number;
    bool m_isStart = false;
    bool m_isChange = false;
    bool m_isEnd = false;
    bool m_hasStart = false;
    bool m_hasChange = false;
    bool m_hasEnd = false;
    // These four are variants so that a missing value stays empty and differs from 0.0; without an
    // end, for instance, m_endDistance is never set.
    QVariant m_startDistance;
    QVariant m_distanceInCD;
    QVariant m_endDistance;
    QVariant m_length;
    QUuid m_pk;
    QUuid m_inspectionFk;
    // These three compare with the preceding observation of the same run and stay false for its
    // first one.
    bool m_isOpCodeChange = false;
    bool m_isClockPosChange = false;
    bool m_isQuantChange = false;
    // Operation code, then Q1, Q2, Q3, O1, O2, O3.
    QStringList m_texts = QStringList{QString(), QString(), QString(), QString(),
                                      QString(), QString(), QString()};
    QVariant m_clockPos1;
    QVariant m_clockPos2;
};

} // namespace Tavrin::Validator
