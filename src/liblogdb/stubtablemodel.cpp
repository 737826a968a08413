/*
 * Maps table columns to item roles, so that a view can read a cell by row and column name.
 * generateRoleNames() fills the map that roleNames() hands out and that data() consults when the
 * table has relations.
 */
#include "liblogdb/stubtablemodel.h"

#include <QSqlRecord>
#include <QSqlRelation>

namespace Velk::LoggingDatabase {

StubTableModel::StubTableModel(QObject *parent, QSqlDatabase &database)
    : QSqlRelationalTableModel(parent, database)
{ }

StubTableModel::~StubTableModel() = default;

// Needs the table to be set first: with no columns the map ends up empty. Column c gets role
// Qt::UserRole + 1 + c, so column 2 is Qt::UserRole + 3.
void StubTableModel::generateRoleNames()
{
    // Without this, roles of an earlier, wider table would remain.
    m_roleNames.clear();
    for (int c = 0; c < columnCount(); ++c) {
        m_roleNames.insert(Qt::UserRole + 1 + c, headerData(c, Qt::Horizontal).toString().toUtf8());
    }
}

QVariant StubTableModel::data(const QModelIndex &index, int role) const
{
    // A row past the end yields an empty string rather than an invalid QVariant.
    if (index.row() >= rowCount())
        return QVariant(QString());
    // Standard roles such as Qt::DisplayRole keep the meaning of index.column().
    if (role < Qt::UserRole)
        return QSqlRelationalTableModel::data(index, role);
    // One valid relation on any column switches the whole table to lookup by field name.
    bool hasRelation = false;
    for (int c = 0; c < columnCount() && !hasRelation; ++c)
        hasRelation = relation(c).isValid();
    if (hasRelation)
        return record(index.row()).value(QString::fromUtf8(m_roleNames.value(role)));
    // Reverses the numbering of generateRoleNames(): Qt::UserRole + 3 gives column 2. Here the
    // role picks the column and index supplies only the row.
    const int column = role - Qt::UserRole - 1;
    if (column < 0 || column >= columnCount())
        return QVariant();
    return QSqlRelationalTableModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> StubTableModel::roleNames() const
{
    return m_roleNames;
}

} // namespace Velk::LoggingDatabase
