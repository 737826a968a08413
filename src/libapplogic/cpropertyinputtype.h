#pragma once

#include "libapplogic/cpropertylistitem.h"
#include "libapplogic/libapplogic_export.h"
#include "libsharedbase/validators/cinputtype.h"

#include <QVector>

namespace Tavrin::AppLogic {

// How one row of the project form is entered: caption, kind of input, mandatory flag, text
// length, date format and, for choice rows, the choices. GUI thread, owned by its parent (the
// list model's private object).
class LIBAPPLOGIC_EXPORT CPropertyInputType : public Tavrin::Shared::CInputType
{
    Q_OBJECT

public:
    CPropertyInputType(Tavrin::Shared::CInputType::InputType inputType, QObject *parent);
    ~CPropertyInputType() override;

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

    void setCaption(const QString &caption);
    void setUnit(const QString &unit);
    void setIsMandatory(bool mandatory);
    void setDisplayFormat(const QString &format);
    void setMaximumTextLength(int length);
    void setMinimumValue(const QVariant &value);
    void setMaximumValue(const QVariant &value);
    void setControlType(Tavrin::Shared::CInputType::BaseInputType type);
    // Replaces the choices and always announces them, so that list controls refresh.
    void setListData(const QVector<CPropertyListItem> &items);

private:
    QVector<CPropertyListItem> m_items;
    QString m_displayFormat;
    QString m_caption;
    QString m_unit;
    bool m_mandatory = true;
    InputType m_inputType;
    int m_maximumTextLength = 255;
    BaseInputType m_controlType = Unknown;
    QVariant m_minimumValue = 0;
    QVariant m_maximumValue = 2147483647;
};

} // namespace Tavrin::AppLogic

Q_DECLARE_METATYPE(Tavrin::AppLogic::CPropertyInputType *)
