/*
 * Chooses the handler for one row edit from the role number and the column's bound name, and keeps
 * what the handlers share. getHandler makes the object and its exec does the writing. A subclass
 * calls refuseLongNodeKey before it writes, and the refusal fields then tell the caller why
 * nothing was stored.
 */
#include "libapplogic/editmodelhandler.h"
#include "libapplogic/emptyeditmodelhandler.h"
#include "libapplogic/namemodelhandler.h"
#include "libapplogic/referenceeditmodelhandler.h"
#include "libapplogic/valueeditmodelhandler.h"

#include "libprojectdb/accessors/stranghelper.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

namespace {

// The model's role numbers that choose a handler.
constexpr int RoleInputValue = 262;
constexpr int RoleNewObjectReference = 264;
constexpr int RoleNameValue = 270;

} // namespace

// Value, column and proxies are kept as references, so the caller's objects must outlive the
// handler; a temporary would dangle by the time exec runs.
EditModelHandler::EditModelHandler(const QVariant &value, const Templates::CTemplateColumn &column,
                                   Database::ObjectDataAccessor *accessor,
                                   const ColumnProxies &proxies)
    : m_value(value), m_column(column), m_accessor(accessor), m_proxies(proxies)
{ }

EditModelHandler::~EditModelHandler() = default;

bool EditModelHandler::refuseLongNodeKey(const QString &boundColumn, const QString &key)
{
    // The prefix match also takes dotted names, so OBJ_FromNode_REF.OBJ_Key counts as a node
    // reference.
    const bool nodeReference = boundColumn.startsWith(QLatin1String("OBJ_FromNode_REF"))
                               || boundColumn.startsWith(QLatin1String("OBJ_ToNode_REF"));
    if (!nodeReference || Database::StrangHelper::isStrangKey(boundColumn)
        || CValidator::fitsBytes(key, CValidator::MaximumObjectNameBytes))
        return false;
    m_refused = true;
    m_refusal = CValidator::ValidationFailedNameTooLong;
    return true;
}

EditModelHandler *EditModelHandler::getHandler(int role, const Templates::CTemplateColumn &column,
                                               const QVariant &value,
                                               Database::ObjectDataAccessor *accessor,
                                               const ColumnProxies &proxies)
{
    const QString bound = column.boundColumn();
    const bool newObject = role == RoleNewObjectReference;
    // Tested before the suffix, since a column edited under this role may itself end in _REF and
    // would go to the reference handler.
    if (role == RoleNameValue)
        return new NameModelHandler(value, column, accessor, proxies);
    if (bound.endsWith(QLatin1String("_REF")))
        return new ReferenceEditModelHandler(value, column, accessor, proxies, newObject);
    // A plain column: only the input role writes, so role 264 ends in the empty handler.
    if (!bound.contains(QLatin1String("_REF."))) {
        if (role == RoleInputValue)
            return new ValueEditModelHandler(value, column, accessor, proxies);
        return new EmptyEditModelHandler(value, column, accessor, proxies);
    }
    // A path through a reference, such as X_REF.Y: the role no longer decides whether the edit
    // writes.
    if (Database::StrangHelper::isStrangKey(bound))
        return new ReferenceEditModelHandler(value, column, accessor, proxies, newObject);
    return new ValueEditModelHandler(value, column, accessor, proxies);
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
