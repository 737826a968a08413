import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import utils 1.0
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    // An input type as the template columns offer it; the list maps texts to values "v<i>".
    Component {
        id: typeComponent
        QtObject {
            property int inputType: 1
            property int controlType: 0
            property bool hasList: false
            property bool editableList: false
            property var itemList: []
            property bool mandatory: false
            property string unit
            property string caption: "Caption"
            property string boundColumn
            property var alwaysInteractive
            property int maximumTextLength: 0
            property var minimumValue
            property var maximumValue
            property string displayFormat
            function textFromListIndex(index) { return index >= 0 ? itemList[index] : "" }
            function valueFromListIndex(index) { return index >= 0 ? "v" + index : undefined }
            function listIndexFromValue(value) {
                var text = String(value)
                return text.indexOf("v") === 0 ? parseInt(text.substring(1), 10) : -1
            }
            function validateValue(value) { return value >= 100 && value <= 300 }
            function approxFromList(value) { return value < 100 ? 100 : value > 300 ? 300 : value }
        }
    }
    Component {
        id: delegateComponent
        InputDelegate { width: 500 }
    }

    // Roles change type as the content models' variants do.
    ListModel { id: rowModel; dynamicRoles: true }
    Component {
        id: formComponent
        ListView {
            property bool displayOptional: true
            width: 1200
            height: 700
            model: rowModel
            delegate: ObjectContentListItem { }
        }
    }

    Component {
        id: autocompleteComponent
        AutocompleteInput { width: 500; height: 60 }
    }
    // The rows of a form as its content model answers for them: by the integer roles of the
    // bound column (268) and the value (262), as the program's content models do.
    QtObject {
        id: sectionRows
        property var rows: ({ "OBJ_FromNode_REF.OBJ_Group": "North",
                              "OBJ_FromNode_REF.OBJ_AssetNumber": "MH-7" })
        function getValueByRoleValue(roleToFindWith, roleValue, resultRole) {
            if (roleToFindWith !== 268 || resultRole !== 262)
                return undefined
            return rows[roleValue]
        }
    }

    // Records what the message box helper hands to the screen manager.
    QtObject {
        id: manager
        property var shown: []
        function _show(key, properties) {
            var list = shown
            list.push(properties.uiMessage)
            shown = list
        }
    }

    TestCase {
        name: "PropertyInputRow"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function inputType(properties) {
            return createTemporaryObject(typeComponent, root, properties)
        }

        function test_editorChoice_data() {
            return [
                { tag: "modal text", type: { inputType: 9 }, editor: "renameLabel" },
                { tag: "text list", type: { inputType: 1, hasList: true, itemList: ["a"] }, editor: "list" },
                { tag: "participant type with one allowed value",
                  type: { inputType: 1, hasList: true, itemList: ["a"], boundColumn: "P_Type" },
                  allowed: ["CLI"], editor: "text" },
                { tag: "file picker", type: { inputType: 1, controlType: 12 }, editor: "filePicker" },
                { tag: "text", type: { inputType: 1 }, editor: "text" },
                { tag: "integer list", type: { inputType: 2, hasList: true }, editor: "list" },
                { tag: "integer", type: { inputType: 2 }, editor: "integer" },
                { tag: "decimal list", type: { inputType: 3, hasList: true }, editor: "list" },
                { tag: "decimal", type: { inputType: 3 }, editor: "decimal" },
                { tag: "boolean", type: { inputType: 4 }, editor: "checkBox" },
                { tag: "date picker", type: { inputType: 5, controlType: 5 }, editor: "date" },
                { tag: "date as number", type: { inputType: 5 }, editor: "integer" },
                { tag: "time", type: { inputType: 6 }, editor: "time" },
                { tag: "autocomplete", type: { inputType: 7 }, editor: "autocomplete" },
                { tag: "participant", type: { inputType: 8 }, editor: "participant" },
                { tag: "unknown kind", type: { inputType: 42 }, editor: "" }
            ]
        }
        function test_editorChoice(data) {
            var delegate = createTemporaryObject(delegateComponent, root, {
                inputType: inputType(data.type),
                allowedComboBoxValueHack: data.allowed
            })
            compare(delegate.editorKind, data.editor)
            compare(delegate.editor !== null, data.editor !== "")
        }

        function test_noInputTypeNoEditor() {
            var delegate = createTemporaryObject(delegateComponent, root)
            compare(delegate.editorKind, "")
            compare(delegate.editor, null)
        }

        function test_cutDecimals_data() {
            return [
                { tag: "point", text: "3.14159", n: 2, result: "3.14" },
                { tag: "short enough", text: "10.1", n: 2, result: "10.1" },
                { tag: "comma", text: "2,567", n: 2, result: "2,56" },
                { tag: "never rounds up", text: "0.999", n: 2, result: "0.99" },
                { tag: "no decimals", text: "12.75", n: 0, result: "12" },
                { tag: "no separator", text: "1234", n: 2, result: "1234" },
                { tag: "point before comma", text: "1,234.5678", n: 2, result: "1,234.56" }
            ]
        }
        function test_cutDecimals(data) {
            compare(InputPolicy.cutDecimals(data.text, data.n), data.result)
        }

        function test_decimalEditorShowsTwoDecimals() {
            var delegate = createTemporaryObject(delegateComponent, root, {
                inputType: inputType({ inputType: 3 }), inputValue: 3.14159
            })
            var input = findChild(delegate, "decimalEditor")
            compare(input.text, "3.14")
            // From outside: cut, never rounded, not localised; the field's validator writes the
            // decimal mark in force (here ".") for the other one.
            delegate.inputValue = "2,567"
            compare(input.text, "2.56")
        }

        // The device locale here writes "."; a comma typed on a keyboard of another language
        // is taken as the same mark, and the value reaches the field when editing ends.
        function test_decimalEditorTakesEitherMark_data() {
            return [
                { tag: "point", keys: [Qt.Key_2, Qt.Key_Period, Qt.Key_5], value: "2.5" },
                { tag: "comma", keys: [Qt.Key_2, Qt.Key_Comma, Qt.Key_5], value: "2.5" }
            ]
        }
        function test_decimalEditorTakesEitherMark(data) {
            var delegate = createTemporaryObject(delegateComponent, root, {
                inputType: inputType({ inputType: 3 }), inputValue: ""
            })
            var input = findChild(delegate, "decimalEditor")
            input.forceActiveFocus()
            tryVerify(function() { return input.activeFocus })
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(input.text, data.value)
            keyClick(Qt.Key_Return)
            compare(delegate.inputValue, data.value)
        }

        function test_maximumTextLength_data() {
            return [
                { tag: "from the type", type: { inputType: 1, maximumTextLength: 12 }, length: 12 },
                { tag: "unbounded", type: { inputType: 1 }, length: 32767 }
            ]
        }
        function test_maximumTextLength(data) {
            var delegate = createTemporaryObject(delegateComponent, root,
                                                 { inputType: inputType(data.type) })
            compare(delegate.getMaximumTextLength(), data.length)
        }

        function addRow(properties) {
            var row = {
                modelData_ColumnCaption: "Field",
                modelData_InputType: null,
                modelData_InputValue: "",
                modelData_InputEnabled: true,
                modelData_ValidationResult: 0,
                modelData_BoundColumn: "COL",
                modelData_NewObjectReference: "",
                modelData_NameValue: ""
            }
            for (var name in properties)
                row[name] = properties[name]
            rowModel.append(row)
        }

        function init() {
            rowModel.clear()
            manager.shown = []
        }

        function test_optionalRowFollowsDisplayOptional() {
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_Mandatory: false })
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_Mandatory: true })
            var form = createTemporaryObject(formComponent, root, { displayOptional: false })
            var optional = form.itemAtIndex(0)
            var mandatory = form.itemAtIndex(1)
            compare(optional.height, 0)
            compare(optional.opacity, 0)
            verify(!optional.enabled)
            compare(mandatory.height, 60)
            compare(findChild(mandatory, "caption").text, "Field *")
            form.displayOptional = true
            compare(optional.height, 60)
            compare(optional.opacity, 1)
        }

        function test_alwaysInteractiveOverridesDisabledRow_data() {
            return [
                { tag: "always interactive", always: true, readOnly: false },
                { tag: "ordinary", always: undefined, readOnly: true },
                { tag: "truthy but not true", always: 1, readOnly: true }
            ]
        }
        function test_alwaysInteractiveOverridesDisabledRow(data) {
            addRow({ modelData_InputType: inputType({ inputType: 1, alwaysInteractive: data.always }),
                     modelData_InputEnabled: false })
            var form = createTemporaryObject(formComponent, root)
            var input = findChild(form.itemAtIndex(0), "textEditor")
            compare(input.readOnly, data.readOnly)
        }

        function test_participantTypeWithOneAllowedValue() {
            addRow({ modelData_InputType: inputType({ inputType: 1, hasList: true,
                                                      itemList: ["Client", "Contractor"] }),
                     modelData_BoundColumn: "P_Type", modelData_InputValue: "v1" })
            var form = createTemporaryObject(formComponent, root)
            var row = form.itemAtIndex(0)
            row.allowedComboBoxValueHack = ["CON"]
            var input = findChild(row, "textEditor")
            verify(input !== null)
            compare(input.text, "Contractor")
            verify(input.readOnly)
            compare(input.maximumLength, 40)
            // The shown list text never goes back into the model.
            compare(rowModel.get(0).modelData_InputValue, "v1")
        }

        function test_optionalListOffersTheEmptyChoice() {
            addRow({ modelData_InputType: inputType({ inputType: 1, hasList: true, itemList: ["A", "B"] }),
                     modelData_Mandatory: false, modelData_InputValue: "v1" })
            var form = createTemporaryObject(formComponent, root)
            var combo = findChild(form.itemAtIndex(0), "listEditor")
            compare(combo.model, ["-", "A", "B"])
            compare(combo.currentIndex, 2)
            compare(combo.text, "B")
            combo.currentIndex = 0
            compare(rowModel.get(0).modelData_InputValue, undefined)
        }

        function test_mandatoryListHasNoEmptyChoice() {
            addRow({ modelData_InputType: inputType({ inputType: 1, hasList: true, itemList: ["A", "B"] }),
                     modelData_Mandatory: true, modelData_InputValue: "v0" })
            var form = createTemporaryObject(formComponent, root)
            var combo = findChild(form.itemAtIndex(0), "listEditor")
            compare(combo.model, ["A", "B"])
            compare(combo.currentIndex, 0)
            combo.currentIndex = 1
            compare(rowModel.get(0).modelData_InputValue, "v1")
        }

        // An open list closes when the operator goes on to another row.
        function test_openListClosesWhenAnotherRowIsPressed() {
            addRow({ modelData_InputType: inputType({ inputType: 1, hasList: true, itemList: ["A", "B"] }),
                     modelData_Mandatory: true, modelData_InputValue: "v0" })
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_InputValue: "text" })
            var form = createTemporaryObject(formComponent, root)
            var listRow = form.itemAtIndex(0)
            mouseClick(findChild(listRow, "caption"))
            compare(listRow.state, "StateExpanded")
            tryVerify(function() { return form.itemAtIndex(1) !== null })
            mouseClick(findChild(form.itemAtIndex(1), "textEditor"))
            compare(listRow.state, "")
            compare(rowModel.get(0).modelData_InputValue, "v0")
        }

        // Typing into an open editable list moves the focus into the list: it stays open, takes
        // the keys, and closes once another row is pressed.
        function test_openEditableListStaysOpenWhileTyped() {
            addRow({ modelData_InputType: inputType({ inputType: 1, hasList: true, editableList: true,
                                                      itemList: ["A", "B"] }),
                     modelData_Mandatory: true, modelData_InputValue: "A" })
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_InputValue: "text" })
            var form = createTemporaryObject(formComponent, root)
            var listRow = form.itemAtIndex(0)
            var combo = findChild(listRow, "listEditor")
            var input = findChild(combo, "captionInput")
            mouseClick(input)
            compare(listRow.state, "StateExpanded")
            mouseClick(input)
            tryVerify(function() { return input.activeFocus })
            compare(listRow.state, "StateExpanded")
            keyClick(Qt.Key_End)
            keyClick("x")
            compare(input.text, "Ax")
            compare(listRow.state, "StateExpanded")
            tryVerify(function() { return form.itemAtIndex(1) !== null })
            mouseClick(findChild(form.itemAtIndex(1), "textEditor"))
            compare(listRow.state, "")
        }

        // The languages of a country chosen after the form was made: the row offers them and
        // shows the language the model chose with them.
        function test_listFollowsItsInputType() {
            var type = inputType({ inputType: 1, hasList: true, itemList: [] })
            addRow({ modelData_InputType: type, modelData_Mandatory: true,
                     modelData_InputValue: undefined })
            var form = createTemporaryObject(formComponent, root)
            var combo = findChild(form.itemAtIndex(0), "listEditor")
            compare(combo.model, [])
            type.itemList = ["German", "French"]
            rowModel.setProperty(0, "modelData_InputValue", "v1")
            compare(combo.model, ["German", "French"])
            compare(combo.currentIndex, 1)
            compare(combo.text, "French")
            // A new list with the same value: the value is chosen in it again.
            type.itemList = ["Italian", "French"]
            compare(combo.model, ["Italian", "French"])
            compare(combo.currentIndex, 1)
            compare(combo.text, "French")
            compare(rowModel.get(0).modelData_InputValue, "v1")
        }

        function test_emptyTimeFieldGetsThePresentTime() {
            addRow({ modelData_InputType: inputType({ inputType: 6 }), modelData_InputValue: "" })
            var before = new Date()
            var form = createTemporaryObject(formComponent, root)
            verify(form.itemAtIndex(0) !== null)
            var stored = rowModel.get(0).modelData_InputValue
            verify(stored instanceof Date)
            verify(stored.getTime() >= before.getTime() - 1000)
        }

        function test_storedTimeIsRead() {
            addRow({ modelData_InputType: inputType({ inputType: 6 }),
                     modelData_InputValue: "2021-03-04T05:06:07" })
            var form = createTemporaryObject(formComponent, root)
            var editor = findChild(form.itemAtIndex(0), "timeEditor")
            compare(editor.currentTime.getHours(), 5)
            compare(editor.currentTime.getMinutes(), 6)
            compare(editor.currentTime.getSeconds(), 7)
        }

        // A form row is 60 high and clips: the wheels and the calendar open over the window,
        // where the operator can reach their buttons.
        function test_timeDialogOpensOverTheWindow() {
            addRow({ modelData_InputType: inputType({ inputType: 6 }),
                     modelData_InputValue: "2021-03-04T05:06:07" })
            var form = createTemporaryObject(formComponent, root)
            var row = form.itemAtIndex(0)
            mouseClick(findChild(row, "timeEditor"))
            var window = row.Window.contentItem
            var overlay = findChild(window, "timeOverlay")
            verify(overlay.visible)
            compare(overlay.parent, window)
            compare(overlay.width, window.width)
            compare(overlay.height, window.height)
            mouseClick(findChild(findChild(overlay, "minutesWheel"), "upButton"))
            mouseClick(findChild(overlay, "doneButton"))
            verify(!overlay.visible)
            compare(rowModel.get(0).modelData_InputValue.getMinutes(), 7)
        }

        function test_calendarOpensOverTheWindow() {
            var type = inputType({ inputType: 5, controlType: 5, displayFormat: "dd.MM.yyyy" })
            addRow({ modelData_InputType: type, modelData_InputValue: new Date(2022, 6, 14) })
            var form = createTemporaryObject(formComponent, root)
            var row = form.itemAtIndex(0)
            var field = findChild(row, "dateEditor")
            mouseClick(field)
            var window = row.Window.contentItem
            var overlay = findChild(window, "dateOverlay")
            verify(overlay.visible)
            compare(overlay.parent, window)
            compare(overlay.width, window.width)
            tryVerify(function() { return field.calendarItem !== null }, 10000)
            var ok = findChild(field.calendarItem, "calendarOkButton")
            tryVerify(function() { return ok.x > 0 }, 10000)
            mouseClick(ok)
            verify(!overlay.visible)
            var stored = rowModel.get(0).modelData_InputValue
            compare(stored.getFullYear(), 2022)
            compare(stored.getDate(), 14)
        }

        // The diameter's unit stands beside an editor that shows none of its own.
        function test_sizeUnitLabel_data() {
            return [
                { tag: "diameter list", column: "OBJ_Size1", caption: "Height",
                  type: { inputType: 2, hasList: true, itemList: ["100", "200"], unit: "mm" }, shown: true },
                { tag: "width list", column: "OBJ_Size2", caption: "Width",
                  type: { inputType: 3, hasList: true, itemList: ["1.5"], unit: "m" }, shown: true },
                { tag: "decimal with its unit", column: "OBJ_Size1", caption: "Height",
                  type: { inputType: 3, unit: "mm" }, shown: false },
                { tag: "integer with its unit", column: "OBJ_Size2", caption: "Width",
                  type: { inputType: 2, unit: "mm" }, shown: false },
                { tag: "unit in the caption", column: "OBJ_Size1", caption: "Height [mm]",
                  type: { inputType: 2, hasList: true, itemList: ["100"], unit: "mm" }, shown: false },
                { tag: "other column", column: "OBJ_Memo", caption: "Memo",
                  type: { inputType: 2, hasList: true, itemList: ["100"], unit: "mm" }, shown: false }
            ]
        }
        function test_sizeUnitLabel(data) {
            addRow({ modelData_InputType: inputType(data.type), modelData_BoundColumn: data.column,
                     modelData_ColumnCaption: data.caption, modelData_Mandatory: true })
            var form = createTemporaryObject(formComponent, root)
            var label = findChild(form.itemAtIndex(0), "unitLabel")
            compare(label.visible, data.shown)
            if (data.shown) {
                compare(label.text, data.type.unit)
                verify(label.width >= 45)
            }
        }

        // Asset number and group of one reference name a node together.
        function test_autocompleteComplexKey_data() {
            return [
                { tag: "asset number", column: "OBJ_FromNode_REF.OBJ_AssetNumber", text: "MH-1",
                  key: { OBJ_AssetNumber: "MH-1", OBJ_Group: "North" } },
                { tag: "group", column: "OBJ_FromNode_REF.OBJ_Group", text: "South",
                  key: { OBJ_Group: "South", OBJ_AssetNumber: "MH-7" } },
                { tag: "other column", column: "OBJ_FromNode_REF", text: "MH-1", key: undefined }
            ]
        }
        function test_autocompleteComplexKey(data) {
            var input = createTemporaryObject(autocompleteComponent, root, {
                boundColumn: data.column, currentText: data.text, viewModel: sectionRows
            })
            compare(input.getComplexKey(), data.key)
        }

        function test_autocompleteResult_data() {
            return [
                { tag: "new reference", column: "OBJ_FromNode_REF",
                  result: { text: "  MH-9 ", id: "", isNewObject: true }, signal: "newAdded", value: "MH-9" },
                { tag: "new key of a table", column: "OBJ_FK_Street",
                  result: { text: "Elm ", id: "", isNewObject: true }, signal: "newAdded", value: "Elm" },
                { tag: "new text", column: "OBJ_Memo",
                  result: { text: " wet ", id: "", isNewObject: true }, signal: "siblingValueChanged", value: "wet" },
                { tag: "stored reference", column: "OBJ_ToNode_REF",
                  result: { text: "MH-2", id: "n-2", isNewObject: false }, signal: "referenceChanged", value: "n-2" },
                { tag: "sibling of a reference", column: "OBJ_ToNode_REF.OBJ_AssetNumber",
                  result: { text: "MH-2", id: "n-2", isNewObject: false, siblingObject: true },
                  signal: "siblingValueChanged", value: "MH-2" },
                { tag: "stored text", column: "OBJ_Memo",
                  result: { text: "dry", id: "7", isNewObject: false }, signal: "siblingValueChanged", value: "dry" },
                { tag: "cancelled", column: "OBJ_FromNode_REF", result: undefined, signal: "", value: undefined }
            ]
        }
        function test_autocompleteResult(data) {
            var input = createTemporaryObject(autocompleteComponent, root, { boundColumn: data.column })
            var emitted = []
            input.newAdded.connect(function(key) { emitted.push(["newAdded", key]) })
            input.siblingValueChanged.connect(function(value) { emitted.push(["siblingValueChanged", value]) })
            input.referenceChanged.connect(function(id) { emitted.push(["referenceChanged", id]) })
            input.handleResult(data.result)
            compare(emitted, data.signal === "" ? [] : [[data.signal, data.value]])
        }

        function test_clearButton_data() {
            return [
                { tag: "cleaned date", column: "INS_CleanedDate", type: { inputType: 5, controlType: 5 },
                  value: "", reference: "keep" },
                { tag: "operator", column: "INS_Operator_REF", type: { inputType: 7 },
                  value: "p-1", reference: "" },
                { tag: "equipment", column: "INS_Equipment_REF", type: { inputType: 7 },
                  value: "p-1", reference: "" }
            ]
        }
        function test_clearButton(data) {
            addRow({ modelData_InputType: inputType(data.type), modelData_BoundColumn: data.column,
                     modelData_InputValue: "p-1", modelData_NewObjectReference: "keep" })
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_BoundColumn: "OBJ_Memo" })
            var form = createTemporaryObject(formComponent, root)
            var button = findChild(form.itemAtIndex(0), "clearButton")
            verify(button.visible)
            compare(button.width, 60)
            // 10 from the row's right edge.
            compare(button.mapToItem(form.itemAtIndex(0), 0, 0).x + button.width, form.itemAtIndex(0).width - 10)
            mouseClick(button)
            compare(rowModel.get(0).modelData_InputValue, data.value)
            compare(rowModel.get(0).modelData_NewObjectReference, data.reference)
            verify(!findChild(form.itemAtIndex(1), "clearButton").visible)
        }

        function test_typingWritesEveryKeystroke() {
            addRow({ modelData_InputType: inputType({ inputType: 1 }), modelData_BoundColumn: "OBJ_Memo" })
            var form = createTemporaryObject(formComponent, root)
            var row = form.itemAtIndex(0)
            var edits = []
            row.fieldEdited.connect(function(column, value) { edits.push(column + "=" + value) })
            var input = findChild(row, "textEditor")
            mouseClick(input)
            keyClick("a")
            keyClick("b")
            keyClick("c")
            compare(rowModel.get(0).modelData_InputValue, "abc")
            compare(edits, ["OBJ_Memo=a", "OBJ_Memo=ab", "OBJ_Memo=abc"])
        }

        function test_measuredDiameterWarnsOnce() {
            MessageBox.init(manager, UiMessenger)
            var delegate = createTemporaryObject(delegateComponent, root, {
                inputType: inputType({ inputType: 2, hasList: true, itemList: ["100", "200", "300"],
                                       boundColumn: "OBJ_Size1" })
            })
            compare(delegate.editorKind, "list")
            delegate.validateAndSet(900)
            compare(delegate.inputValue, 300)
            compare(manager.shown.length, 1)
            verify(delegate.warningThrown)
            // The box carries the code the bridge publishes for this check.
            var code = merivane.errorCodeHelper.inputDelegateOutOfRangeErrorCode.errorCode
            verify(code !== 0)
            compare(manager.shown[0].errorCode, code)
            compare(manager.shown[0].title, "Value not in range")
            delegate.validateAndSet(20)
            compare(delegate.inputValue, 100)
            compare(manager.shown.length, 1)
            delegate.validateAndSet(200)
            compare(delegate.inputValue, 200)
            compare(manager.shown.length, 1)
        }
    }
}
