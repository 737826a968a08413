/*
 * Overrides a column's mandatory flag for certain views of a 3D project, using two constant sets
 * built on first use.
 */
#include "libsharedbase/units/mandatory3ddef.h"

#include "libsharedbase/types/projecttypeglobal.h"

#include <QSet>

namespace Tavrin {

namespace {

const QSet<QString> &mandatoryColumns()
{
    static const QSet<QString> columns{
            QStringLiteral("OBJ_Key"),
            QStringLiteral("OBJ_FromNode_REF"),
            QStringLiteral("OBJ_ToNode_REF"),
            QStringLiteral("OBJ_FromNode_REF.OBJ_Type"),
            QStringLiteral("OBJ_ToNode_REF.OBJ_Type"),
            QStringLiteral("OBJ_Size"),
            QStringLiteral("OBJ_Offset"),
            QStringLiteral("INS_InspectionDir"),
            QStringLiteral("PRJ_Key"),
    };
    return columns;
}

const QSet<QString> &programViews()
{
    static const QSet<QString> views{QStringLiteral("detail_s_inspection"),
                                     QStringLiteral("detail_s"), QStringLiteral("detail_p")};
    return views;
}

} // namespace

bool Mandatory3dDef::isMandatory(bool mandatory, const QString &columnName, const QString &viewKey)
{
    // The project type is read on each call, so no earlier answer is kept when it changes.
    if (ProjectTypeGlobal::instance()->projectType() != QLatin1String("PRO3D"))
        return mandatory;
    if (!programViews().contains(viewKey))
        return mandatory;
    // The passed flag no longer counts here. In "detail_s", OBJ_Size is mandatory even if passed
    // as false, while a column outside the set becomes optional even if passed as true.
    return mandatoryColumns().contains(columnName);
}

} // namespace Tavrin
