/*
 * Writes an edited reference column and brings the form's other columns of the referenced object
 * into line with it. exec() is the entry: it separates a reference to a new node from one to an
 * existing node and calls the setters in an order that matters, since one of them compares with
 * the stored reference. siblings() picks the proxies to touch, referencedColumn() turns a bound
 * name into a column of the node, and findNode() fetches that node by id. Strang keys are handled
 * apart from the other columns.
 */
#include "libapplogic/referenceeditmodelhandler.h"

#include "libprojectdb/accessors/objectdataaccessor.h"
#include "libprojectdb/accessors/stranghelper.h"
#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libtemplatemodels/ccolumnproxy.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

using Database::StrangHelper;

namespace {

// Gives a null pointer when the bound column is no reference (empty key) or the accessor has no
// project, so callers must test the result before reading from it.
Database::CDomainObjectPointer findNode(Database::ObjectDataAccessor *accessor,
                                        const QString &reference, const QVariant &id)
{
    if (reference.isEmpty())
        return {};
    const QSharedPointer<Database::CProjectObject> project = accessor->projectObject();
    if (!project)
        return {};
    return project->lookupObject(Database::ObjectTypeNode, id.toString());
}

} // namespace

ReferenceEditModelHandler::ReferenceEditModelHandler(const QVariant &value,
                                                     const Templates::CTemplateColumn &column,
                                                     Database::ObjectDataAccessor *accessor,
                                                     const ColumnProxies &proxies, bool newObject)
    : EditModelHandler(value, column, accessor, proxies),
      m_newObject(newObject),
      m_referenceKey(getReferenceKey(column.boundColumn())),
      m_valueHandler(value, column, accessor, proxies)
{ }

// False means that a new node's key was refused, and then nothing has been written. The results of
// the later steps are not passed on: a lookup without a node simply leaves the sibling columns as
// they are.
bool ReferenceEditModelHandler::exec()
{
    const QString bound = m_column.boundColumn();
    const bool strang = StrangHelper::isStrangKey(bound);
    if (m_newObject && refuseLongNodeKey(bound, m_value.toString()))
        return false;
    if (m_newObject) {
        if (bound.contains(QLatin1String("_REF."))) {
            // The two calls share out the siblings: the first resets the plain columns to their
            // defaults and skips strang keys, the second handles the strang keys alone.
            clearSiblingFields();
            rewriteSiblings();
        }
    } else if (StrangHelper::isKeyColumn(bound)) {
        // Values entered for a new node behind this reference now belong to the chosen one.
        m_accessor->overrideExternalRef(m_value.toString(), bound);
        // Must run before setValue(): it compares the stored reference with the new value, and
        // once that value is written the two would match and no column would be filled.
        setSiblingFields();
    }
    // For an existing node a strang column's value is a node id, not the column's own content, so
    // the plain write is left out and the id goes to the reference key below.
    if (!strang || m_newObject)
        setValue();
    if (m_newObject) {
        setReferenceToNewObject();
    } else if (strang) {
        // The value is the id of an existing node chosen by its group and asset number.
        m_accessor->writeValue(m_referenceKey, m_value.toString());
        setStrangFields();
    }
    return true;
}

bool ReferenceEditModelHandler::setValue()
{
    return m_valueHandler.exec();
}

bool ReferenceEditModelHandler::setReferenceToNewObject()
{
    m_accessor->setReferenceToNewObject(m_column.boundColumn(), m_value);
    return true;
}

// "A_REF" gives "A_REF" and "A_REF.B" gives "A_REF"; a name without either form gives an empty
// string, which the other methods read as "no reference".
QString ReferenceEditModelHandler::getReferenceKey(const QString &name)
{
    if (name.endsWith(QLatin1String("_REF")))
        return name;
    if (name.contains(QLatin1String("_REF.")))
        return name.left(name.indexOf(QLatin1Char('.')));
    return QString();
}

QList<TemplateModels::CColumnProxy *> ReferenceEditModelHandler::siblings() const
{
    // Without this early return the prefix would be a lone dot and would match each dotted column
    // of the form.
    QList<TemplateModels::CColumnProxy *> result;
    if (m_referenceKey.isEmpty())
        return result;
    const QString prefix = m_referenceKey + QLatin1Char('.');
    const QString own = m_column.boundColumn();
    for (TemplateModels::CColumnProxy *proxy : m_proxies) {
        if (proxy && proxy->boundColumn().contains(prefix) && proxy->boundColumn() != own)
            result.append(proxy);
    }
    return result;
}

// With the key "A_REF", the sibling "A_REF.B" gives "B". The name must contain the prefix, as the
// callers check beforehand.
QString ReferenceEditModelHandler::referencedColumn(const QString &sibling) const
{
    const QString prefix = m_referenceKey + QLatin1Char('.');
    return sibling.mid(sibling.indexOf(prefix) + prefix.size());
}

bool ReferenceEditModelHandler::rewriteSiblings()
{
    bool written = false;
    for (const TemplateModels::CColumnProxy *proxy : siblings()) {
        const QString sibling = proxy->boundColumn();
        if (!StrangHelper::isStrangKey(sibling))
            continue;
        m_accessor->writeValue(sibling, m_accessor->readValue(sibling, false));
        written = true;
    }
    return written;
}

bool ReferenceEditModelHandler::setStrangFields()
{
    const Database::CDomainObjectPointer node = findNode(m_accessor, m_referenceKey, m_value);
    if (!node)
        return false;
    bool written = false;
    const QString prefix = m_referenceKey + QLatin1Char('.');
    // Walks all proxies instead of siblings(), because the handler's own column needs the node's
    // value too: exec() has not written it in this case.
    for (const TemplateModels::CColumnProxy *proxy : m_proxies) {
        if (!proxy)
            continue;
        const QString column = proxy->boundColumn();
        if (!StrangHelper::isStrangKey(column) || !column.contains(prefix))
            continue;
        const QVariant nodeValue = node->readValue(referencedColumn(column));
        if (nodeValue == m_accessor->readValue(column, false))
            continue;
        m_accessor->writeValue(column, nodeValue);
        written = true;
    }
    return written;
}

bool ReferenceEditModelHandler::setSiblingFields()
{
    const Database::CDomainObjectPointer node = findNode(m_accessor, m_referenceKey, m_value);
    // A reference that already points to this node keeps its columns, so choosing the same node
    // again does not replace values entered in the form.
    if (!node || m_accessor->readValue(m_referenceKey, true) == m_value)
        return false;
    bool written = false;
    for (const TemplateModels::CColumnProxy *proxy : siblings()) {
        const QString sibling = proxy->boundColumn();
        if (StrangHelper::isStrangKey(sibling))
            continue;
        m_accessor->writeValue(sibling, node->readValue(referencedColumn(sibling)));
        written = true;
    }
    return written;
}

bool ReferenceEditModelHandler::clearSiblingFields()
{
    bool written = false;
    for (const TemplateModels::CColumnProxy *proxy : siblings()) {
        const QString sibling = proxy->boundColumn();
        if (StrangHelper::isStrangKey(sibling))
            continue;
        m_accessor->writeValue(sibling, proxy->column()->defaultValue());
        written = true;
    }
    return written;
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
