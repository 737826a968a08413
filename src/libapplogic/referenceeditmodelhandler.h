#pragma once

#include "libapplogic/valueeditmodelhandler.h"

namespace Tavrin::AppLogic::ObjectContentListHandlers {

// Writes a reference to another object, above all a section's start or end node, and keeps the
// columns the form shows of the referenced object consistent with it: an existing node brings
// its own values, a new one starts from the template defaults.
class LIBAPPLOGIC_EXPORT ReferenceEditModelHandler : public EditModelHandler
{
public:
    ReferenceEditModelHandler(const QVariant &value, const Templates::CTemplateColumn &column,
                              Database::ObjectDataAccessor *accessor, const ColumnProxies &proxies,
                              bool newObject);

    bool exec() override;

    bool setValue();
    bool setReferenceToNewObject();
    static QString getReferenceKey(const QString &name);
    bool rewriteSiblings();
    bool setStrangFields();
    bool setSiblingFields();
    bool clearSiblingFields();

private:
    // The proxies bound to a column of the referenced object, the handler's own left out.
    QList<TemplateModels::CColumnProxy *> siblings() const;
    QString referencedColumn(const QString &sibling) const;

    bool m_newObject;
    QString m_referenceKey;
    ValueEditModelHandler m_valueHandler;
};

} // namespace Tavrin::AppLogic::ObjectContentListHandlers
