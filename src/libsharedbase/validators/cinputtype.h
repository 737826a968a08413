/*
 * Presents one field to QML through read-only properties whose getters a concrete subclass
 * implements. Apart from the text of values to hide, the base class stores nothing, so caption,
 * limits and list contents come from the subclass on each read. The item list is the one property
 * with a change signal; the others are declared constant. Lookups between list index, text and
 * value are callable from QML and reach the subclass through virtual dispatch.
 */
#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace Tavrin::Shared {

// Abstract description of one editable field for the QML forms; the subsystems that own the
// fields supply the concrete types. Lives on the GUI thread with its parent.
class LIBSHAREDBASE_EXPORT CInputType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString boundColumn READ boundColumn CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QString unit READ unit CONSTANT)
    Q_PROPERTY(bool mandatory READ isMandatory CONSTANT)
    Q_PROPERTY(bool hasList READ hasList CONSTANT)
    Q_PROPERTY(bool editableList READ isEditableList CONSTANT)
    Q_PROPERTY(InputType inputType READ inputType CONSTANT)
    Q_PROPERTY(int maximumTextLength READ maximumTextLength CONSTANT)
    Q_PROPERTY(QVariant minimumValue READ minimumValue CONSTANT)
    Q_PROPERTY(QVariant maximumValue READ maximumValue CONSTANT)
    Q_PROPERTY(QVariantList itemList READ itemList NOTIFY itemListChanged)
    Q_PROPERTY(QString displayFormat READ displayFormat CONSTANT)
    Q_PROPERTY(int controlType READ controlType CONSTANT)
    Q_PROPERTY(QString externalDataSource READ externalDataSource CONSTANT)

public:
    // Numbers 1 to 5 are shared with InputField::DataType, so renumbering one enum breaks the
    // match with the other. Numbers 6 to 9 have no counterpart there.
    enum InputType {
        InputTypeInvalid = 0,
        InputTypeText = 1,
        InputTypeInteger = 2,
        InputTypeDecimal = 3,
        InputTypeBoolean = 4,
        InputTypeDate = 5,
        InputTypeTime = 6,
        InputTypeAutocomplete = 7,
        InputTypeParticipant = 8,
        InputTypeTextModal = 9
    };
    Q_ENUM(InputType)

    enum BaseInputType {
        // This numbering is independent of InputType: 3 is ComboBox here but InputTypeDecimal
        // there, so the two must not be cast into each other.
        Unknown = 0,
        TextBox = 1,
        MaskedTextBox = 2,
        ComboBox = 3,
        NumericUpDn = 4,
        DatePicker = 5,
        TimePicker = 6,
        CheckBox = 7,
        TextButton = 8,
        ComboText = 9,
        BitMask = 10,
        DirectoryPicker = 11,
        FilePicker = 12,
        ColorPicker = 13,
        FontPicker = 14,
        SectionTitle = 15,
        PictureBox = 16,
        CommandButton = 17,
        MultipleChoice = 18,
        MultiLineTextBox = 19
    };
    Q_ENUM(BaseInputType)

    explicit CInputType(QObject *parent = nullptr);
    ~CInputType() override;

    // Read through a CONSTANT property, as are the other getters except itemList: QML bindings are
    // not told of a later change, so the result should stay the same for the object's lifetime.
    virtual QString caption() const = 0;
    virtual QString boundColumn() const = 0;
    virtual QString tableName() const = 0;
    virtual QString unit() const = 0;
    virtual QString displayFormat() const = 0;
    virtual bool isMandatory() const = 0;
    virtual bool hasList() const = 0;
    virtual bool isEditableList() const = 0;
    virtual InputType inputType() const = 0;
    virtual int maximumTextLength() const = 0;
    // A plain int, so the type does not restrict it to the BaseInputType numbers.
    virtual int controlType() const = 0;
    virtual QVariant minimumValue() const = 0;
    virtual QVariant maximumValue() const = 0;
    // May change during the object's life; a subclass that changes it has to emit itemListChanged,
    // or QML bindings keep the old list.
    virtual QVariantList itemList() const = 0;
    virtual QString externalDataSource() const;
    // The three lookups are pure virtual, so the result for an index out of range or a value not
    // in the list is defined by the subclass.
    Q_INVOKABLE virtual QString textFromListIndex(int index) const = 0;
    Q_INVOKABLE virtual QVariant valueFromListIndex(int index) const = 0;
    Q_INVOKABLE virtual int listIndexFromValue(const QVariant &value) const = 0;
    // A text naming list values a form leaves out of its choices; kept verbatim.
    Q_INVOKABLE virtual QString valuesToHide();
    // Neither a property nor invokable, so it is called from C++, while QML can only read the
    // text.
    virtual void setValuesToHide(QString values);

signals:
    void itemListChanged();

private:
    QString m_valuesToHide;
};

} // namespace Tavrin::Shared
