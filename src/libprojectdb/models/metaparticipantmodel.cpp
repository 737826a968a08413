#include "libprojectdb/models/metaparticipantmodel.h"

#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

const QVariantMap &emptyParticipant()
{
    static const QVariantMap values = newRecordTemplate(GetTableColumnList_PARTICIPANT());
    return values;
}

const QHash<int, QString> &participantRoleKeys()
{
    static const QHash<int, QString> keys = {
            {MetaParticipantModel::CompanyRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_NAME1_COLUMN)},
            {MetaParticipantModel::IdRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_PK_COLUMN)},
            {MetaParticipantModel::TypeRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN)},
            {MetaParticipantModel::TimeStampRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TIMESTAMP_COLUMN)},
            {MetaParticipantModel::ResponsiblePersonRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_RESPONSIBLE_COLUMN)},
            {MetaParticipantModel::PhoneRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_PHONE_COLUMN)}};
    return keys;
}

} // namespace

MetaParticipantModel::MetaParticipantModel(QObject *parent) : MetaBaseModel(parent)
{
    setTableType(DBTableTypeParticipant);
}

MetaParticipantModel::~MetaParticipantModel() = default;

QVariant MetaParticipantModel::data(const QModelIndex &index, int role) const
{
    return recordData(index, role, participantRoleKeys(), RecordRole);
}

bool MetaParticipantModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return setRecordData(index, value, role, RecordRole);
}

Qt::ItemFlags MetaParticipantModel::flags(const QModelIndex &index) const
{
    return MetaBaseModel::flags(index);
}

QHash<int, QByteArray> MetaParticipantModel::roleNames() const
{
    return {{CompanyRole, "modelData_Company"},
            {IdRole, "modelData_Id"},
            {TimeStampRole, "modelData_TimeStamp"},
            {RecordRole, "modelData_Record"},
            {ResponsiblePersonRole, "modelData_ResponsiblePerson"},
            {PhoneRole, "modelData_Phone"}};
}

QVariant MetaParticipantModel::recordbyRef(const QString &ref) const
{
    const QVariant wanted(ref);
    const QString key = pkColumn();
    for (const Record &record : m_records) {
        if (record.value(key) == wanted)
            return record.toSqlValues();
    }
    return QVariant();
}

QVariant MetaParticipantModel::newRecord(int type) const
{
    return newRecordOfType(type, emptyParticipant(),
                           sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN));
}

QHash<MetaEnums::MetaEntryType, QString> MetaParticipantModel::metaEntryTypes() const
{
    static const QHash<MetaEnums::MetaEntryType, QString> types = {
            {MetaEnums::CLIENT, QStringLiteral("CLI")},
            {MetaEnums::CONTRACTOR, QStringLiteral("CON")},
            {MetaEnums::MANAGER, QStringLiteral("MAN")}};
    return types;
}

bool MetaParticipantModel::isParticipantType(MetaEnums::MetaEntryType type) const
{
    return metaEntryTypes().contains(type);
}

QString MetaParticipantModel::pkColumn() const
{
    return sqlColumnToPlaceholderKey(PARTICIPANT_PK_COLUMN);
}

QString MetaParticipantModel::timestampColumn() const
{
    return sqlColumnToPlaceholderKey(PARTICIPANT_TIMESTAMP_COLUMN);
}

QString MetaParticipantModel::keyColumn() const
{
    return sqlColumnToPlaceholderKey(PARTICIPANT_KEY_COLUMN);
}

QString MetaParticipantModel::sortOrderColumn() const
{
    return sqlColumnToPlaceholderKey(PARTICIPANT_SORTORDER_COLUMN);
}

} // namespace Tavrin::Database
