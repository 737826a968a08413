/*
 * Writes one edited cell value to the object's data and then updates the columns that depend on
 * it. An unchanged or refused value ends the run before anything is written. After the write, a
 * circular profile's width follows its height, and the profile text is rebuilt from shape, sizes
 * and unit. Both steps read the accessor again, so they must come after the write, in that order.
 */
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

// The stored shape of a circular profile, as the unit's data templates list it.
bool isCircular(const QVariant &shape)
{
    return shape.toString() == QLatin1String("KREIS");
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
    // Compared in stored form, which is why a boolean is converted first. An unchanged value
    // returns false without setting m_refused, which sets it apart from a refusal.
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
    // The width goes first so that the profile text picks it up: on a circular pipe of 200/200, a
    // new height of 300 gives 300/300, not 300/200.
    followHeightWithWidth(bound);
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

// A circular pipe is as wide as it is high: its height (or a change to the circular shape) fills
// its width, which the form otherwise leaves blank. A width typed afterwards stays until the
// height or the shape changes again.
void ValueEditModelHandler::followHeightWithWidth(const QString &columnName)
{
    if (columnName != QLatin1String("OBJ_Size1") && columnName != QLatin1String("OBJ_Shape"))
        return;
    if (!isCircular(m_accessor->readValue(QStringLiteral("OBJ_Shape"), false)))
        return;
    const QVariant height = m_accessor->readValue(QStringLiteral("OBJ_Size1"), false);
    // A cleared height leaves the old width standing.
    if (height.toString().trimmed().isEmpty()
        || height == m_accessor->readValue(QStringLiteral("OBJ_Size2"), false))
        return;
    m_accessor->writeValue(QStringLiteral("OBJ_Size2"), height);
}

// Joins the shape's list text, height, width and unit, such as "Circle 300/300 mm" for a shape
// listed as Circle. Without a column bound to the shape the text stays empty and the stored
// profile is kept.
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
        // Without a height, width and unit are left out too; without a width only the slash part
        // is missing, as in "Circle 300 mm".
        if (!size1.trimmed().isEmpty()) {
            if (!size2.trimmed().isEmpty())
                profile += QLatin1Char('/') + size2;
            profile += QLatin1Char(' ')
                       + m_accessor->readValue(QStringLiteral("OBJ_Unit"), false).toString();
        }
        // Cuts from the end, so a long shape text costs the unit first.
        profile.truncate(ProfileLength);
    }
    if (!profile.trimmed().isEmpty())
        m_accessor->writeValue(QStringLiteral("OBJ_Profile"), profile);
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
