#include "libprojectdb/models/metaparticipantmodel.h"

#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/sqlglobalmetatask.h"
#include "libprojectdb/sql/sqlmetatask.h"
#include "libprojectdb/sql/sqlresult.h"

#include "liblogging/clogger.h"
#include "libsharedbase/tasks/async.h"

#include <QSqlRecord>

namespace Tavrin::Database {

using Logging::CLogger;

namespace {

const QString logSource = QStringLiteral("MetaBaseModel");

// The participant type codes of the type column.
QString typeCode(MetaEnums::MetaEntryType type)
{
    switch (type) {
    case MetaEnums::CLIENT:
        return QStringLiteral("CLI");
    case MetaEnums::CONTRACTOR:
        return QStringLiteral("CON");
    case MetaEnums::MANAGER:
        return QStringLiteral("MAN");
    default:
        return QString();
    }
}

} // namespace

MetaParticipantModel::MetaParticipantModel(QObject *parent)
    : QAbstractListModel(parent), m_async(new Shared::Async(Shared::Async::Queued))
{
    m_async->setParent(this);
}

MetaParticipantModel::~MetaParticipantModel() = default;

MetaEnums::MetaEntryType MetaParticipantModel::metaEntryType() const
{
    return m_metaEntryType;
}

void MetaParticipantModel::setMetaEntryType(MetaEnums::MetaEntryType type)
{
    m_metaEntryType = type;
}

MetaEnums::MetaStorageLocation MetaParticipantModel::metaStorageLocation() const
{
    return m_metaStorageLocation;
}

void MetaParticipantModel::setMetaStorageLocation(MetaEnums::MetaStorageLocation location)
{
    m_metaStorageLocation = location;
}

void MetaParticipantModel::load()
{
    const QString code = typeCode(m_metaEntryType);
    QString query = QStringLiteral("SELECT P_PK, P_Type, P_Name1 FROM PARTICIPANT");
    QMap<QString, QVariant> values;
    if (!code.isEmpty()) {
        query += QStringLiteral(" WHERE P_Type = :p_type");
        values.insert(QStringLiteral(":p_type"), code);
    }
    query += QStringLiteral(" ORDER BY P_SortOrder");
    SqlTask *task = nullptr;
    try {
        if (m_metaStorageLocation == MetaEnums::GLOBAL)
            task = new SqlGlobalMetaTask(query, values);
        else
            task = new SqlMetaTask(query, values);
    } catch (const ConnectionManager::ConnectionManagerException &exception) {
        CLogger::logMessage(CLogger::Error, logSource, exception.getMessage());
        return;
    }
    m_async->run(task, this, &MetaParticipantModel::onLoadResultsReady);
}

void MetaParticipantModel::onLoadResultsReady(const SqlResult &result)
{
    if (!result.isValid()) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Cannot read the participants: ")
                                    + result.error().text());
        return;
    }
    beginResetModel();
    m_records.clear();
    for (const QSqlRecord &row : result.data()) {
        QVariantMap record;
        for (int i = 0; i < row.count(); ++i)
            record.insert(row.fieldName(i), row.value(i));
        m_records.append(record);
    }
    endResetModel();
}

int MetaParticipantModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

QVariant MetaParticipantModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return QVariant();
    const QVariantMap &record = m_records.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return record.value(QStringLiteral("P_Name1"));
    case KeyRole:
        return record.value(QStringLiteral("P_PK"));
    case TypeRole:
        return record.value(QStringLiteral("P_Type"));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> MetaParticipantModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {KeyRole, "pk"}, {TypeRole, "type"}};
}

} // namespace Tavrin::Database
