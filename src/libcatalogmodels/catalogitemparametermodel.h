/*
 * Declares an input parameter whose properties are answered from plain members and whose texts are
 * checked by a validator it holds. Normal use is to construct the model, call fillData once,
 * adjust single properties through the setters, and then call isValid for each text. The setters
 * only store their value: the validator's rules come from fillData, so a limit or length set
 * afterwards changes what the model reports and not what it checks.
 */
#pragma once

#include "libcatalogmodels/libcatalogmodels_export.h"
#include "libsharedbase/types/listitem.h"
#include "libsharedbase/validators/cinputtype.h"
#include "libsharedbase/validators/inputfield.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Tavrin::Catalogs {
class CatalogInputField;
}

namespace Tavrin::Shared {
// A forward declaration is enough because the constructor and destructor, which need the full
// type, are defined in the source file.
class TextValidator;
}

namespace Tavrin::CatalogModels {

// One input parameter of an observation code for the QML input forms: what the catalog field
// says, mapped to the observation's column, with the validator that checks the operator's text.
// GUI thread only.
class LIBCATALOGMODELS_EXPORT CatalogItemParameterModel : public Tavrin::Shared::CInputType
{
    Q_OBJECT

public:
    using DataType = Tavrin::Shared::InputField::DataType;

    CatalogItemParameterModel();
    ~CatalogItemParameterModel() override;

    QString caption() const override { return m_caption; }
    QString boundColumn() const override { return m_boundColumn; }
    QString tableName() const override { return m_tableName; }
    QString unit() const override { return m_unit; }
    QString displayFormat() const override { return m_displayFormat; }
    bool isMandatory() const override { return m_mandatory; }
    // Follows the current list, so setListItems and removeListItemByKey can change the answer, and
    // with it the path isValid takes.
    bool hasList() const override { return !m_listItems.isEmpty(); }
    bool isEditableList() const override { return false; }
    InputType inputType() const override;
    int maximumTextLength() const override { return m_maximumTextLength; }
    int controlType() const override { return m_controlType; }
    QVariant minimumValue() const override { return m_minimumValue; }
    QVariant maximumValue() const override { return m_maximumValue; }
    QVariantList itemList() const override;
    QString externalDataSource() const override { return QString(); }
    QString textFromListIndex(int index) const override;
    QVariant valueFromListIndex(int index) const override;
    int listIndexFromValue(const QVariant &value) const override;
    QString valuesToHide() override { return QString(); }
    // Holds an int or a double once fillData has accepted a nonzero step, otherwise the field's
    // own value.
    virtual const QVariant &step() const { return m_step; }

    QString defaultValue() const { return m_defaultValue; }
    quint64 typeFlags() const { return m_typeFlags; }
    // Lets a caller change the flags in place; the reference is valid only as long as the model
    // lives.
    quint64 &typeFlagsRef() { return m_typeFlags; }
    QString validatorHint();
    // The validators fillData chose, for inspection.
    const Tavrin::Shared::TextValidator &textValidator() const { return *m_validator; }
    // Starts as true, so a field does not count as wrong before isValid has first run.
    bool lastValidationResult() const { return m_lastValidationResult; }
    QList<Tavrin::Shared::ListItem> listItems() const { return m_listItems; }

    void setCaption(const QString &caption) { m_caption = caption; }
    void setBoundColumn(const QString &column) { m_boundColumn = column; }
    void setUnit(const QString &unit) { m_unit = unit; }
    // fillData does not touch the default value, so it may be set before or after that call.
    void setDefaultValue(const QString &value) { m_defaultValue = value; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    void setMinimumValue(const QString &value) { m_minimumValue = value; }
    void setMaximumValue(const QString &value) { m_maximumValue = value; }
    // isValid reads the flag anew on each call, but fillData's not-empty rule depends on the flag
    // the catalog field had.
    void setIsMandatory(bool mandatory) { m_mandatory = mandatory; }
    void setInputType(DataType type) { m_dataType = type; }
    void setMaximumTextLength(int length) { m_maximumTextLength = length; }
    // Stores the list as given: unlike fillData, it adds no "-" entry and leaves the data type
    // alone.
    void setListItems(const QList<Tavrin::Shared::ListItem> &items) { m_listItems = items; }

    // Meant for a fresh model: it adds validators and never removes any.
    void fillData(Tavrin::Catalogs::CatalogInputField field, bool pipe);
    bool isValid(const QString &value);
    void removeListItemByKey(const QString &key);

    // Set by the data provider for the field bound to the end node's column id.
    bool m_isEndNode = false;

private:
    // Called by fillData after the limits and the data type are stored, since it reads m_dataType
    // and may replace m_step.
    void addNumericValidator(const QString &minimum, const QString &maximum, const QString &step);

    QString m_caption;
    QString m_displayFormat;
    QString m_boundColumn;
    QString m_tableName;
    QString m_unit;
    bool m_mandatory = false;
    DataType m_dataType = DataType::Unknown;
    int m_maximumTextLength = 0;
    int m_controlType = 0;
    // A QVariant because it starts with the field's value and may then become an int or a double.
    QVariant m_step;
    QString m_minimumValue;
    QString m_maximumValue;
    QString m_defaultValue;
    QList<Tavrin::Shared::ListItem> m_listItems;
    // Created in the constructor and not replaced by any method here, so textValidator can return
    // a reference to it.
    QSharedPointer<Tavrin::Shared::TextValidator> m_validator;
    bool m_lastValidationResult = true;
    quint64 m_typeFlags = 0;
};

} // namespace Tavrin::CatalogModels
