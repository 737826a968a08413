#include "libprojectdb/models/metaoperatorsmodel.h"

#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

const QHash<int, QString> &operatorRoleKeys()
{
    static const QHash<int, QString> keys = {
            {MetaOperatorsModel::IdRole, MetaBaseModel::pkColumn(ObjectTypeOperator)},
            {MetaOperatorsModel::OperatorRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(OPERATOR_NAME1_COLUMN)},
            {MetaOperatorsModel::CertificateNoRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(OPERATOR_CERTIFICATENO_COLUMN)},
            {MetaOperatorsModel::EMailRole,
             MetaBaseModel::sqlColumnToPlaceholderKey(OPERATOR_HOMEMAIL_COLUMN)}};
    return keys;
}

} // namespace

MetaOperatorsModel::MetaOperatorsModel(QObject *parent) : MetaBaseModel(parent)
{
    setTableType(DBTableTypeOperator);
}

MetaOperatorsModel::~MetaOperatorsModel() = default;

QVariant MetaOperatorsModel::data(const QModelIndex &index, int role) const
{
    return recordData(index, role, operatorRoleKeys(), RecordRole);
}

bool MetaOperatorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return setRecordData(index, value, role, RecordRole);
}

QHash<int, QByteArray> MetaOperatorsModel::roleNames() const
{
    return {{IdRole, "modelData_Id"},
            {OperatorRole, "modelData_Operator"},
            {CertificateNoRole, "modelData_CertificateNo"},
            {EMailRole, "modelData_EMail"},
            {ObjectRole, "modelData_Object"},
            {RecordRole, "modelData_Record"}};
}

QVariant MetaOperatorsModel::newRecord(int type) const
{
    static const QVariantMap emptyOperator = newRecordTemplate(GetTableColumnList_OPERATOR());
    return newRecordOfType(type, emptyOperator, sqlColumnToPlaceholderKey(OPERATOR_TYPE_COLUMN));
}

QHash<MetaEnums::MetaEntryType, QString> MetaOperatorsModel::metaEntryTypes() const
{
    return {{MetaEnums::OPERATOR, QStringLiteral("UKN")}};
}

bool MetaOperatorsModel::isOperatorType(MetaEnums::MetaEntryType type) const
{
    return metaEntryTypes().contains(type);
}

QString MetaOperatorsModel::pkColumn() const
{
    return MetaBaseModel::pkColumn(ObjectTypeOperator);
}

QString MetaOperatorsModel::timestampColumn() const
{
    return MetaBaseModel::timestampColumn(ObjectTypeOperator);
}

QString MetaOperatorsModel::keyColumn() const
{
    return MetaBaseModel::keyColumn(ObjectTypeOperator);
}

QString MetaOperatorsModel::sortOrderColumn() const
{
    return MetaBaseModel::sortOrderColumn(ObjectTypeOperator);
}

} // namespace Tavrin::Database
