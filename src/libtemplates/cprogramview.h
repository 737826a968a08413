#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QList>
#include <QString>

namespace Tavrin::Templates {

class CTemplateColumn;
class CProgramViewPrivate;

// The column set of one kind of object or one form; owns its columns.
class LIBTEMPLATES_EXPORT CProgramView
{
public:
    CProgramView();
    ~CProgramView();

    QString uniqueId() const;
    void setUniqueId(const QString &uniqueId);
    QString key() const;
    void setKey(const QString &key);
    QString description() const;
    void setDescription(const QString &description);

    int columnCount() const;
    CTemplateColumn *column(int index) const;
    CTemplateColumn *column(const QString &key) const;
    QList<CTemplateColumn *> columns() const;
    // Deletes the columns held so far, then owns the given ones.
    void setColumns(const QList<CTemplateColumn *> &columns);

private:
    Q_DISABLE_COPY(CProgramView)
    CProgramViewPrivate *d_ptr;
};

} // namespace Tavrin::Templates
