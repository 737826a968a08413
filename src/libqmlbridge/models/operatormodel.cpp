/*
 * Serves operators and equipment from the core application's notification mapper as flat lists for
 * QML. Each model picks its kind of record with a display option in its constructor and then
 * answers data() through one shared helper, which turns a role into a column name by position.
 * Role numbers, column lists and role names therefore have to stay in step.
 */
#include "libqmlbridge/models/operatormodel.h"

#include "libapplogic/coreapplication.h"
#include "libdbmodels/cflatobjectlistmapper.h"
#include "libprojectdb/core/cdomainobject.h"

namespace Tavrin::QmlWrapper {

namespace {

constexpr int firstRole = Qt::UserRole;
constexpr int objectRole = Qt::UserRole + 3;

// Roles 256 to 258 are the record's columns in this order, 259 the record's handle.
QVariant recordData(const DatabaseModels::CFlatObjectListMapper &mapper, const QModelIndex &index,
                    int role, const QStringList &columns)
{
    const auto &entries = mapper.objectEntries();
    if (!index.isValid() || index.row() < 0 || index.row() >= entries.size())
        return QVariant();
    // The shared pointer is copied, so the record stays alive while its value is read.
    const Database::CDomainObjectPointer record = entries.at(index.row());
    if (!record)
        return QVariant();
    // Role 257 gives 257 - 256 = 1, the second column. This test runs before the one for the
    // handle, so a fourth column would claim role 259 and hide objectRole.
    if (role >= firstRole && role < firstRole + columns.size())
        return record->readValue(columns.at(role - firstRole));
    if (role == objectRole)
        return QVariant::fromValue(CQmlDomainObject(record));
    return QVariant();
}

Database::CAsyncNotificationMapper &coreNotificationMapper()
{
    // The core application and its mapper must exist before either model is constructed.
    return *AppLogic::CoreApplication::instance()->notificationMapper();
}

} // namespace

OperatorModel::OperatorModel(QObject *parent)
    : MetaObjectListModel(coreNotificationMapper(), parent)
{
    setDisplayOptions(DisplayOptionShowOperators);
}

OperatorModel::~OperatorModel() = default;

QVariant OperatorModel::data(const QModelIndex &index, int role) const
{
    static const QStringList columns = {QStringLiteral("OP_Name1"),
                                        QStringLiteral("OP_CertificateNo"),
                                        QStringLiteral("OP_HomeMail")};
    return recordData(*m_mapper, index, role, columns);
}

QHash<int, QByteArray> OperatorModel::roleNames() const
{
    // The base class's names are not merged in, so QML sees these four roles and no others.
    return {{firstRole, "modelData_Operator"},
            {firstRole + 1, "modelData_CertificateNo"},
            {firstRole + 2, "modelData_EMail"},
            {objectRole, "modelData_Object"}};
}

EquipmentModel::EquipmentModel(QObject *parent)
    : MetaObjectListModel(coreNotificationMapper(), parent)
{
    setDisplayOptions(DisplayOptionShowEquipment);
}

EquipmentModel::~EquipmentModel() = default;

QVariant EquipmentModel::data(const QModelIndex &index, int role) const
{
    // Position 2, the equipment key, answers role 258, which roleNames() publishes as
    // modelData_Model.
    static const QStringList columns = {QStringLiteral("EQ_Type"), QStringLiteral("EQ_Brand"),
                                        QStringLiteral("EQ_Key")};
    return recordData(*m_mapper, index, role, columns);
}

QHash<int, QByteArray> EquipmentModel::roleNames() const
{
    return {{firstRole, "modelData_Type"},
            {firstRole + 1, "modelData_Brand"},
            {firstRole + 2, "modelData_Model"},
            {objectRole, "modelData_Object"}};
}

} // namespace Tavrin::QmlWrapper
