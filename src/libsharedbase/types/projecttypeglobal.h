#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QString>

namespace Tavrin {

// Whether the open project is a 3D project and uses the plumber catalog. One object per
// process, created on first use; written and read in the GUI thread.
class LIBSHAREDBASE_EXPORT ProjectTypeGlobal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool is3d READ is3d NOTIFY is3dChanged)
    Q_PROPERTY(bool isPlumberCatalog READ isPlumberCatalog NOTIFY isPlumberCatalogChanged)

public:
    static ProjectTypeGlobal *instance();

    bool is3d() const { return m_projectType == QLatin1String("PRO3D"); }
    bool isPlumberCatalog() const { return m_isPlumberCatalog; }
    QString projectType() const { return m_projectType; }

    void setProjectType(const QString &projectType);
    void setIsPlumberCatalog(bool isPlumberCatalog);

signals:
    void is3dChanged();
    void isPlumberCatalogChanged();

private:
    ProjectTypeGlobal() = default;

    QString m_projectType;
    bool m_isPlumberCatalog = false;
};

} // namespace Tavrin
