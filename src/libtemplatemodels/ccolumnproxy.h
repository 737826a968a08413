#pragma once

#include "libsharedbase/validators/cinputtype.h"
#include "libtemplatemodels/libtemplatemodels_export.h"

#include <QList>

namespace Tavrin::Templates {
class CListItem;
class CTemplateColumn;
} // namespace Tavrin::Templates

namespace Tavrin::TemplateModels {

// The input description of one template column for the QML forms. Points into its template;
// valid until its model rebuilds. GUI thread only.
class LIBTEMPLATEMODELS_EXPORT CColumnProxy : public Shared::CInputType
{
    Q_OBJECT

public:
    CColumnProxy(const Templates::CTemplateColumn &column,
                 const QList<Templates::CListItem *> &items, QObject *parent = nullptr);
    ~CColumnProxy() override;

    const Templates::CTemplateColumn *column() const { return m_column; }

    QString caption() const override;
    QString boundColumn() const override;
    QString tableName() const override;
    QString unit() const override;
    QString displayFormat() const override;
    bool isMandatory() const override;
    bool hasList() const override;
    bool isEditableList() const override;
    InputType inputType() const override;
    int maximumTextLength() const override;
    int controlType() const override;
    QVariant minimumValue() const override;
    QVariant maximumValue() const override;
    QVariantList itemList() const override;
    QString externalDataSource() const override;
    Q_INVOKABLE QString textFromListIndex(int index) const override;
    Q_INVOKABLE QVariant valueFromListIndex(int index) const override;
    Q_INVOKABLE int listIndexFromValue(const QVariant &value) const override;
    Q_INVOKABLE virtual QVariant approxFromList(const QVariant &value) const;
    Q_INVOKABLE virtual bool validateValue(const QVariant &value) const;

private:
    const Templates::CTemplateColumn *m_column;
    QList<Templates::CListItem *> m_items;
};

} // namespace Tavrin::TemplateModels
