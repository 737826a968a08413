import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.autonaming 1.0
import velk.controls 1.0
import "KeyFormatLogic.js" as KeyFormat

// Picks a predefined key format or composes a custom one of fields and text.
EditKeyFormatScreenForm {
    id: screen

    property var settings: merivane.appSettings
    property string format
    property string formatType: "sec"
    property int formatIndex: 0
    property var items: []
    readonly property bool custom: formatIndex === AutoNamingFormat.Custom
    readonly property var formatEntries: [
        { text: "AUTONAMING_NONE", value: AutoNamingFormat.None },
        { text: "AUTONAMING_UPSTREAM_DASH_DOWNSTREAM", value: AutoNamingFormat.UpstreamNodeDashDownstreamNode },
        { text: "AUTONAMING_UPSTREAM_DOWNSTREAM", value: AutoNamingFormat.UpstreamNodeDownstreamNode },
        { text: "AUTONAMING_UPSTREAM", value: AutoNamingFormat.UpstreamNode },
        { text: "AUTONAMING_PRLSUFFIX", value: AutoNamingFormat.PlrSuffix },
        { text: "AUTONAMING_STRANG", value: AutoNamingFormat.Strang },
        { text: "CUSTOM", value: AutoNamingFormat.Custom }
    ]

    caption: translator.txt("TxtCaption", "Edit Key Format")

    function _fill() {
        itemTypes.clear()
        itemTypes.append({ text: translator.txt("ItemTypeField", "Field"), value: "field" })
        itemTypes.append({ text: translator.txt("ItemTypeText", "Text"), value: "text" })
        fields.clear()
        if (formatType === "sec") {
            fields.append({ text: translator.txt("fieldNodeFromRef", "Node from key"), value: "OBJ_FromNode_REF" })
            fields.append({ text: translator.txt("fieldNodeToRef", "Node to key"), value: "OBJ_ToNode_REF" })
            fields.append({ text: translator.txt("fieldPlrSuffix", "PLR Suffix"), value: "OBJ_PLRSuffix" })
        }
        fields.append({ text: translator.txt("fieldGroup", "Group"), value: "OBJ_Group" })
        fields.append({ text: translator.txt("fieldGroupNo", "Group No"), value: "OBJ_GroupNo" })
        fields.append({ text: translator.txt("fieldAssetNumber", "Asset Number"), value: "OBJ_AssetNumber" })
    }
    function fieldIndex(name) {
        for (var i = 0; i < fields.count; ++i) {
            if (fields.get(i).value === name)
                return i
        }
        return -1
    }
    function fieldNames() {
        var names = []
        for (var i = 0; i < fields.count; ++i)
            names.push(fields.get(i).value)
        return names
    }
    function _storedFormatNumber() {
        var stored = String(settings.autoNamingFormat)
        if (stored === "") {
            // Reading the format in force lets the store derive (and for sections store) it.
            var unused = formatType === "sec" ? settings.sectionDefaultKeyFormat
                                              : settings.nodeDefaultKeyFormat
            stored = String(settings.autoNamingFormat)
        }
        return stored === "" ? 0 : parseInt(stored, 10)
    }
    function init() {
        _fill()
        items = KeyFormat.split(format)
        var stored = _storedFormatNumber()
        for (var i = 0; i < formatEntries.length; ++i) {
            if (formatEntries[i].value === stored) {
                formatSelector.currentIndex = i
                break
            }
        }
        // A number no entry has leaves the selection as it is, and what is saved is what it
        // shows; with nothing shown the stored number stays.
        formatIndex = formatSelector.currentIndex >= 0
                ? formatEntries[formatSelector.currentIndex].value : stored
    }
    function setItem(row, type, value) {
        var list = items.slice()
        list[row] = { type: type, value: value }
        items = list
    }
    // Typed text changes its item in place: a new list would rebuild every row and take the
    // focus from the input being typed into.
    function setText(row, text) {
        if (row >= 0 && row < items.length && items[row].type === "text")
            items[row].value = text
    }
    function addItem() {
        var list = items.slice()
        list.push({ type: "field", value: "" })
        items = list
        itemList.ensureItemVisible(list.length - 1)
    }
    function removeLastItem() {
        var list = items.slice()
        list.pop()
        items = list
    }
    // A field item stands on the first field until one is chosen: store what its row shows.
    function shownItems() {
        var names = fieldNames()
        return items.map(function(item) {
            return item.type === "field" && names.indexOf(item.value) < 0
                    ? { type: "field", value: names[0] } : item
        })
    }
    function save() {
        var composed = KeyFormat.compose(shownItems())
        if (formatType === "sec") {
            if (custom)
                settings.sectionDefaultKeyFormat = composed
            else
                settings.setAutoNamingFormat(formatIndex)
        } else {
            if (custom)
                settings.nodeDefaultKeyFormat = composed
            else
                settings.setAutoNamingFormat(formatIndex)
        }
        result = composed
        screenManager.close()
    }

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.Settings.EditKeyFormatScreenForm"
    }
    Translator {
        id: panelTranslator
        translationClassName: "Velk.Corvane.App.EditKeyFormatCommandPanel"
    }
    ListModel { id: itemTypes }
    ListModel { id: fields }

    formatSelector.model: formatEntries
    formatSelector.textRole: "text"
    formatSelector.onCurrentIndexChanged: {
        if (formatSelector.currentIndex >= 0)
            formatIndex = formatEntries[formatSelector.currentIndex].value
    }
    itemsHeader.visible: custom
    typeHeader.text: translator.txt("ColumnHeaderType", "Type")
    valueHeader.text: translator.txt("ColumnHeaderValue", "Value")
    itemList.model: items
    itemList.delegate: EditKeyFormatDelegateForm {
        id: row
        // The live item, not the list's copy: a row made again shows what was typed.
        readonly property var item: index < screen.items.length ? screen.items[index] : modelData
        readonly property bool isField: item.type === "field"
        objectName: "itemRow" + index
        width: ListView.view.width
        typeCombo.model: itemTypes
        typeCombo.currentIndex: isField ? 0 : 1
        // Only the operator's choices count, not the rows' own set-up.
        property bool _ready: false
        Component.onCompleted: _ready = true
        typeCombo.onCurrentIndexChanged: {
            if (!_ready)
                return
            var type = typeCombo.currentIndex === 0 ? "field" : "text"
            if (type !== item.type)
                screen.setItem(index, type, type === "text" ? "" : screen.fieldNames()[0])
        }
        fieldCombo.visible: isField
        fieldCombo.model: fields
        fieldCombo.currentIndex: isField ? Math.max(0, screen.fieldIndex(item.value)) : -1
        fieldCombo.onCurrentIndexChanged: {
            if (_ready && isField && fieldCombo.currentIndex >= 0
                    && fields.get(fieldCombo.currentIndex).value !== item.value)
                screen.setItem(index, "field", fields.get(fieldCombo.currentIndex).value)
        }
        textInput.visible: !isField
        textInput.text: isField ? "" : item.value
        textInput.onTextEdited: screen.setText(index, textInput.text)
        pressArea.onPressed: {
            itemList.currentIndex = index
            mouse.accepted = false
        }
    }

    property CommandBase addItemCommand: CommandBase {
        text: panelTranslator.txt("AddItem", "Add Item")
        icon: design.icons.osdAdd
        executionEnabled: screen.custom
        function run() {
            running = false
            screen.addItem()
        }
    }
    property CommandBase removeLastItemCommand: CommandBase {
        text: panelTranslator.txt("RemoveLastItem", "Remove last")
        icon: design.icons.deleteButton
        executionEnabled: screen.custom && screen.items.length > 0
        function run() {
            running = false
            screen.removeLastItem()
        }
    }
    property CommandBase saveCommand: CommandBase {
        text: panelTranslator.txt("SaveFormat", "Save")
        icon: design.icons.opticalSettingsProfileSave
        function run() {
            running = false
            screen.save()
        }
    }

    Column {
        parent: screen.panel.leftPanel
        CommandButton { objectName: "addItemButton"; commandObject: screen.addItemCommand }
        CommandButton { objectName: "removeLastItemButton"; commandObject: screen.removeLastItemCommand }
        CommandButton { }
        CommandButton { }
        CommandButton { }
        CommandButton { objectName: "saveButton"; commandObject: screen.saveCommand }
    }
}
