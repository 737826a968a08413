#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

class CProjectObject;

// A section's nodes named by a compound key, group and asset number, instead of their primary
// keys. Stateless.
class LIBPROJECTDB_EXPORT StrangHelper
{
public:
    StrangHelper() = default;

    // One of "OBJ_FromNode_REF.OBJ_Group", "OBJ_FromNode_REF.OBJ_AssetNumber" and their
    // "OBJ_ToNode_REF" twins, exactly.
    static bool isStrangKey(const QString &column);
    static bool isKeyColumn(const QString &column);
    // The first node of the project, in list order, whose asset number and group equal the pair;
    // false, with the key unchanged, when none does.
    static bool findComplexKey(const QPair<QVariant, QVariant> &assetNumberAndGroup,
                               QString &primaryKey, const QSharedPointer<CProjectObject> &project);
};

} // namespace Tavrin::Database
