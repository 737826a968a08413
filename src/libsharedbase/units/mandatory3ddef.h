#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QString>

namespace Tavrin {

// Which fields of the detail forms are mandatory in a 3D project.
class LIBSHAREDBASE_EXPORT Mandatory3dDef : public QObject
{
    Q_OBJECT
public:
    // In a "PRO3D" project a column of the three detail views is mandatory exactly when
    // it is one of the 3D columns; elsewhere the column's own flag holds.
    static bool isMandatory(bool mandatory, const QString &columnName, const QString &viewKey);
};

} // namespace Tavrin
