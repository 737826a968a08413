/*
 * Converts between Level records and rows with type, name and description, the same layout
 * EventTypeModel uses for its table. The conversion keeps no state: it works only on the row and
 * record passed in.
 */
#include "liblogdb/levelmodel.h"

namespace Velk::LoggingDatabase {

const char LevelModel::TableName[] = "levels";
const char LevelModel::ColType[] = "type";
const char LevelModel::ColName[] = "name";
const char LevelModel::ColDescription[] = "description";

LevelModel::LevelModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Level>(manager, parent)
{ }

LevelModel::LevelModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Level>(connection, parent)
{ }

LevelModel::~LevelModel() = default;

QString LevelModel::getComponentName() const
{
    return QString::fromLatin1(Level::ComponentName);
}

ComponentTypes LevelModel::type() const
{
    return ComponentLevel;
}

void LevelModel::insertOrUpdateDbData(Level &record, bool isUpdate, QSqlRecord &row) const
{
    // Insert and update fill the row alike, so the flag is not needed.
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
    row.setValue(QLatin1String(ColDescription), record.getDescription());
}

void LevelModel::setComponentData(const QSqlRecord &row, Level &record) const
{
    // A NULL type becomes 0 and cannot be told from a stored 0 afterwards.
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
    record.setDescription(textValue(row, QLatin1String(ColDescription)));
}

} // namespace Velk::LoggingDatabase
