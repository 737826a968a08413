/*
 * Maps Category records to the columns "type" and "name" of "categorys" and back, as the two
 * conversions that AbstractTableModel leaves to its subclasses.
 */
#include "liblogdb/categorymodel.h"

namespace Velk::LoggingDatabase {

// The spelling is the table's name in the database, so it cannot be changed here alone.
const char CategoryModel::TableName[] = "categorys";
const char CategoryModel::ColType[] = "type";
const char CategoryModel::ColName[] = "name";

CategoryModel::CategoryModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Category>(manager, parent)
{ }

CategoryModel::CategoryModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Category>(connection, parent)
{ }

CategoryModel::~CategoryModel() = default;

QString CategoryModel::getComponentName() const
{
    return QString::fromLatin1(Category::ComponentName);
}

ComponentTypes CategoryModel::type() const
{
    return ComponentCategory;
}

// Both columns are written whether the row is new or not, which is why isUpdate is unused.
void CategoryModel::insertOrUpdateDbData(Category &record, bool isUpdate, QSqlRecord &row) const
{
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
}

void CategoryModel::setComponentData(const QSqlRecord &row, Category &record) const
{
    // toInt() gives 0 for a null or non-numeric value, the same type a new Category starts with.
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
}

} // namespace Velk::LoggingDatabase
