#include "libapplogic/valueeditmodelhandler.h"
#include "libapplogic/controltypehandler.h"

#include "libprojectdb/accessors/objectdataaccessor.h"
#include "libsharedbase/units/cbasetypeconversion.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

namespace {

constexpr int ProfileLength = 50;

bool isProfilePart(const QString &column)
{
    return column == QLatin1String("OBJ_Shape") || column == QLatin1String("OBJ_Size1")
           || column == QLatin1String("OBJ_Size2") || column == QLatin1String("OBJ_Unit");
}

} // namespace

bool ValueEditModelHandler::exec()
{
    const QString bound = m_column.boundColumn();
    const bool isBoolean = m_column.columnType() == Templates::CTemplateColumn::Boolean;
    QVariant candidate;
    if (m_value.isValid())
        candidate =
                isBoolean ? Base::CBaseTypeConversion::boolToTavrinBool(m_value.toBool()) : m_value;
    if (candidate == m_accessor->readValue(bound, false))
        return false;
    bool accepted = true;
    QVariant stored = ControlTypeHandler::DataColumnValueProvider(m_value, m_column, &accepted);
    if (!accepted) {
        m_refused = true;
        return false;
    }
    if (bound == QLatin1String("OBJ_Key") && m_column.tableName() == QLatin1String("SECTION"))
        stored = stored.toString().trimmed();
    m_accessor->writeValue(bound, stored);
    handleProfileField(bound);
    return true;
}

TemplateModels::CColumnProxy *ValueEditModelHandler::columnProxyForColumnBound(
        const QString &boundColumn) const
{
    for (TemplateModels::CColumnProxy *proxy : m_proxies) {
        if (proxy && proxy->boundColumn() == boundColumn)
            return proxy;
    }
    return nullptr;
}

void ValueEditModelHandler::handleProfileField(const QString &columnName)
{
    if (!isProfilePart(columnName))
        return;
    QString profile;
    if (const TemplateModels::CColumnProxy *shapeProxy =
                columnProxyForColumnBound(QStringLiteral("OBJ_Shape"))) {
        const QString shape = m_accessor->readValue(QStringLiteral("OBJ_Shape"), false).toString();
        const QString size1 = m_accessor->readValue(QStringLiteral("OBJ_Size1"), false).toString();
        const QString size2 = m_accessor->readValue(QStringLiteral("OBJ_Size2"), false).toString();
        profile = shapeProxy->textFromListIndex(shapeProxy->listIndexFromValue(shape))
                  + QLatin1Char(' ') + size1;
        if (!size1.trimmed().isEmpty()) {
            if (!size2.trimmed().isEmpty())
                profile += QLatin1Char('/') + size2;
            profile += QLatin1Char(' ')
                       + m_accessor->readValue(QStringLiteral("OBJ_Unit"), false).toString();
        }
        profile.truncate(ProfileLength);
    }
    if (!profile.trimmed().isEmpty())
        m_accessor->writeValue(QStringLiteral("OBJ_Profile"), profile);
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
