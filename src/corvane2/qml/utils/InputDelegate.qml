import QtQuick 2.15
import QtQuick 2.15 as QQ
import QtQuick.Window 2.15
import Tavrin.Shared.Validation 1.0 as Validation
import Tavrin.UiTools 1.0
import controls 1.0 as StandardControls
import screens.screens 1.0
import "InputPolicy.js" as InputPolicy

// Editor of one form field, picked by the column's input type.
Item {
    id: root

    property var screen: null
    property var inputType: null
    property var displayFormat: null
    property var inputValue
    property var newObjectReference
    property bool warningThrown: false
    property bool mandatory: false
    property string autoCompleteDisplayText
    property bool unitVisible: false
    property var extraValue: null
    property var allowedComboBoxValueHack
    // The row's enabled flag and column.
    property bool inputEnabled: true
    property string boundColumn: inputType && inputType.boundColumn !== undefined ? inputType.boundColumn : ""
    property var viewModel: null
    property var jobObject: null
    property var showAutocompleteFun: null
    property Item anchorParent: null
    // The wheels and the calendar cover the window: a form row is only 60 high and clips what
    // lies outside it.
    readonly property Item _overlayParent: anchorParent ? anchorParent
                                                        : root.Window.contentItem ? root.Window.contentItem
                                                                                  : root
    // True while the editor fills a value in itself (the present time of an empty time field):
    // no input of the operator's.
    property bool automaticInput: false
    signal dateChosen(var date)
    // The keyboard opened over the text being typed: the row is to be scrolled into view.
    signal ensureVisibility()
    signal nameChosen(string name)

    readonly property bool overrideComboBox: allowedComboBoxValueHack !== undefined
                                             && allowedComboBoxValueHack !== null
                                             && allowedComboBoxValueHack.length === 1
                                             && boundColumn === "P_Type"
    readonly property bool policyEnabled: InputPolicy.effectiveEnabled(inputEnabled, inputType)
    readonly property bool policyReadOnly: overrideComboBox || !policyEnabled
    readonly property string editorKind: _chooseEditor()
    readonly property var editor: loader.item
    // The integer editor always shows the unit, the decimal one while `unitVisible`.
    readonly property bool editorShowsUnit: editorKind === "integer" || (editorKind === "decimal" && unitVisible)
    readonly property string editorState: loader.item && loader.item.state !== undefined ? loader.item.state : ""

    readonly property int _minimumBound: -2147483647
    readonly property int _maximumBound: 2147483647

    function _chooseEditor() {
        if (!inputType)
            return ""
        var hasList = inputType.hasList === true
        switch (inputType.inputType) {
        case 9:
            return "renameLabel"
        case 1:
            if (hasList)
                return overrideComboBox ? "text" : "list"
            return inputType.controlType === 12 ? "filePicker" : "text"
        case 2:
            return hasList ? "list" : "integer"
        case 3:
            return hasList ? "list" : "decimal"
        case 4:
            return "checkBox"
        case 5:
            return inputType.controlType === 5 ? "date" : "integer"
        case 6:
            return "time"
        case 7:
            return "autocomplete"
        case 8:
            return "participant"
        }
        return ""
    }

    function getMaximumTextLength() {
        if (overrideComboBox)
            return 40
        if (inputType && inputType.maximumTextLength > 0)
            return inputType.maximumTextLength
        return 32767
    }
    function minimumBound() {
        return inputType && inputType.minimumValue !== undefined && inputType.minimumValue !== null
                ? inputType.minimumValue : _minimumBound
    }
    function maximumBound() {
        return inputType && inputType.maximumValue !== undefined && inputType.maximumValue !== null
                ? inputType.maximumValue : _maximumBound
    }
    function collapse() {
        if (loader.item && typeof loader.item.collapse === "function")
            loader.item.collapse()
    }
    function expand() {
        if (loader.item && typeof loader.item.expand === "function")
            loader.item.expand()
    }
    function throwWarning() {
        if (warningThrown)
            return
        warningThrown = true
        MessageBox.warning(translator.txt("MsgMeasValNotInRange",
                                          "Measured value is outside of the acceptable range. Please choose the value manually."),
                           translator.txt("CapMeasValNotInRange", "Value not in range"),
                           function() { root.warningThrown = false },
                           { errorCode: typeof merivane !== "undefined" && merivane && merivane.errorCodeHelper
                                        ? merivane.errorCodeHelper.inputDelegateOutOfRangeErrorCode.errorCode : 0 })
    }
    // A measured value: list fields of the diameter take the nearest list value.
    function validateAndSet(value) {
        if (editorKind === "list" && boundColumn === "OBJ_Size1" && inputType) {
            if (typeof inputType.validateValue === "function" && !inputType.validateValue(value))
                throwWarning()
            inputValue = typeof inputType.approxFromList === "function"
                    ? inputType.approxFromList(value) : value
            return
        }
        inputValue = value
    }
    function _text(value) {
        return value === undefined || value === null ? "" : String(value)
    }
    // take: what becomes of the new name, a reference's rename by default; title: the screen's
    // text, the row's own when the row asks.
    function openRename(current, take, title) {
        var shown = title ? title : translator.txt("TxtInputDelegateRenameNode", "Rename the node")
        screenManager.show("Input::ValueInputScreen", {
            caption: shown,
            text: shown,
            defaultValue: current,
            allowEmptyInput: false,
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText,
            screenCallback: function(name) {
                if (name === undefined || name === null || String(name) === "")
                    return
                if (typeof take === "function")
                    take(String(name))
                else
                    root.nameChosen(String(name))
            }
        })
    }

    implicitHeight: loader.item ? loader.item.height : 60

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.InputDelegate"
    }
    FormatHelper { id: formatHelper }

    QQ.Loader {
        id: loader
        width: parent.width
        sourceComponent: {
            switch (root.editorKind) {
            case "text": return textEditor
            case "integer": return integerEditor
            case "decimal": return decimalEditor
            case "list": return listEditor
            case "checkBox": return checkBoxEditor
            case "date": return dateEditor
            case "time": return timeEditor
            case "autocomplete": return autocompleteEditor
            case "participant": return participantEditor
            case "renameLabel": return renameEditor
            case "filePicker": return fileEditor
            }
            return null
        }
    }

    Component {
        id: textEditor
        Item {
            readonly property alias input: textInput
            height: 60
            StandardControls.TextInput {
                id: textInput
                objectName: "textEditor"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                readOnly: root.policyReadOnly
                maximumLength: root.getMaximumTextLength()
                property bool _echo: false
                function _take() {
                    if (!root.overrideComboBox)
                        root.inputValue = text
                }
                Component.onCompleted: {
                    _echo = true
                    if (root.overrideComboBox && root.inputType) {
                        text = root._text(root.inputType.textFromListIndex(
                                              root.inputType.listIndexFromValue(root.inputValue)))
                    } else {
                        text = root._text(root.inputValue)
                    }
                    _echo = false
                }
                onTextChanged: {
                    if (!_echo)
                        _take()
                }
                onEditingFinished: _take()
                Connections {
                    target: Qt.inputMethod
                    function onVisibleChanged() {
                        if (Qt.inputMethod.visible && textInput.activeFocus)
                            root.ensureVisibility()
                    }
                }
                Connections {
                    target: root
                    function onExtraValueChanged() {
                        textInput._echo = true
                        textInput.text = root._text(root.extraValue)
                        textInput._echo = false
                        // The model's own value is taken as it is: an empty field written back
                        // as "" would change the model while it tells of its own change.
                        if (root.overrideComboBox)
                            return
                        root.inputValue = textInput.text === root._text(root.extraValue)
                                ? root.extraValue : textInput.text
                    }
                }
            }
        }
    }

    Component {
        id: integerEditor
        Item {
            readonly property alias input: numberInput
            height: 60
            StandardControls.TextInput {
                id: numberInput
                objectName: "integerEditor"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: unitLabel.left
                anchors.rightMargin: 20
                height: parent.height
                readOnly: root.policyReadOnly
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: IntValidator { bottom: root.minimumBound(); top: root.maximumBound() }
                text: root._text(root.inputValue)
                onEditingFinished: root.inputValue = text
            }
            StandardControls.Label {
                id: unitLabel
                anchors.right: parent.right
                anchors.rightMargin: 20
                width: implicitWidth
                height: parent.height
                text: root.inputType && root.inputType.unit ? root.inputType.unit : ""
            }
        }
    }

    Component {
        id: decimalEditor
        Item {
            readonly property alias input: decimalInput
            height: 60
            StandardControls.TextInput {
                id: decimalInput
                objectName: "decimalEditor"
                property bool _echo: false
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.right: decimalUnit.left
                anchors.rightMargin: 20
                height: parent.height
                readOnly: root.policyReadOnly
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                // The shared validator takes "." and "," alike as the decimal mark in force:
                // Qt's own keeps a text with the other mark unfinished, and the typed value
                // would never reach the field.
                validator: Validation.DoubleValidator {
                    notation: DoubleValidator.StandardNotation
                    bottom: root.minimumBound()
                    top: root.maximumBound()
                }
                Component.onCompleted: {
                    _echo = true
                    var value = root.inputValue
                    text = value === undefined || value === null || value === ""
                            ? "" : InputPolicy.cutDecimals(formatHelper.variantToLocalizedString(value, ""), 2)
                    _echo = false
                }
                Connections {
                    target: root
                    function onInputValueChanged() {
                        if (decimalInput._echo)
                            return
                        decimalInput._echo = true
                        decimalInput.text = InputPolicy.cutDecimals(root._text(root.inputValue), 2)
                        decimalInput._echo = false
                    }
                }
                onEditingFinished: {
                    _echo = true
                    root.inputValue = text
                    _echo = false
                }
            }
            StandardControls.Label {
                id: decimalUnit
                anchors.right: parent.right
                anchors.rightMargin: 20
                visible: root.unitVisible
                width: visible ? implicitWidth : 0
                height: parent.height
                text: root.inputType && root.inputType.unit ? root.inputType.unit : ""
            }
        }
    }

    Component {
        id: listEditor
        StandardControls.ComboBox {
            id: combo
            objectName: "listEditor"
            readonly property bool _editableList: root.inputType && root.inputType.editableList === true
            // The empty choice comes first for optional fields and for an empty allowed list.
            readonly property bool _dashInFront: !_editableList
                                                 && ((!root.mandatory && (root.allowedComboBoxValueHack === undefined
                                                                          || root.allowedComboBoxValueHack === null))
                                                     || (root.allowedComboBoxValueHack !== undefined
                                                         && root.allowedComboBoxValueHack !== null
                                                         && root.allowedComboBoxValueHack.length === 0))
            property bool _echo: false
            function _items() {
                var list = root.inputType && root.inputType.itemList ? root.inputType.itemList : []
                var items = []
                for (var i = 0; i < list.length; ++i)
                    items.push(String(list[i]))
                if (_editableList) {
                    var current = root._text(root.inputValue)
                    if (current !== "" && items.indexOf(current) < 0)
                        items.push(current)
                } else if (_dashInFront) {
                    items.unshift("-")
                }
                return items
            }
            function _selectFromValue() {
                _echo = true
                var index = root.inputType ? root.inputType.listIndexFromValue(root.inputValue) : -1
                if (_editableList && (index === undefined || index < 0))
                    index = model.indexOf(root._text(root.inputValue))
                if (index === undefined || index === null)
                    index = -1
                currentIndex = _dashInFront ? index + 1 : index
                _echo = false
            }
            width: parent ? parent.width : 0
            editable: _editableList
            readOnly: !root.policyEnabled
            mandatory: root.mandatory
            maximumLength: root.getMaximumTextLength()
            inputMethodHints: root.inputType && (root.inputType.inputType === 2 || root.inputType.inputType === 3)
                              ? Qt.ImhFormattedNumbersOnly
                              : Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
            Component.onCompleted: {
                model = _items()
                _selectFromValue()
            }
            onModelChanged: {
                if (!_echo)
                    _selectFromValue()
            }
            // A list that changes under the row (the languages of a newly chosen country) is
            // offered, with the row's value chosen in it.
            Connections {
                target: root.inputType
                ignoreUnknownSignals: true
                function onItemListChanged() {
                    combo._echo = true
                    combo.model = combo._items()
                    combo._echo = false
                    combo._selectFromValue()
                }
            }
            // A value set by the model after the list was made (a remembered choice) is shown.
            Connections {
                target: root
                function onInputValueChanged() {
                    if (!combo._echo)
                        combo._selectFromValue()
                }
            }
            onCurrentIndexChanged: {
                if (_echo)
                    return
                var listIndex = _dashInFront ? currentIndex - 1 : currentIndex
                if (currentIndex < 0)
                    root.inputValue = undefined
                else if (_editableList)
                    root.inputValue = model[currentIndex]
                else
                    root.inputValue = root.inputType.valueFromListIndex(listIndex)
            }
        }
    }

    Component {
        id: checkBoxEditor
        Item {
            height: 60
            StandardControls.CheckBox {
                objectName: "checkBoxEditor"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.policyEnabled
                checked: root.inputValue === true
                onClicked: root.inputValue = checked
            }
        }
    }

    Component {
        id: dateEditor
        DateInput {
            objectName: "dateEditor"
            height: 60
            enabled: root.policyEnabled
            currentDate: root.inputValue
            displayFormat: root.displayFormat ? root.displayFormat : ""
            anchorParent: root._overlayParent
            onEditingFinished: root.dateChosen(newDate)
        }
    }

    Component {
        id: timeEditor
        TimeInput {
            objectName: "timeEditor"
            height: 60
            enabled: root.policyEnabled
            displayFormat: root.displayFormat ? root.displayFormat : ""
            anchorParent: root._overlayParent
            // Numbers of the stored text: year, month, day, hour, minute, second and the
            // milliseconds, so that a stored time is given back as it was.
            function _fromValue(value) {
                if (value instanceof Date)
                    return isNaN(value.getTime()) ? new Date() : value
                var parts = /^\D*(\d+)\D+(\d+)\D+(\d+)\D+(\d+)\D+(\d+)\D+(\d+)(?:[.,](\d+))?/
                        .exec(root._text(value))
                if (!parts)
                    return new Date()
                var number = function(index) { return parseInt(parts[index], 10) }
                var milliseconds = parts[7] ? parseInt((parts[7] + "00").slice(0, 3), 10) : 0
                var date = new Date(number(1), number(2) - 1, number(3), number(4), number(5), number(6),
                                    milliseconds)
                return isNaN(date.getTime()) ? new Date() : date
            }
            property bool _ready: false
            Component.onCompleted: {
                currentTime = _fromValue(root.inputValue)
                root.automaticInput = true
                root.inputValue = currentTime
                root.automaticInput = false
                _ready = true
            }
            onCurrentTimeChanged: {
                if (_ready)
                    root.inputValue = currentTime
            }
            onEditingFinished: root.inputValue = currentTime
        }
    }

    Component {
        id: autocompleteEditor
        AutocompleteInput {
            objectName: "autocompleteEditor"
            height: 60
            enabled: root.policyEnabled
            mandatory: root.mandatory
            boundColumn: root.boundColumn
            sourceTableName: root.inputType && root.inputType.tableName ? root.inputType.tableName : ""
            externalDataSource: root.inputType && root.inputType.externalDataSource
                                ? root.inputType.externalDataSource : ""
            viewModel: root.viewModel
            currentText: root._text(root.inputValue)
            caption: {
                switch (root.boundColumn) {
                case "OBJ_FromNode_REF":
                    return translator.txt("TxtInputDelegateCreateUpstream", "Create a new upstream node or select")
                case "OBJ_ToNode_REF":
                    return translator.txt("TxtInputDelegateCreateDownstream", "Create a new downstream node or select")
                case "OBJ_FromNode_REF.OBJ_Memo":
                    return translator.txt("TxtInputDelegateCreateUpstreamNodeMemo", "Create a remark for upstream node")
                case "OBJ_ToNode_REF.OBJ_Memo":
                    return translator.txt("TxtInputDelegateCreateDownstreamNodeMemo", "Create a remark for downstream node")
                }
                return root.inputType ? root._text(root.inputType.caption)
                                      : translator.txt("TxtInputDelegateMemoDefault", "Create a remark")
            }
            onCurrentTextChanged: root.autoCompleteDisplayText = currentText
            onSiblingValueChanged: root.inputValue = value
            onReferenceChanged: root.inputValue = id
            onNewAdded: root.newObjectReference = key
            Component.onCompleted: {
                root.autoCompleteDisplayText = currentText
                root.showAutocompleteFun = function(continuation) { showInput(continuation) }
            }
        }
    }

    Component {
        id: participantEditor
        Item {
            height: 60
            // The participant models come with the database types; loaded only for this kind.
            QQ.Loader {
                id: participantName
                source: "ParticipantNameLabel.qml"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                onLoaded: {
                    item.reference = Qt.binding(function() {
                        var value = root.inputValue
                        return value && value[":p_pk"] !== undefined ? value[":p_pk"] : ""
                    })
                    item.job = Qt.binding(function() { return root.jobObject })
                }
            }
        }
    }

    Component {
        id: renameEditor
        Item {
            height: 60
            StandardControls.Label {
                objectName: "renameEditor"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                height: parent.height
                text: root._text(root.inputValue)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    // The field's own value, a node's key: the name typed becomes its value.
                    if (root.policyEnabled)
                        root.openRename(root._text(root.inputValue),
                                        function(name) { root.inputValue = name })
                }
            }
        }
    }

    Component {
        id: fileEditor
        Item {
            height: 60
            StandardControls.Label {
                objectName: "fileEditor"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                height: parent.height
                text: root._text(root.inputValue)
            }
            // The selection command comes with the USB file dialog; made on first use.
            QQ.Loader {
                id: loadFile
                active: false
                source: "LoadFile.qml"
                onLoaded: {
                    item.imageGroup = "printToDocument"
                    item.logoSelection = root.boundColumn === "P_LogoFile"
                    item.fileSelected.connect(function(filePath) { root.inputValue = filePath })
                    item.execute()
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (!root.policyEnabled)
                        return
                    if (loadFile.item)
                        loadFile.item.execute()
                    else
                        loadFile.active = true
                }
            }
        }
    }
}
