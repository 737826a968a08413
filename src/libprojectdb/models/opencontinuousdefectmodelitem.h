#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

// One open continuous defect: the observation that stands for it. An empty item stands for "no
// open defect".
class LIBPROJECTDB_EXPORT OpenContinuousDefectModelItem
{
public:
    // The ordering of the open-defect lists: sort order only.
    static bool openContinuousDefectLessThan(const OpenContinuousDefectModelItem &first,
                                             const OpenContinuousDefectModelItem &second)
    {
        return first.m_sortOrder < second.m_sortOrder;
    }

    QString m_uniqueId = QStringLiteral("");
    QString m_continuousDefectCode = QStringLiteral("");
    QString m_observationCode = QStringLiteral("");
    double m_distance = 0.0;
    int m_sortOrder = 0;
    QString m_observationText = QStringLiteral("");
};

} // namespace Tavrin::Database
