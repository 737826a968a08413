#include "libprojectdb/models/globalmetarecordmodel.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include "liblogging/clogger.h"
#include "libtemplatemodels/ccolumnlistmodel.h"
#include "libtemplatemodels/ccolumnproxy.h"

namespace Tavrin::Database {

QMap<QString, QString> initMapping(DBTableType tableType)
{
    QMap<QString, QString> mapping;
    const QStringList columns = CTableDescriptors::columnNamesFromTable(tableType);
    for (const QString &column : columns)
        mapping.insert(MetaBaseModel::sqlColumnToPlaceholderKey(column), column);
    return mapping;
}

GlobalMetaRecordModel::GlobalMetaRecordModel(QObject *parent)
    : QAbstractListModel(parent), m_record(MetaEnums::INVALID)
{ }

GlobalMetaRecordModel::~GlobalMetaRecordModel() = default;

int GlobalMetaRecordModel::rowCount(const QModelIndex &parent) const
{
    // Without a program view there are no rows to show.
    return m_programViewModel ? m_programViewModel->rowCount(parent) : 0;
}

QVariant GlobalMetaRecordModel::programViewValue(int row, int role) const
{
    return m_programViewModel->data(m_programViewModel->index(row, 0), role);
}

QString GlobalMetaRecordModel::placeholderKeyOfRow(int row) const
{
    return MetaBaseModel::sqlColumnToPlaceholderKey(
            programViewValue(row, RoleBoundColumn).toString());
}

QVariant GlobalMetaRecordModel::data(const QModelIndex &index, int role) const
{
    if (!isUsableRow(index.row()))
        return QVariant();
    switch (role) {
    case RoleColumnCaption:
    case RoleInputType:
    case RoleValidationResult:
    case RoleInputEnabled:
    case RoleDisplayFormat:
    case RoleTransferDataAllowed:
        return programViewValue(index.row(), role);
    case RoleInputValue: {
        if (m_record.isEmpty()) {
            Logging::CLogger::logMessage(Logging::CLogger::Error,
                                         QStringLiteral("Global contact management."),
                                         QStringLiteral("Empty record passed."));
            return QString();
        }
        const QVariant value = m_record.value(placeholderKeyOfRow(index.row()));
        return value.isValid() ? value : QVariant(QString());
    }
    case RoleBoundColumn:
        return programViewValue(index.row(), RoleBoundColumn).toString();
    case RoleTemplateParticipantStrings:
        return participantTypeCaptions();
    default:
        return QVariant();
    }
}

QVariant GlobalMetaRecordModel::participantTypeCaptions() const
{
    const TemplateModels::CColumnProxy *proxy =
            m_programViewModel->columnProxyForColumnBound(QStringLiteral("P_Type"));
    if (!proxy)
        return QVariant();
    const QVariantList captions = proxy->itemList();
    QVariantMap result;
    for (int i = 0; i < captions.size(); ++i)
        result.insert(proxy->valueFromListIndex(i).toString(), captions.at(i));
    return result;
}

bool GlobalMetaRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != RoleInputValue || !isUsableRow(index.row()) || m_record.isEmpty())
        return false;
    const QString key = placeholderKeyOfRow(index.row());
    if (!m_record.hasValue(key))
        return false;
    m_record.setValue(key, value);
    emit dataChanged(index, index, {RoleInputValue});
    return true;
}

Qt::ItemFlags GlobalMetaRecordModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QHash<int, QByteArray> GlobalMetaRecordModel::roleNames() const
{
    return {{RoleColumnCaption, "modelData_ColumnCaption"},
            {RoleInputType, "modelData_InputType"},
            {RoleValidationResult, "modelData_ValidationResult"},
            {RoleInputValue, "modelData_InputValue"},
            {RoleInputEnabled, "modelData_InputEnabled"},
            {RoleNewObjectReference, "modelData_NewObjectReference"},
            {RoleDisplayFormat, "modelData_DisplayFormat"},
            {RoleBoundColumn, "modelData_BoundColumn"}};
}

TemplateModels::CColumnListModel *GlobalMetaRecordModel::programViewModel() const
{
    return m_programViewModel;
}

void GlobalMetaRecordModel::setProgramViewModel(TemplateModels::CColumnListModel *model)
{
    // A model set again is connected once only; its rows replace the old ones, so views start
    // over.
    if (m_programViewModel)
        disconnect(m_programViewModel, nullptr, this, nullptr);
    beginResetModel();
    m_programViewModel = model;
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this,
                &GlobalMetaRecordModel::modelResetActions);
    endResetModel();
    emit programViewModelChanged();
}

void GlobalMetaRecordModel::modelResetActions()
{
    beginResetModel();
    endResetModel();
}

void GlobalMetaRecordModel::setRecord(const QVariantMap &record)
{
    beginResetModel();
    m_record = Record(record);
    endResetModel();
}

QVariantMap GlobalMetaRecordModel::normalizeColumnNames(const QVariantMap &record,
                                                        bool removePK) const
{
    const Record typed(record);
    const ObjectType objectType = typed.objectType();
    const DBTableType tableType = objectType == ObjectTypeInvalid
                                          ? DBTableTypeContact
                                          : CDatabaseHelper::tableTypeFromObjectType(objectType);
    const QMap<QString, QString> mapping = initMapping(tableType);
    QVariantMap result;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("__")))
            continue;
        result.insert(mapping.value(it.key()), it.value());
    }
    if (removePK)
        result.remove(CTableDescriptors::primaryKeyFieldFromTable(tableType));
    return result;
}

} // namespace Tavrin::Database
