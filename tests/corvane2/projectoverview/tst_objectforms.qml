import QtQuick 2.15
import QtTest 1.15
import projectoverview 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/projectoverview/EditorListLogic.js" as Lists
import "../../../src/corvane2/qml/commandobjects/RelatedObjectHelpers.js" as Helpers
import "../../../src/corvane2/qml/screens/projectoverviewbase/ObjectScreenLogic.js" as Screens

// The lists of a node's parts and connections, the verdicts and operations of the create and
// save commands, and the tabs and carried-over values of the object screens.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }

    function item(isNew, marked, modified) {
        return { isNew: isNew, markedForDeletion: marked,
                 contentModel: { dataModified: modified === true } }
    }

    TestCase {
        name: "EditorLists"

        function test_unsaved_data() {
            return [
                { tag: "nothing", items: [], unsaved: false },
                { tag: "stored, untouched", items: [item(false, false)], unsaved: false },
                { tag: "new", items: [item(true, false)], unsaved: true },
                { tag: "stored, marked", items: [item(false, true)], unsaved: true },
                { tag: "stored, modified", items: [item(false, false, true)], unsaved: true }
            ]
        }
        function test_unsaved(data) {
            compare(Lists.hasUnsavedChanges(data.items), data.unsaved)
        }

        function test_selection_data() {
            return [
                { tag: "nothing shown", selection: 2, count: 0, expected: -1 },
                { tag: "in range", selection: 1, count: 3, expected: 1 },
                { tag: "past the end", selection: 3, count: 3, expected: 2 },
                { tag: "none chosen", selection: -1, count: 2, expected: 1 }
            ]
        }
        function test_selection(data) {
            compare(Lists.clampSelection(data.selection, data.count), data.expected)
        }

        function test_moves_data() {
            return [
                { tag: "first up", from: 0, offset: -1, expected: null },
                { tag: "last down", from: 2, offset: 1, expected: null },
                { tag: "first down", from: 0, offset: 1, expected: ["b", "a", "c"] },
                { tag: "last up", from: 2, offset: -1, expected: ["a", "c", "b"] }
            ]
        }
        function test_moves(data) {
            compare(Lists.moved(["a", "b", "c"], data.from, data.offset), data.expected)
        }

        function test_visible_and_marked() {
            var a = item(false, false), b = item(false, true), c = item(true, false)
            compare(Lists.visibleItems([a, b, c]), [a, c])
            compare(Lists.markedItems([a, b, c]), [b])
        }
    }

    TestCase {
        name: "CommandHelpers"

        function test_verdict_data() {
            return [
                { tag: "all valid", results: [0, 0], accept: false, kind: "ok", index: -1 },
                { tag: "empty only", results: [0, 4], accept: false, kind: "empty", index: 1 },
                { tag: "node duplicate", results: [6, 4], accept: false, kind: "duplicate", index: 0 },
                { tag: "accepted duplicate, empty", results: [6, 4], accept: true, kind: "empty",
                  index: 1 },
                { tag: "other failure wins", results: [4, 2, 1], accept: false, kind: "failed",
                  index: 0 }
            ]
        }
        function test_verdict(data) {
            var verdict = Helpers.verdict(data.results, data.accept)
            compare(verdict.kind, data.kind)
            compare(verdict.index, data.index)
        }

        function test_save_operations() {
            var stored = { valid: true, name: "p1" }
            var storedMarked = { isNew: false, markedForDeletion: true, nodePartObject: stored,
                                 contentModel: { dataModified: false } }
            var storedModified = { isNew: false, markedForDeletion: false,
                                   nodePartObject: { valid: true, name: "p2" },
                                   contentModel: { dataModified: true } }
            var storedPlain = { isNew: false, markedForDeletion: false,
                                nodePartObject: { valid: true, name: "p3" },
                                contentModel: { dataModified: false } }
            var added = item(true, false)
            var addedAndDropped = item(true, true)
            var storedConnection = { valid: true, name: "c1" }
            var connectionModified = { isNew: false, markedForDeletion: false,
                                       persistedObject: storedConnection,
                                       contentModel: { dataModified: true } }
            var parent = { valid: true, name: "n1" }
            // The tab lists marked parts behind the shown ones; their deletes still go first.
            var operations = Helpers.buildSaveOperations(
                        [storedModified, storedPlain, added, storedMarked, addedAndDropped],
                        [item(true, false), connectionModified], 26, 27, parent)
            compare(operations.map(function(o) { return o.kind }),
                    ["delete", "update", "create", "create", "update"])
            compare(operations[0].object, stored)
            compare(operations[1].object.name, "p2")
            compare(operations[2].objectType, 26)
            compare(operations[2].parent, parent)
            compare(operations[3].objectType, 27)
            compare(operations[4].object, storedConnection)
        }

        function test_create_operations() {
            var operations = Helpers.buildCreateOperations(
                        [item(true, false), item(true, true), item(false, false)],
                        [item(true, false)], 26, 27)
            compare(operations.map(function(o) { return o.objectType }), [26, 27])
            compare(operations[0].kind, "create")
        }
    }

    TestCase {
        name: "ObjectScreens"

        function test_tabs_data() {
            var T = Screens.Type
            return [
                { tag: "node with inspection", type: T.Node, second: true, nodes: false,
                  kinds: ["primary", "secondary", "parts", "connections"] },
                { tag: "node alone", type: T.Node, second: false, nodes: true,
                  kinds: ["primary", "parts", "connections"] },
                { tag: "section, node details on", type: T.Section, second: true, nodes: true,
                  kinds: ["primary", "secondary", "upstream", "downstream"] },
                { tag: "section, node details off", type: T.Section, second: true, nodes: false,
                  kinds: ["primary", "secondary"] },
                { tag: "lateral alone, node details on", type: T.Lateral, second: false,
                  nodes: true, kinds: ["primary", "upstream", "downstream"] },
                { tag: "inspection", type: T.PipeInspection, second: false, nodes: true,
                  kinds: ["primary"] }
            ]
        }
        function test_tabs(data) {
            compare(Screens.tabKinds(data.type, data.second, data.nodes), data.kinds)
        }

        function test_carried_values() {
            var values = Screens.mergeCarried({ A: "default", B: "default", C: "default",
                                                D: "default", E: "default", F: "default" },
                                              { A: "", B: 0, C: false, D: null, E: "kept", F: 3 })
            compare(values, { A: "default", B: "default", C: "default", D: "default", E: "kept",
                              F: 3 })
        }

        function test_type_words() {
            compare(Screens.typeWord(Screens.Type.PipeInspection), "PipeInspection")
            compare(Screens.typeWord(99), "Error_unknown_object_type")
            compare(Screens.creationCaption(99), null)
            compare(Screens.editCaption(Screens.Type.Node)[1], "Edit Manhole")
        }
    }

    Component { id: partsTabComponent; NodePartsTab { width: 900; height: 600 } }
    Component { id: connectionsTabComponent; ConnectionsTab { width: 900; height: 600 } }

    TestCase {
        name: "NodePartsTab"
        when: windowShown

        function test_add_delete_move() {
            var tab = createTemporaryObject(partsTabComponent, root)
            verify(tab)
            tab.toggleReorderMode()
            verify(!tab.reorderMode)
            tab.addPart("COVER")
            tab.addPart("SHAFT")
            compare(tab.visiblePartEditors.length, 2)
            compare(tab.selectedPartIndex, 1)
            compare(tab.selectedEditor.partType, "SHAFT")
            verify(tab.hasUnsavedChanges)
            // Moves outside the list are refused.
            verify(!tab.moveVisiblePart(0, -1))
            verify(!tab.moveVisiblePart(1, 1))
            verify(tab.moveVisiblePart(1, -1))
            compare(tab.visiblePartEditors[0].partType, "SHAFT")
            compare(tab.selectedPartIndex, 0)
            tab.toggleReorderMode()
            verify(tab.reorderMode)
            // A new part deleted again is gone; with none left nothing is unsaved.
            tab.deleteSelectedPart()
            compare(tab.nodePartEditors.length, 1)
            verify(!tab.reorderMode)
            tab.deleteSelectedPart()
            compare(tab.nodePartEditors.length, 0)
            compare(tab.selectedPartIndex, -1)
            verify(!tab.hasUnsavedChanges)
            tab.deleteSelectedPart()
            compare(tab.nodePartEditors.length, 0)
        }

        // The editors, made without a parent, go when the tab goes: a gone one reads nothing.
        function test_editors_go_with_the_tab() {
            var tab = createTemporaryObject(partsTabComponent, root)
            tab.addPart("COVER")
            var editor = tab.nodePartEditors[0]
            compare(editor.isNew, true)
            tab.destroy()
            tryVerify(function() { return editor.isNew === undefined }, 5000)
        }

        function test_type_selector() {
            var tab = createTemporaryObject(partsTabComponent, root)
            tab.toggleTypeSelector()
            verify(tab.showTypeSelector)
            tab.closeTypeSelector()
            verify(!tab.showTypeSelector)
        }
    }

    TestCase {
        name: "ConnectionsTab"
        when: windowShown

        function test_add_delete_move() {
            var tab = createTemporaryObject(connectionsTabComponent, root)
            verify(tab)
            tab.addConnection()
            tab.addConnection()
            tab.addConnection()
            compare(tab.visibleConnectionItems.map(function(c) { return c.sortOrder }), [1, 2, 3])
            compare(tab.selectedConnectionIndex, 2)
            verify(tab.hasUnsavedChanges)
            var first = tab.visibleConnectionItems[0]
            verify(!tab.moveConnection(0, -1))
            verify(!tab.moveConnection(2, 1))
            verify(tab.moveConnection(0, 1))
            compare(tab.visibleConnectionItems[1], first)
            compare(first.sortOrder, 2)
            compare(tab.selectedConnectionIndex, 1)
            // Without a template the caption falls back to the connection text.
            compare(first.listCaption, "Connection")
            tab.deleteSelectedConnection()
            compare(tab.connectionItems.length, 2)
            compare(tab.visibleConnectionItems.map(function(c) { return c.sortOrder }), [1, 2])
            tab.deleteSelectedConnection()
            tab.deleteSelectedConnection()
            compare(tab.connectionItems.length, 0)
            verify(!tab.hasUnsavedChanges)
        }

        // Defaults that come after the entry was numbered do not take its place in the list.
        function test_late_defaults_keep_the_sort_order() {
            var tab = createTemporaryObject(connectionsTabComponent, root)
            tab.addConnection()
            tab.addConnection()
            var second = tab.visibleConnectionItems[1]
            compare(second.sortOrder, 2)
            second._defaults.defaultValuesChanged()
            // Writing the number it holds changes nothing.
            verify(!second.contentModel.setColumn("NOE_SortOrder", 2))
            verify(second.contentModel.setColumn("NOE_SortOrder", 3))
        }
    }
}
