#pragma once

#include "libapplogic/cvalidator.h"
#include "libapplogic/libapplogic_export.h"

#include <QList>
#include <QVariant>

namespace Tavrin::Database {
class ObjectDataAccessor;
}
namespace Tavrin::Templates {
class CTemplateColumn;
}
namespace Tavrin::TemplateModels {
class CColumnProxy;
}

namespace Tavrin::AppLogic::ObjectContentListHandlers {

// Carries out one edit of an object content row on the data accessor: made for one setData,
// run once, deleted. Borrows everything it is given. GUI thread only.
class LIBAPPLOGIC_EXPORT EditModelHandler
{
public:
    using ColumnProxies = QList<TemplateModels::CColumnProxy *>;

    EditModelHandler(const QVariant &value, const Templates::CTemplateColumn &column,
                     Database::ObjectDataAccessor *accessor, const ColumnProxies &proxies);
    virtual ~EditModelHandler();

    // True when the edit counts as a change.
    virtual bool exec() = 0;

    // The edit was refused as unfit for the column (it wrote nothing); the row shows it.
    bool isRefused() const { return m_refused; }
    // What the row shows for a refused edit.
    CValidator::ValidationResult refusal() const { return m_refusal; }

    // Never null; owned by the caller.
    static EditModelHandler *getHandler(int role, const Templates::CTemplateColumn &column,
                                        const QVariant &value,
                                        Database::ObjectDataAccessor *accessor,
                                        const ColumnProxies &proxies);

protected:
    // A node named here becomes part of file and folder names: a key that cannot fit them is
    // refused. True when refused.
    bool refuseLongNodeKey(const QString &boundColumn, const QString &key);

    const QVariant &m_value;
    const Templates::CTemplateColumn &m_column;
    Database::ObjectDataAccessor *m_accessor;
    const ColumnProxies &m_proxies;
    bool m_refused = false;
    CValidator::ValidationResult m_refusal = CValidator::ValidationFailedIncorrectInput;

private:
    Q_DISABLE_COPY(EditModelHandler)
};

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
