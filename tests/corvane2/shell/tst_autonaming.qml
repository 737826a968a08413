import QtQuick 2.15
import QtTest 1.15
import autonaming 1.0
import velk.autonaming 1.0
import velk.commands 1.0
import velk.design 1.0

// The automatic naming screens over a stand-in of the settings store's key format operations.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }

    // Like the store: a custom format written for a key type switches the project to Custom.
    QtObject {
        id: keyFormats
        property string autoNamingFormat: ""
        property string sectionDefaultKeyFormat: "{OBJ_Group}__{OBJ_AssetNumber}"
        property string nodeDefaultKeyFormat: "{OBJ_AssetNumber}"
        property var writes: []
        function record(entry) { var list = writes; list.push(entry); writes = list }
        function setAutoNamingFormat(format) { record("format " + format); autoNamingFormat = String(format) }
        onSectionDefaultKeyFormatChanged: { record("section " + sectionDefaultKeyFormat); autoNamingFormat = "99" }
        onNodeDefaultKeyFormatChanged: { record("node " + nodeDefaultKeyFormat); autoNamingFormat = "99" }
    }
    QtObject {
        id: screenManager
        property var screens: []
        property int closes: 0
        function show(key, properties) {
            var list = screens
            list.push({ key: key, properties: properties })
            screens = list
        }
        function close() { closes += 1 }
        property var _stackView: null
    }

    TestCase {
        name: "Autonaming"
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

        function init() {
            keyFormats.sectionDefaultKeyFormat = "{OBJ_Group}__{OBJ_AssetNumber}"
            keyFormats.nodeDefaultKeyFormat = "{OBJ_AssetNumber}"
            keyFormats.writes = []
            keyFormats.autoNamingFormat = "5"
            screenManager.screens = []
            screenManager.closes = 0
        }

        function makeScreen(file, properties) {
            var component = Qt.createComponent(Qt.resolvedUrl("../../../src/corvane2/qml/autonaming/" + file))
            compare(component.status, Component.Ready, component.errorString())
            properties.settings = keyFormats
            var screen = createTemporaryObject(component, root, properties)
            verify(screen !== null)
            screen.visible = true
            return screen
        }
        function editor(format, type) {
            var screen = makeScreen("EditKeyFormatScreen.qml", { format: format, formatType: type })
            screen.init()
            return screen
        }

        function test_itemsFromTheFormat_data() {
            return [
                { tag: "strang", format: "{OBJ_Group}__{OBJ_AssetNumber}",
                  items: [["field", "OBJ_Group"], ["text", "__"], ["field", "OBJ_AssetNumber"]] },
                { tag: "unclosed brace", format: "A{OBJ_Group}-{OBJ_To",
                  items: [["text", "A"], ["field", "OBJ_Group"], ["text", "-"]] },
                { tag: "text after the last field", format: "{OBJ_Group}.x",
                  items: [["field", "OBJ_Group"], ["text", ".x"]] },
                { tag: "empty", format: "", items: [["text", ""]] }
            ]
        }
        function test_itemsFromTheFormat(data) {
            var screen = editor(data.format, "sec")
            compare(screen.items.map(function(item) { return [item.type, item.value] }), data.items)
        }

        function test_storedPresetOpensSelectedWithListHidden() {
            var screen = editor("{OBJ_Group}__{OBJ_AssetNumber}", "sec")
            compare(findChild(screen, "formatSelector").text, "AUTONAMING_STRANG")
            verify(!screen.itemsHeader.visible)
            verify(!findChild(screen, "itemList").visible)
            verify(!screen.addItemCommand.executionEnabled)
        }

        function test_customSectionFormatIsSaved() {
            var screen = editor("", "sec")
            screen.formatSelector.currentIndex = 6
            verify(screen.custom)
            verify(findChild(screen, "itemList").visible)
            screen.removeLastItem()
            screen.addItemCommand.execute()
            screen.addItemCommand.execute()
            screen.addItemCommand.execute()
            screen.setItem(0, "field", "OBJ_FromNode_REF")
            screen.setItem(1, "text", "-")
            screen.setItem(2, "field", "OBJ_ToNode_REF")
            screen.saveCommand.execute()
            compare(keyFormats.writes, ["section {OBJ_FromNode_REF}-{OBJ_ToNode_REF}"])
            compare(keyFormats.autoNamingFormat, "99")
            compare(screen.result, "{OBJ_FromNode_REF}-{OBJ_ToNode_REF}")
            compare(screenManager.closes, 1)
        }

        // An added field left as it opens is saved as the field its row shows.
        function test_untouchedFieldIsSavedAsShown() {
            var screen = editor("", "sec")
            screen.formatSelector.currentIndex = 6
            screen.removeLastItem()
            screen.addItemCommand.execute()
            var list = findChild(screen, "itemList")
            list.forceLayout()
            compare(findChild(screen, "itemRow0").fieldCombo.text, "Node from key")
            screen.saveCommand.execute()
            compare(keyFormats.writes, ["section {OBJ_FromNode_REF}"])
            compare(screen.result, "{OBJ_FromNode_REF}")
        }

        // Typed key by key into a text item: the row keeps its input and the focus.
        function test_textItemTypedByKeys() {
            var screen = editor("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}", "sec")
            screen.formatSelector.currentIndex = 6
            var list = findChild(screen, "itemList")
            list.forceLayout()
            var row = findChild(screen, "itemRow1")
            var input = row.textInput
            mouseClick(input)
            tryVerify(function() { return input.activeFocus })
            keyClick(Qt.Key_End)
            keyClick("a")
            keyClick("b")
            keyClick("c")
            compare(findChild(screen, "itemRow1"), row)
            verify(input.activeFocus)
            compare(input.text, "-abc")
            screen.saveCommand.execute()
            compare(keyFormats.writes, ["section {OBJ_FromNode_REF}-abc{OBJ_ToNode_REF}"])
        }

        function test_predefinedNodeFormatSetsTheNumber() {
            var screen = editor("{OBJ_AssetNumber}", "nod")
            screen.formatSelector.currentIndex = 1
            screen.saveCommand.execute()
            compare(keyFormats.writes, ["format 1"])
        }

        function test_fieldsByKeyType_data() {
            return [
                { tag: "sections", type: "sec",
                  fields: ["OBJ_FromNode_REF", "OBJ_ToNode_REF", "OBJ_PLRSuffix", "OBJ_Group", "OBJ_GroupNo", "OBJ_AssetNumber"] },
                { tag: "nodes", type: "nod", fields: ["OBJ_Group", "OBJ_GroupNo", "OBJ_AssetNumber"] }
            ]
        }
        function test_fieldsByKeyType(data) {
            compare(editor("", data.type).fieldNames(), data.fields)
        }

        function test_missingNumberIsDerivedOnce() {
            keyFormats.autoNamingFormat = ""
            var screen = editor("{OBJ_Group}", "sec")
            compare(screen.formatIndex, 0)
            compare(findChild(screen, "formatSelector").text, "AUTONAMING_NONE")
        }

        function test_removeLastNeedsAnItem() {
            var screen = editor("{OBJ_Group}", "sec")
            screen.formatSelector.currentIndex = 6
            verify(screen.removeLastItemCommand.executionEnabled)
            screen.removeLastItemCommand.execute()
            compare(screen.items.length, 0)
            verify(!screen.removeLastItemCommand.executionEnabled)
        }

        function test_overviewOpensTheEditorAndRebuildsAfterSaving() {
            var screen = makeScreen("AutonamingScreen.qml", {})
            screen.enter()
            var list = findChild(screen, "formatList")
            list.forceLayout()
            compare(list.count, 2)
            mouseClick(findChild(screen, "formatRow0").formatLabel)
            compare(screenManager.screens.length, 1)
            var shown = screenManager.screens[0]
            compare(shown.key, "Autonaming::EditKeyFormatScreen")
            compare(shown.properties.format, "{OBJ_Group}__{OBJ_AssetNumber}")
            compare(shown.properties.formatType, "sec")
            keyFormats.sectionDefaultKeyFormat = "{OBJ_FromNode_REF}-{OBJ_ToNode_REF}"
            // Closed without saving: the rows stay as they were.
            shown.properties.screenCallback(undefined)
            compare(findChild(screen, "formatRow0").formatLabel.text, "{OBJ_Group}__{OBJ_AssetNumber}")
            shown.properties.screenCallback("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}")
            list.forceLayout()
            compare(findChild(screen, "formatRow0").formatLabel.text, "{OBJ_FromNode_REF}-{OBJ_ToNode_REF}")
        }

        // The headings stand over the rows' name and format columns.
        function test_headingsOverTheirColumns() {
            var screen = makeScreen("AutonamingScreen.qml", {})
            screen.enter()
            var list = findChild(screen, "formatList")
            list.forceLayout()
            waitForRendering(screen)
            var row = findChild(screen, "formatRow0")
            compare(screen.typeTitle.mapToItem(screen, 0, 0).x,
                    row.nameLabel.mapToItem(screen, 0, 0).x)
            compare(screen.formatTitle.mapToItem(screen, 0, 0).x,
                    row.formatLabel.mapToItem(screen, 0, 0).x)
        }
    }
}
