/*
 * Maps a Message to a row of its table and back, column by column. Columns are found by name, so
 * their order in the table does not matter. The id is not handled in either mapping here.
 */
#include "liblogdb/messagemodel.h"

namespace Velk::LoggingDatabase {

const char MessageModel::TableName[] = "messages";
// The names must match the table's columns. LoggingTableModel builds its filter from some of them
// too.
const char MessageModel::ColEventId[] = "event_id";
const char MessageModel::ColCategory[] = "category";
const char MessageModel::ColLevel[] = "level";
const char MessageModel::ColCode[] = "code";
const char MessageModel::ColExported[] = "exported";
const char MessageModel::ColTitle[] = "title";
const char MessageModel::ColBody[] = "body";

MessageModel::MessageModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Message>(manager, parent)
{ }

MessageModel::MessageModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Message>(connection, parent)
{ }

MessageModel::~MessageModel() = default;

QString MessageModel::getComponentName() const
{
    return QString::fromLatin1(Message::ComponentName);
}

ComponentTypes MessageModel::type() const
{
    return ComponentMessage;
}

void MessageModel::insertOrUpdateDbData(Message &record, bool isUpdate, QSqlRecord &row) const
{
    // These three are references and go through setReferenceValue(), because 0 there means none.
    // Code and exported are plain numbers for which 0 is a value like any other, so they are set
    // directly.
    setReferenceValue(row, QLatin1String(ColEventId), record.getEventId(), isUpdate);
    setReferenceValue(row, QLatin1String(ColCategory), record.getCategory(), isUpdate);
    setReferenceValue(row, QLatin1String(ColLevel), record.getLevel(), isUpdate);
    row.setValue(QLatin1String(ColCode), record.getCode());
    row.setValue(QLatin1String(ColExported), record.getExported());
    row.setValue(QLatin1String(ColTitle), record.getTitle());
    row.setValue(QLatin1String(ColBody), record.getBody());
}

void MessageModel::setComponentData(const QSqlRecord &row, Message &record) const
{
    // toInt() turns NULL into 0, so a missing reference reads back as the 0 that stands for none.
    record.setEventId(row.value(QLatin1String(ColEventId)).toInt());
    record.setCategory(row.value(QLatin1String(ColCategory)).toInt());
    record.setLevel(row.value(QLatin1String(ColLevel)).toInt());
    record.setCode(row.value(QLatin1String(ColCode)).toInt());
    record.setExported(row.value(QLatin1String(ColExported)).toInt());
    record.setTitle(textValue(row, QLatin1String(ColTitle)));
    record.setBody(textValue(row, QLatin1String(ColBody)));
}

} // namespace Velk::LoggingDatabase
