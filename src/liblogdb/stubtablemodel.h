#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRelationalTableModel>

namespace Velk::LoggingDatabase {

// A relational table model read by role names (one role per column). The user sets the table,
// relations and selection, then calls generateRoleNames(). Used only in its creating thread.
class LIBLOGDB_EXPORT StubTableModel : public QSqlRelationalTableModel
{
    Q_OBJECT

public:
    StubTableModel(QObject *parent, QSqlDatabase &database);
    ~StubTableModel() override;

    void generateRoleNames();

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QHash<int, QByteArray> m_roleNames;
};

} // namespace Velk::LoggingDatabase
