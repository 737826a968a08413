/*
 * Holds the settings of one editable field as plain members behind getters and setters. The
 * setters store what they are given without checks or signals, so keeping limits, data type and
 * list consistent is up to the code that fills the object. Defaults and limits are kept as text
 * and have to be converted according to the data type before use.
 */
#pragma once

#include "libsharedbase/libsharedbase_export.h"
#include "libsharedbase/types/listitem.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Tavrin::Shared {

// The stored description of one editable field; a copyable value. Subclasses (the catalog's
// input field) add fields of their own.
class LIBSHAREDBASE_EXPORT InputField
{
public:
    // Values 1 to 5 equal the matching CInputType::InputType values.
    enum class DataType : int32_t {
        // Also what DataConverter::stringToDataType returns for a code it does not know.
        Unknown = 0,
        Text = 1,
        Integer = 2,
        Decimal = 3,
        Boolean = 4,
        Date = 5
    };

    InputField() = default;
    // Declaring the copy operations suppresses the implicit moves, so a move falls back to a copy.
    // That stays cheap, because the strings and the list share their data until one side is
    // modified.
    InputField(const InputField &) = default;
    InputField &operator=(const InputField &) = default;
    // Virtual so that a subclass can be deleted through an InputField pointer. Copying a subclass
    // object into an InputField by value still drops the subclass's own fields.
    virtual ~InputField();

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QString boundColumn() const { return m_boundColumn; }
    void setBoundColumn(const QString &boundColumn) { m_boundColumn = boundColumn; }
    QString unit() const { return m_unit; }
    void setUnit(const QString &unit) { m_unit = unit; }
    QString defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QString &defaultValue) { m_defaultValue = defaultValue; }
    bool isMandatory() const { return m_isMandatory; }
    void setIsMandatory(bool isMandatory) { m_isMandatory = isMandatory; }
    bool isReadonly() const { return m_isReadonly; }
    void setIsReadonly(bool isReadonly) { m_isReadonly = isReadonly; }
    // Independent of hasList: the flag is only stored here and does not change what the list
    // getters return.
    bool allowNoListItems() const { return m_allowNoListItems; }
    void setAllowNoListItems(bool allow) { m_allowNoListItems = allow; }
    DataType dataType() const { return m_dataType; }
    void setDataType(DataType dataType) { m_dataType = dataType; }
    int maximumTextLength() const { return m_maximumTextLength; }
    void setMaximumTextLength(int length) { m_maximumTextLength = length; }
    int precission() const { return m_precission; }
    void setPrecission(int precission) { m_precission = precission; }
    // Text, so an unset limit (empty) stays distinguishable from a limit of "0".
    QString minimumValue() const { return m_minimumValue; }
    void setMinimumValue(const QString &value) { m_minimumValue = value; }
    QString maximumValue() const { return m_maximumValue; }
    void setMaximumValue(const QString &value) { m_maximumValue = value; }
    // Returns a reference into this object; copy the list if it must outlive the field or a later
    // setItemList.
    const QList<ListItem> &itemList() const { return m_itemList; }
    void setItemList(const QList<ListItem> &itemList);
    // Derived from the list on each call, so it cannot disagree with the items.
    bool hasList() const { return !m_itemList.isEmpty(); }
    int controlType() const { return m_controlType; }
    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool isVisible) { m_isVisible = isVisible; }
    QString inputFormat() const { return m_inputFormat; }
    void setInputFormat(const QString &format) { m_inputFormat = format; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

private:
    QString m_caption;
    QString m_boundColumn;
    QString m_unit;
    QString m_defaultValue;
    bool m_isMandatory = false;
    bool m_isReadonly = false;
    bool m_allowNoListItems = false;
    // Stays Unknown until setDataType is called; setting limits or items does not imply a type.
    DataType m_dataType = DataType::Unknown;
    int m_maximumTextLength = 0;
    int m_precission = 0;
    QString m_minimumValue;
    QString m_maximumValue;
    QList<ListItem> m_itemList;
    int m_controlType = 0;
    // A new field starts hidden, so code that fills it must call setIsVisible(true) for it to
    // report as visible.
    bool m_isVisible = false;
    QString m_inputFormat;
    QString m_displayFormat;
};

} // namespace Tavrin::Shared
