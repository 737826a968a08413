import QtQuick 2.15
import QtTest 1.15
import controls 1.0 as StandardControls
import velk.design 1.0

Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Component {
        id: comboComponent
        StandardControls.ComboBox { width: 400 }
    }
    ListModel {
        id: fruitModel
        ListElement { name: "Apple" }
        ListElement { name: "Pear" }
        ListElement { name: "Plum" }
    }
    // Looks like the platform's list of Wi-Fi networks.
    QtObject {
        id: networkModel
        property int activeRow: 1
        property var rows: [{ ssid: "Lab" }, { ssid: "Yard" }, { ssid: "Office" }]
        function itemFromRow(row) { return rows[row] }
    }
    // An item model that only a model data accessor can read.
    QtObject {
        id: plainModel
        property var values: ["north", "south"]
    }
    Component {
        id: accessorComponent
        QtObject {
            property var model
            function data(row, column, role) {
                return model && row >= 0 ? role + ":" + model.values[row] : undefined
            }
        }
    }

    SignalSpy { id: selectedSpy; signalName: "itemSelected" }

    TestCase {
        name: "ComboBox"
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

        function openedCombo(properties) {
            var combo = createTemporaryObject(comboComponent, root, properties)
            selectedSpy.target = combo
            selectedSpy.clear()
            mouseClick(findChild(combo, properties.editable ? "arrow" : "caption"))
            verify(combo.isExpanded)
            return combo
        }

        function test_openingGrowsByItsRows() {
            var combo = createTemporaryObject(comboComponent, root, { model: ["a", "b", "c"] })
            compare(combo.count, 0)
            compare(combo.height, 60)
            mouseClick(findChild(combo, "caption"))
            compare(combo.count, 3)
            compare(combo.height, 60 + 3 * 60)
            compare(combo.expandedHeight, 240)
            mouseClick(findChild(combo, "caption"))
            verify(!combo.isExpanded)
            compare(combo.height, 60)
            // The rows stay once made.
            compare(combo.count, 3)
        }

        function test_pickingFromAnArray() {
            var combo = openedCombo({ model: ["a", "b", "c"], currentIndex: 0 })
            compare(combo.text, "a")
            mouseClick(findChild(combo, "comboItem2"))
            verify(!combo.isExpanded)
            compare(selectedSpy.count, 1)
            compare(selectedSpy.signalArguments[0][0], 2)
            compare(selectedSpy.signalArguments[0][1], "c")
            compare(combo.currentIndex, 2)
            compare(combo.text, "c")
        }

        function test_tapOnCurrentRowOnlyCloses() {
            var combo = openedCombo({ model: ["a", "b"], currentIndex: 1 })
            var indexChanges = 0
            combo.currentIndexChanged.connect(function() { indexChanges += 1 })
            mouseClick(findChild(combo, "comboItem1"))
            verify(!combo.isExpanded)
            compare(selectedSpy.count, 0)
            compare(indexChanges, 0)
        }

        function test_listStaysOpenWithoutCollapse() {
            var combo = openedCombo({ model: ["a", "b"], shouldCollapse: false })
            mouseClick(findChild(combo, "comboItem0"))
            verify(combo.isExpanded)
            compare(combo.currentIndex, 0)
        }

        function test_listModelPickEmitsNoSelection() {
            var combo = openedCombo({ model: fruitModel, textRole: "name" })
            mouseClick(findChild(combo, "comboItem1"))
            compare(combo.currentIndex, 1)
            compare(combo.text, "Pear")
            compare(selectedSpy.count, 0)
        }

        function test_networkModel() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: networkModel, textRole: "ssid" })
            compare(combo.find("Office"), 1)
            combo.currentIndex = 2
            compare(combo.text, "Office")
        }

        function test_findOnArray_data() {
            return [
                { tag: "present", text: "b", index: 1 },
                { tag: "absent", text: "z", index: -1 }
            ]
        }
        function test_findOnArray(data) {
            var combo = createTemporaryObject(comboComponent, root, { model: ["a", "b"] })
            compare(combo.find(data.text), data.index)
            var empty = createTemporaryObject(comboComponent, root)
            compare(empty.find(data.text), -1)
        }

        function test_textFromOutside_data() {
            return [
                { tag: "in the list", text: "b", index: 1, length: 3 },
                { tag: "appended", text: "x", index: 3, length: 4 },
                { tag: "empty", text: "", index: -1, length: 3 }
            ]
        }
        function test_textFromOutside(data) {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: ["a", "b", "c"], currentIndex: 0 })
            combo.text = data.text
            compare(combo.currentIndex, data.index)
            compare(combo.model.length, data.length)
            compare(combo.text, data.text)
        }

        function test_arrayOfObjectsByTextRole() {
            var rows = [{ name: "Imperial", code: "en_US" }, { name: "Metric", code: "de_DE" }]
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: rows, textRole: "name", currentIndex: 1 })
            compare(combo.text, "Metric")
            compare(combo.model.length, 2)
            compare(combo.find("Imperial"), 0)
            combo.text = "Imperial"
            compare(combo.currentIndex, 0)
            compare(combo.model.length, 2)
        }

        function test_typedValueIsAppended_data() {
            return [
                { tag: "new value", typed: "delta", index: 3, length: 4 },
                { tag: "existing value", typed: "beta", index: 1, length: 3 },
                { tag: "empty text", typed: "", index: -1, length: 3 }
            ]
        }
        function test_typedValueIsAppended(data) {
            var combo = openedCombo({ model: ["alpha", "beta", "gamma"], editable: true,
                                      currentIndex: 0 })
            var input = findChild(combo, "captionInput")
            // The list is open: a tap now starts typing.
            mouseClick(input)
            verify(input.activeFocus)
            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i))
            keyClick(Qt.Key_Return)
            compare(combo.model.length, data.length)
            compare(combo.currentIndex, data.index)
            compare(combo.text, data.typed)
            compare(input.text, data.typed)
            verify(!combo.isExpanded)
        }

        function test_firstTapOnEditableCaptionOpens() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: ["a"], editable: true })
            var input = findChild(combo, "captionInput")
            mouseClick(input)
            verify(combo.isExpanded)
            verify(!input.activeFocus)
        }

        // Focus reaching the caption from elsewhere (a hardware keyboard's tab) opens the list
        // and leaves it open; the input gives the focus up, so a tap then starts typing.
        function test_focusOnClosedEditableCaptionOpens() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: ["a", "b"], editable: true, currentIndex: 0 })
            var collapsed = 0
            combo.collapsed.connect(function() { collapsed += 1 })
            var input = findChild(combo, "captionInput")
            input.forceActiveFocus()
            verify(combo.isExpanded)
            tryVerify(function() { return !input.activeFocus })
            verify(combo.isExpanded)
            compare(collapsed, 0)
            compare(combo.text, "a")
            mouseClick(input)
            verify(input.activeFocus)
            verify(combo.isExpanded)
        }

        // The typed caption stands level with the arrow, as the label of a closed list does.
        function test_editableCaptionLevelWithArrow() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: ["a"], editable: true, currentIndex: 0 })
            var input = findChild(combo, "captionInput")
            var caption = findChild(combo, "caption")
            var middle = input.mapToItem(caption, 0, input.cursorRectangle.y
                                         + input.cursorRectangle.height / 2).y
            fuzzyCompare(middle, caption.height / 2, 2)
            var arrow = findChild(combo, "arrow")
            fuzzyCompare(middle, arrow.y + arrow.height / 2, 2)
        }

        function test_minusOneShowsEmptyCaption() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: ["a", "b"], currentIndex: 1 })
            compare(findChild(combo, "captionLabel").text, "b")
            combo.currentIndex = -1
            compare(combo.text, "")
            compare(findChild(combo, "captionLabel").text, "")
        }

        function test_readOnly() {
            var combo = createTemporaryObject(comboComponent, root, {
                model: ["a", "b"], currentIndex: 0, readOnly: true, editable: true
            })
            verify(findChild(combo, "captionLabel").visible)
            verify(!findChild(combo, "captionInput").visible)
            verify(!findChild(combo, "arrow").visible)
            mouseClick(findChild(combo, "caption"))
            verify(!combo.isExpanded)
        }

        function test_itemModelReadThroughAccessor() {
            var previous = StandardControls.UiControlsPlugin.createModelDataAccessor
            StandardControls.UiControlsPlugin.createModelDataAccessor = function() {
                return accessorComponent.createObject(root)
            }
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: plainModel, textRole: "display" })
            combo.currentIndex = 1
            compare(combo.text, "display:south")
            StandardControls.UiControlsPlugin.createModelDataAccessor = previous
        }

        function test_itemModelWithoutAccessorGivesEmptyCaption() {
            var combo = createTemporaryObject(comboComponent, root,
                                              { model: plainModel, textRole: "display" })
            ignoreWarning("Unknown model type.")
            combo.currentIndex = 1
            compare(combo.text, "")
        }
    }
}
