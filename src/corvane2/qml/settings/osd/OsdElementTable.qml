import QtQuick 2.15
// The utilities bring a loading indicator named Loader.
import QtQuick 2.15 as QQ
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import Tavrin.UiTools.Models 1.0
import VideoOverlay 1.0
import "../../utils"
import "OsdSettingsLogic.js" as Logic

// One tab of the element tables: the rows of the list model that the filter lets through.
// Every row action goes to the element shown in that row, through the proxy's mapping.
Item {
    id: table

    property var elementModel: VideoOverlayElementListModel
    property var screens: null
    property var picker: null
    property var fileDialog: null
    property string typeName: ""
    property string tableKeyPattern: ""
    // "system", "static", "inspection", "inspectionStatic" or "picture".
    property string kind: "system"
    property bool covered: false
    property bool deletable: false

    signal previewRequested(var element, int sourceRow)

    readonly property alias proxy: proxyModel
    readonly property alias popup: popup
    readonly property alias rows: rows

    readonly property bool captionColumn: kind === "system" || kind === "inspection"
                                          || kind === "inspectionStatic"
    readonly property bool unitColumn: kind === "system"
    readonly property bool timeoutColumn: kind === "inspection"
    readonly property bool deleteColumn: kind === "static" || kind === "picture"
    readonly property bool colorColumns: kind !== "picture"
    readonly property string headerContext: kind === "system" ? "SystemText"
                                            : kind === "static" ? "StaticText"
                                            : kind === "picture" ? "FreePicture" : "InspText"

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App." + table.headerContext
                                                + ".RightTableHeader" }
    Translator { id: leftTr; translationClassName: "Tavrin.Merivane.App."
                 + (table.kind === "picture" ? "FreePicture.Right" : table.headerContext + ".Left")
                 + "TableHeader" }
    Translator { id: tabsTr; translationClassName: "Tavrin.Merivane.App.OsdSettingsTabs" }
    Translator { id: deleteTr; translationClassName: "Tavrin.Merivane.App.DeletePopup" }
    FormatHelper { id: formatHelper }

    SortFilterProxyModel {
        id: typeFilter
        sourceModel: table.elementModel
        filterRoleName: "type"
        filterRegExp: table.typeName
        caseSensitiveFilter: false
    }

    // The inspection tabs narrow the rows once more by the source's table key.
    SortFilterProxyModel {
        id: proxyModel
        sourceModel: typeFilter
        filterRoleName: table.tableKeyPattern.length > 0 ? "tDirKey" : ""
        filterWildcard: table.tableKeyPattern
        caseSensitiveFilter: false
    }

    // Read from the element list itself, whose role names are there from the start.
    ModelDataAccessor {
        id: elementData
        model: table.elementModel
    }

    // The number of rows shown; every change of the proxy's rows rebuilds the table's rows.
    property int shownRowCount: 0

    function updateShownRows() {
        shownRowCount = 0
        shownRowCount = proxyModel.rowCount()
    }

    Connections {
        target: proxyModel
        function onRowsInserted() { table.updateShownRows() }
        function onRowsRemoved() { table.updateShownRows() }
        function onModelReset() { table.updateShownRows() }
        function onLayoutChanged() { table.updateShownRows() }
    }

    Component.onCompleted: updateShownRows()

    function sourceRow(row) {
        return typeFilter.mapToSource(proxyModel.mapToSource(proxyModel.index(row, 0))).row
    }

    function rowData(row, roleName) {
        var source = sourceRow(row)
        return source >= 0 ? elementData.data(source, 0, roleName) : undefined
    }

    function elementAt(row) {
        return rowData(row, "display")
    }

    function forEachElement(action) {
        for (var row = 0; row < proxyModel.rowCount(); ++row)
            action(elementAt(row))
    }

    function itemName(element) {
        if (!element)
            return ""
        if (kind === "static")
            return element.text
        if (element.caption.length > 0)
            return element.caption
        return kind === "picture" ? "<undefined>" : "<id:" + element.id + ">"
    }

    function removeRow(row) {
        var element = elementAt(row)
        if (!element || !element.canDelete)
            return false
        return elementModel.remove(sourceRow(row))
    }

    function removeAll() {
        for (var row = proxyModel.rowCount() - 1; row >= 0; --row)
            removeRow(row)
    }

    // A preview of a system text keeps the unit its list shows.
    function preview(row) {
        var element = elementAt(row)
        if (!element)
            return
        if (kind === "system") {
            var source = rowData(row, "columnBound")
            var entries = Logic.unitEntries(source, formatHelper, formatHelper.currentLocale)
            if (entries.length > 0)
                element.unit = entries[Logic.shownUnitIndex(entries, element.unit,
                        Logic.unitDefault(source, formatHelper))].value
        }
        previewRequested(element, sourceRow(row))
    }

    function setAllEnabled(enabled) {
        forEachElement(function(element) { element.enabled = enabled })
    }

    function setAllCaptionVisible(shown) {
        forEachElement(function(element) { element.captionVisible = shown })
    }

    function askVisibility(caption, apply) {
        popup.ask(caption, tabsTr.txt("TxtOsdSettingsTableOfAllItems", "of all items"), [
            { text: tabsTr.txt("TxtOn", "on"), action: function() { apply(true) } },
            { text: tabsTr.txt("TxtOff", "off"), action: function() { apply(false) } },
            { text: tabsTr.txt("TxtCancel", "cancel") }
        ])
    }

    function askDeleteAll() {
        popup.ask(deleteTr.txt("OsdTableDeletePopupFirstText", "Delete Item"),
                  tabsTr.txt("TxtOsdSettingsTableOfAllItems", "of all items"), [
            { text: deleteTr.txt("TxtYes", "Ok"), action: removeAll },
            { text: deleteTr.txt("TxtCancel", "Cancel") }
        ])
    }

    function askDeleteRow(row) {
        popup.ask(deleteTr.txt("OsdTableDeletePopupFirstText", "Delete Item"), "", [
            { text: deleteTr.txt("TxtYes", "Ok"), action: function() { removeRow(row) } },
            { text: deleteTr.txt("TxtCancel", "Cancel") }
        ])
    }

    // Each colour the operator picks goes to every row at once.
    function pickForAll(title, colorOf, apply) {
        if (!picker || proxyModel.rowCount() === 0)
            return
        picker.title = title + "\n" + tabsTr.txt("LabelOfAllItems", "of all items")
        picker.open(colorOf(elementAt(0)), function(chosen) {
            forEachElement(function(element) { apply(element, chosen) })
        })
    }

    function askStaticText(currentText, done) {
        screens.show("Input::ValueInputScreen", {
            caption: tabsTr.txt("TxtAddStaticTextCaption", "Add static text"),
            text: tabsTr.txt("TxtAddStaticText", "Add static text:"),
            defaultValue: currentText,
            validator: /^.{1,54}$/,
            screenCallback: function(entered) {
                if (entered !== undefined && entered !== null && String(entered).length > 0)
                    done(String(entered).substring(0, Logic.columnCount))
            }
        })
    }

    function addStaticText() {
        askStaticText("name", function(text) {
            var element = elementModel.createStaticText(text)
            element.textColor = "white"
            element.backgroundColor = "blue"
        })
    }

    function renameStaticText(row) {
        var element = elementAt(row)
        askStaticText(element.text, function(text) { element.text = text })
    }

    // The element that createImage has just put at the end of the list.
    function removeCreated(element) {
        var last = elementModel.rowCount() - 1
        if (element && last >= 0 && elementData.data(last, 0, "display") === element)
            elementModel.remove(last)
    }

    // The shell's waiting box, shown while a picture is taken from the drive.
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null

    function importPicture(path) {
        var element = elementModel.createImage(path)
        // A file that is no readable picture, or whose copy to the unit failed, leaves an
        // element with nothing to show: it goes, and the operator is told.
        if (element && element.imageSrcWidth > 0) {
            element.row = 0
            element.column = 0
        } else {
            removeCreated(element)
            UiMessenger.warning(tabsTr.txt("TxtImportPictureFailedCaption", "Import picture"),
                                tabsTr.txt("TxtImportPictureFailedText",
                                           "The picture could not be imported from the USB drive."))
        }
    }

    // The picture is read and copied on this thread: the waiting box is drawn first, as the
    // shell's delayed show does.
    Timer {
        id: pictureImport
        property string path: ""
        property var dialog: null
        interval: 50
        onTriggered: {
            var dialog = pictureImport.dialog
            pictureImport.dialog = null
            table.importPicture(pictureImport.path)
            if (table.waitingBox)
                table.waitingBox.visible = false
            if (dialog)
                dialog.onUSBAccessFinalized()
        }
    }

    function addPicture() {
        if (!fileDialog || pictureImport.running)
            return
        fileDialog.nameFilters = ["*.png", "*.jpg", "*.jpeg", "*.bmp"]
        fileDialog.fileSelection = true
        fileDialog.msgBoxCaption = tabsTr.txt("TxtImportConfirmationCaption",
                                              "Confirmation required")
        fileDialog.msgBoxText = tabsTr.txt("TxtImportConfirmationText",
                                           "Do you want to import picture from USB drive?")
        var dialog = fileDialog
        fileDialog.fileDialogCallback = function(paths) {
            if (paths && paths.length === 1 && String(paths[0]) !== "") {
                if (table.waitingBox)
                    table.waitingBox.visible = true
                pictureImport.path = String(paths[0])
                pictureImport.dialog = dialog
                pictureImport.restart()
                return
            }
            dialog.onUSBAccessFinalized()
        }
        fileDialog.execute()
    }

    // The on-screen keyboard covers the lower part of the table while it is open.
    readonly property real keyboardHeight: Qt.inputMethod.visible
                                           ? Qt.inputMethod.keyboardRectangle.height : 0

    // Scrolls a row into the part of the table that the keyboard leaves free.
    function revealRow(row) {
        var free = Math.max(rowHeight, rows.height - keyboardHeight)
        var top = row * rowHeight
        if (top < rows.contentY)
            rows.contentY = top
        else if (top + rowHeight > rows.contentY + free)
            rows.contentY = top + rowHeight - free
    }

    readonly property int nameWidth: 260
    readonly property int rowHeight: 44
    readonly property var columns: {
        var list = [{ key: "visible", text: kind === "system"
                      ? tr.txt("LabelVisibleCommand", "visible") : tr.txt("LabelVisible", "visible") }]
        if (captionColumn)
            list.push({ key: "caption", text: kind === "system" ? tr.txt("LabelCaption", "caption")
                                                                : tr.txt("LabelCaption", "Caption") })
        list.push({ key: "preview", text: tr.txt("LabelPreview", "preview") })
        if (unitColumn)
            list.push({ key: "unit", text: tr.txt("LabelUnit", "unit"), width: 130 })
        if (timeoutColumn)
            list.push({ key: "timeout", text: tr.txt("LabelTimeout", "timeout") })
        if (deleteColumn)
            list.push({ key: "delete", text: tr.txt("LabelDelete", "delete") })
        list.push({ key: "row", text: tr.txt("LabelRow", "row") })
        list.push({ key: "column", text: tr.txt("LabelColumn", "column") })
        if (colorColumns) {
            list.push({ key: "text", text: tr.txt("LabelText", "text") })
            list.push({ key: "background", text: tr.txt("LabelBackground", "background") })
        }
        return list
    }
    function columnWidth(column) { return column.width !== undefined ? column.width : 90 }
    readonly property real rowWidth: {
        var total = nameWidth
        for (var i = 0; i < columns.length; ++i)
            total += columnWidth(columns[i])
        return total
    }

    function headerClicked(key) {
        switch (key) {
        case "visible":
            askVisibility(tabsTr.txt("TxtOsdSettingsTableChangeVisibility", "change visibility"),
                          setAllEnabled)
            break
        case "caption":
            askVisibility(tabsTr.txt("TxtOsdSettingsTableChangeCaptionVisibility",
                                     "change caption visibility"), setAllCaptionVisible)
            break
        case "delete":
            askDeleteAll()
            break
        case "text":
            pickForAll(kind === "system" ? tabsTr.txt("LabelAdditionalText", "Text Color")
                                         : tabsTr.txt("LabelTextColor", "Text Color"),
                       function(element) { return element.textColor },
                       function(element, chosen) { element.textColor = chosen })
            break
        case "background":
            pickForAll(tabsTr.txt("LabelBackgroundColor", "Background Color"),
                       function(element) { return element.backgroundColor },
                       function(element, chosen) { element.backgroundColor = chosen })
            break
        }
    }

    // The header scrolls sideways with the rows; the item column stays in place.
    Rectangle {
        id: header
        width: parent.width
        height: 48
        color: "#2a2a2a"
        clip: true
        Row {
            x: table.nameWidth - rows.contentX
            Repeater {
                model: table.columns
                Rectangle {
                    width: table.columnWidth(modelData)
                    height: header.height
                    color: "transparent"
                    border.color: "#202020"
                    Text {
                        anchors.fill: parent
                        anchors.margins: 2
                        color: "white"
                        font.pixelSize: 13
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        text: modelData.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: table.headerClicked(modelData.key)
                    }
                }
            }
        }
        Rectangle {
            width: table.nameWidth
            height: header.height
            color: "#2a2a2a"
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                color: "white"
                font.pixelSize: 13
                text: table.kind === "picture"
                      ? leftTr.txt("TxtOsdSettingsTableFreePictureTableFileNameText", "file name")
                      : leftTr.txt(table.kind === "system" ? "TxtOsdSettingsTableSystemTextTableItem"
                                   : table.kind === "static" ? "TxtOsdSettingsTableStaticTextTableItem"
                                   : "TxtOsdSettingsTableInspTextTableItemText", "Item")
            }
            Rectangle {
                objectName: "addButton"
                visible: table.kind === "static" || table.kind === "picture"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; margins: 4 }
                width: 100
                height: 36
                radius: 4
                color: "#4a6a9a"
                Text {
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 12
                    text: table.kind === "static"
                          ? tabsTr.txt("TxtOsdSettingsTableStaticTextAdd", "add text")
                          : tabsTr.txt("TxtOsdSettingsTableFreePictureAdd", "add picture")
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: table.kind === "static" ? table.addStaticText() : table.addPicture()
                }
            }
        }
    }

    ListView {
        id: rows
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        enabled: !table.covered
        clip: true
        contentWidth: table.rowWidth
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        model: table.shownRowCount
        delegate: Rectangle {
            id: rowItem
            width: Math.max(rows.width, table.rowWidth)
            height: table.rowHeight
            color: index % 2 ? "#303030" : "#383838"
            property var element: table.elementAt(index)
            property int rowIndex: index

            Row {
                x: table.nameWidth
                height: parent.height
                Repeater {
                    model: table.columns
                    Item {
                        width: table.columnWidth(modelData)
                        height: rowItem.height
                        QQ.Loader {
                            anchors.centerIn: parent
                            property var element: rowItem.element
                            property int rowIndex: rowItem.rowIndex
                            sourceComponent: {
                                switch (modelData.key) {
                                case "visible": return visibleCell
                                case "caption": return captionCell
                                case "preview": return previewCell
                                case "unit": return unitCell
                                case "timeout": return timeoutCell
                                case "delete": return deleteCell
                                case "row": return rowCell
                                case "column": return columnCell
                                case "text": return textColorCell
                                case "background": return backgroundColorCell
                                }
                                return null
                            }
                        }
                    }
                }
            }

            // Pinned to the left edge while the rest scrolls.
            Rectangle {
                x: rows.contentX
                width: table.nameWidth
                height: parent.height
                color: parent.color
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    elide: Text.ElideRight
                    color: "white"
                    text: table.itemName(rowItem.element)
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: table.kind === "static"
                    onClicked: table.renameStaticText(rowItem.rowIndex)
                }
            }
        }
    }

    // The cells take the row's element and index from the loader that holds them.
    Component {
        id: visibleCell
        OsdToggle {
            property var cellElement: parent ? parent.element : null
            checked: cellElement ? cellElement.enabled : false
            onToggled: cellElement.enabled = checked
        }
    }
    Component {
        id: captionCell
        OsdToggle {
            property var cellElement: parent ? parent.element : null
            checked: cellElement ? cellElement.captionVisible : false
            onToggled: cellElement.captionVisible = checked
        }
    }
    Component {
        id: previewCell
        OsdIconButton {
            property int cellRow: parent ? parent.rowIndex : -1
            objectName: "previewCell"
            onClicked: table.preview(cellRow)
        }
    }
    Component {
        id: unitCell
        OsdUnitCombo {
            property int cellRow: parent ? parent.rowIndex : -1
            objectName: "unitCombo"
            element: parent ? parent.element : null
            source: cellRow >= 0 ? table.rowData(cellRow, "columnBound") || "" : ""
        }
    }
    Component {
        id: timeoutCell
        OsdNumberField {
            property var cellElement: parent ? parent.element : null
            width: 60
            from: 0
            to: 60
            value: cellElement ? cellElement.timeout : 0
            onValueModified: cellElement.timeout = value
            onFocused: table.revealRow(parent.rowIndex)
        }
    }
    Component {
        id: deleteCell
        OsdIconButton {
            property var cellElement: parent ? parent.element : null
            property int cellRow: parent ? parent.rowIndex : -1
            deleting: true
            visible: cellElement ? cellElement.canDelete : false
            onClicked: table.askDeleteRow(cellRow)
        }
    }
    Component {
        id: rowCell
        OsdNumberField {
            property var cellElement: parent ? parent.element : null
            objectName: "rowField"
            width: 60
            from: 0
            to: Logic.rowCount - 1
            value: cellElement ? cellElement.row : 0
            onValueModified: cellElement.row = value
            onFocused: table.revealRow(parent.rowIndex)
        }
    }
    Component {
        id: columnCell
        OsdNumberField {
            property var cellElement: parent ? parent.element : null
            width: 60
            from: 0
            to: Logic.columnCount - 1
            value: cellElement ? cellElement.column : 0
            onValueModified: cellElement.column = value
            onFocused: table.revealRow(parent.rowIndex)
        }
    }
    Component {
        id: textColorCell
        OsdColorButton {
            property var cellElement: parent ? parent.element : null
            picker: table.picker
            title: tabsTr.txt("LabelTextColor", "Text Color")
            value: cellElement ? cellElement.textColor : "transparent"
            onColorChosen: cellElement.textColor = color
        }
    }
    Component {
        id: backgroundColorCell
        OsdColorButton {
            property var cellElement: parent ? parent.element : null
            picker: table.picker
            title: tabsTr.txt("LabelBackgroundColor", "Background Color")
            value: cellElement ? cellElement.backgroundColor : "transparent"
            onColorChosen: cellElement.backgroundColor = color
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: table.covered
        color: "#c0000000"
        MouseArea { anchors.fill: parent }
        Text {
            anchors.centerIn: parent
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            text: tabsTr.txt("InspTextsInfoMessage",
                             "These elements are available after\nloading a Project with catalog!")
        }
    }

    OsdChoicePopup { id: popup }
}
