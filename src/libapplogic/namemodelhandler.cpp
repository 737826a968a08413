/*
 * Writes a new name into the object behind a reference column and leaves the reference itself
 * alone. exec works out the target column and makes sure a value can be read there. Length and
 * content are checked next, and the write comes last.
 */
#include "libapplogic/namemodelhandler.h"
#include "libapplogic/controltypehandler.h"

#include "libprojectdb/accessors/objectdataaccessor.h"
#include "libprojectdb/accessors/stranghelper.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

bool NameModelHandler::exec()
{
    const QString bound = m_column.boundColumn();
    if (!Database::StrangHelper::isKeyColumn(bound))
        return false;
    // OBJ_FromNode_REF becomes OBJ_FromNode_REF.OBJ_Key, which still has the prefix that
    // refuseLongNodeKey looks for.
    const QString target = Database::StrangHelper::isStrangKey(bound)
                                           && bound.endsWith(QLatin1String("OBJ_AssetNumber"))
                                   ? bound
                                   : bound + QLatin1String(".OBJ_Key");
    if (!m_accessor->readValue(target, false).isValid())
        return false;
    if (refuseLongNodeKey(target, m_value.toString()))
        return false;
    bool accepted = true;
    const QVariant stored =
            ControlTypeHandler::DataColumnValueProvider(m_value, m_column, &accepted);
    if (!accepted) {
        // m_refusal keeps its initial incorrect-input value here.
        m_refused = true;
        return false;
    }
    m_accessor->writeValue(target, stored);
    return true;
}

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
