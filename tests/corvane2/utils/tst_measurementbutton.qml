import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import utils 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/utils/MeasurementLinks.js" as Links

// The link button of a form row: which columns it serves and when it shows, what it hands to the
// measurement, node selection and geo position screens, and how their results reach the rows.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    // The application state as the button reads it.
    QtObject {
        id: fakeState
        property var activeProject: ({ valid: true })
        property bool project3dActive: true
    }
    // Records the screens opened; a screen's callback is kept for the test to answer.
    QtObject {
        id: fakeScreens
        property var opened: []
        property bool fails: false
        function show(key, parameters) {
            var list = opened
            list.push({ key: key, parameters: parameters })
            opened = list
            return fails ? null : { key: key }
        }
        function last() { return opened[opened.length - 1] }
    }
    QtObject {
        id: fakeVelk
        property QtObject measurement3PointsLaser: QtObject {
            property bool isAuto3pointsCenterElevator: true
        }
    }
    QtObject {
        id: fakeLastAddress
        property var calls: []
        property var latLong: ["48.1", "11.5"]
        function _note(call) {
            var list = calls
            list.push(call)
            calls = list
        }
        function saveLastAddressPosition(street, city, country) {
            _note(["saveLastAddressPosition", street, city, country])
        }
        function resetLatAndLongIfNeeded(street, city) {
            _note(["resetLatAndLongIfNeeded", street, city])
        }
        function loadLatAndLongPosition() { return latLong }
        function saveLatAndLongPosition(street, city, latitude, longitude) {
            _note(["saveLatAndLongPosition", street, city, latitude, longitude])
        }
    }
    // A section's content model: rows by bound column, the node shapes and names.
    QtObject {
        id: sectionModel
        property var rows: ({})
        property var shapes: ({})
        property var written: []
        property var upstreamNodeName: "MH-1"
        property var downstreamNodeName: ""
        property var upstreamNodeType: "NOD"
        property var downstreamNodeType: "PIT"
        property var dataAccessor: null
        function getValueByRoleValue(findRole, column, role) {
            var row = rows[column]
            if (findRole !== 268 || !row)
                return undefined
            return { 262: row.value, 267: row.ref, 268: column, 270: row.name }[role]
        }
        function seekAndSet(findRole, column, setRole, value) {
            var list = written
            list.push([column, setRole, value])
            written = list
            return true
        }
        function getSectionNodePositionShapeWKT(column) { return shapes[column] }
        function setSectionNodePositionShapeWKT(column, wkt) {
            var list = written
            list.push([column, "shape", wkt])
            written = list
        }
    }
    QtObject {
        id: fakeEditor
        property var taken: []
        function validateAndSet(value) {
            var list = taken
            list.push(value)
            taken = list
        }
    }
    // The 3D window as the links use it: it makes its scene when asked, the test hands it in.
    Component {
        id: fakeWindowComponent
        QtObject {
            property var scene3d: null
            property int made: 0
            function makeScene() { made += 1 }
        }
    }
    Component {
        id: fakeWaitingBoxComponent
        QtObject {
            property bool visible: false
            property string textTitle
        }
    }
    Component {
        id: buttonComponent
        MeasurementButton {
            screens: fakeScreens
            stateData: fakeState
            velk: fakeVelk
            lastAddress: fakeLastAddress
            listModel: sectionModel
            inputDelegate: fakeEditor
            window3dItem: null
        }
    }

    // Form rows over the real row delegate.
    ListModel { id: rowModel; dynamicRoles: true }
    Component {
        id: formComponent
        ListView {
            property bool displayOptional: true
            property bool buttons: true
            width: 1200
            height: 700
            model: rowModel
            delegate: ObjectContentListItem { listItemButtonEnabled: ListView.view.buttons }
        }
    }
    // A form that puts a button of its own into the rows' button place, as the project forms do.
    Component {
        id: ownButtonFormComponent
        ListView {
            property bool displayOptional: true
            width: 1200
            height: 700
            model: rowModel
            delegate: ObjectContentListItem {
                id: row
                ListItemButton {
                    objectName: "ownButton"
                    parent: row.listItemButton
                    visibilityCondition: model.modelData_BoundColumn === "PRJ_Projection"
                    visible: visibilityCondition
                    icon: design.icons.geoPositionLink.enabled
                }
            }
        }
    }
    Component {
        id: typeComponent
        QtObject {
            property int inputType: 3
            property bool hasList: false
            property bool mandatory: true
            property string unit
            property string caption: "Diameter"
            property string boundColumn
            function validateValue(value) { return value >= 100 && value <= 300 }
            function approxFromList(value) { return value }
        }
    }

    TestCase {
        name: "MeasurementButton"
        when: windowShown

        function init() {
            fakeScreens.opened = []
            fakeScreens.fails = false
            fakeState.activeProject = { valid: true }
            fakeState.project3dActive = true
            fakeLastAddress.calls = []
            sectionModel.rows = {}
            sectionModel.shapes = {}
            sectionModel.written = []
            fakeEditor.taken = []
            fakeVelk.measurement3PointsLaser.isAuto3pointsCenterElevator = true
            Globals.currentMeasurementViewName = undefined
            rowModel.clear()
        }

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_visibility_data() {
            var node = design.icons.geoPositionLink.enabled
            return [
                { tag: "size, pipe form", column: "OBJ_Size1", view: "", shown: true,
                  icon: design.icons.measurementLink.enabled },
                { tag: "size, without a 3D project", column: "OBJ_Size1", view: "", in3d: false,
                  shown: true, icon: design.icons.measurementLink.enabled },
                { tag: "size, upstream node form", column: "OBJ_Size1", view: "upstreamNode",
                  shown: false, icon: design.icons.measurementLink.enabled },
                { tag: "size, downstream node form", column: "OBJ_Size1", view: "downstreamNode",
                  shown: false, icon: design.icons.measurementLink.enabled },
                { tag: "from node", column: "OBJ_FromNode_REF", shown: true, icon: node },
                { tag: "to node number", column: "OBJ_ToNode_REF.OBJ_AssetNumber", shown: true,
                  icon: node },
                { tag: "to node, 2D project", column: "OBJ_ToNode_REF", in3d: false, shown: false,
                  icon: node },
                { tag: "from node, no valid project", column: "OBJ_FromNode_REF", valid: false,
                  shown: false, icon: node },
                { tag: "street", column: "OBJ_Street", shown: true, icon: node },
                { tag: "country, 2D project", column: "OBJ_Country", in3d: false, shown: false,
                  icon: node },
                { tag: "other column", column: "OBJ_Key", shown: false, icon: "" },
                { tag: "second size", column: "OBJ_Size2", shown: false, icon: "" }
            ]
        }
        function test_visibility(data) {
            fakeState.project3dActive = data.in3d !== false
            fakeState.activeProject = { valid: data.valid !== false }
            var button = createTemporaryObject(buttonComponent, root, {
                boundColumn: data.column, viewName: data.view || ""
            })
            compare(button.visibilityCondition, data.shown)
            compare(String(button.icon), String(data.icon))
            if (data.icon === "")
                compare(button.run(), false)
        }

        function addRow(column, enabled, type) {
            rowModel.append({
                modelData_ColumnCaption: column,
                modelData_InputType: type || null,
                modelData_InputValue: "",
                modelData_InputEnabled: enabled,
                modelData_ValidationResult: 0,
                modelData_BoundColumn: column,
                modelData_Mandatory: true,
                modelData_RefId: "",
                modelData_NewObjectReference: "",
                modelData_NameValue: ""
            })
        }

        // The button's place beside the input is 60 wide only while it shows, and the button
        // follows the field's enabled state.
        function test_rowPlacesTheButton() {
            addRow("OBJ_Size1", true)
            addRow("OBJ_Key", true)
            addRow("OBJ_Size1", false)
            var form = createTemporaryObject(formComponent, root)
            var served = findChild(form.itemAtIndex(0), "linkButton_OBJ_Size1")
            var other = findChild(form.itemAtIndex(1), "linkButton_OBJ_Key")
            var disabled = findChild(form.itemAtIndex(2), "linkButton_OBJ_Size1")
            verify(served.visible)
            compare(served.parent.width, 60)
            verify(served.enabled)
            compare(String(served.icon), String(design.icons.measurementLink.enabled))
            verify(!other.visible)
            compare(other.parent.width, 0)
            verify(!disabled.enabled)
            compare(String(disabled.icon), String(design.icons.measurementLink.disabled))
            // The editor ends left of the button.
            var editorItem = form.itemAtIndex(0).inputDelegate
            verify(editorItem.x + editorItem.width <= served.mapToItem(form.itemAtIndex(0), 0, 0).x)

            form.buttons = false
            verify(!served.visible)
            compare(served.parent.width, 0)
        }

        function test_formsOwnButtonGetsThePlace() {
            addRow("PRJ_Projection", true)
            addRow("PRJ_Key", true)
            var form = createTemporaryObject(ownButtonFormComponent, root)
            var own = findChild(form.itemAtIndex(0), "ownButton")
            verify(own.visible)
            compare(own.parent.width, 60)
            verify(!findChild(form.itemAtIndex(0), "linkButton_PRJ_Projection").visible)
            compare(findChild(form.itemAtIndex(1), "ownButton").parent.width, 0)
        }

        // A tap opens the bound three-point measurement; its value reaches this row's editor
        // only, and once.
        function test_diameterGoesToTheWaitingRow() {
            addRow("OBJ_Size1", true, createTemporaryObject(typeComponent, root,
                                                            { boundColumn: "OBJ_Size1" }))
            var form = createTemporaryObject(formComponent, root)
            var button = findChild(form.itemAtIndex(0), "linkButton_OBJ_Size1")
            button.screens = fakeScreens
            button.velk = fakeVelk
            var bystander = createTemporaryObject(buttonComponent, root,
                                                  { boundColumn: "OBJ_Size1", viewName: "" })
            mouseClick(button)
            compare(fakeScreens.opened.length, 1)
            compare(fakeScreens.last().key, "Measurement::Diameter3PointsLaserScreen")
            compare(fakeScreens.last().parameters.freeMeasurement, false)
            compare(fakeVelk.measurement3PointsLaser.isAuto3pointsCenterElevator, false)
            compare(Globals.currentMeasurementViewName, "")

            Globals.measurementValue = 215
            compare(rowModel.get(0).modelData_InputValue, 215)
            compare(Globals.currentMeasurementViewName, undefined)
            compare(fakeEditor.taken.length, 0)
            Globals.measurementValue = 230
            compare(rowModel.get(0).modelData_InputValue, 215)
        }

        function test_diameterForAnotherViewIsNotTaken() {
            var button = createTemporaryObject(buttonComponent, root,
                                               { boundColumn: "OBJ_Size1", viewName: "pipe" })
            button.getDiameter()
            Globals.currentMeasurementViewName = "nodeDetails"
            Globals.measurementValue = 180
            compare(fakeEditor.taken, [])
            Globals.currentMeasurementViewName = "pipe"
            Globals.measurementValue = 181
            compare(fakeEditor.taken, [181])
        }

        // Two pipes of the same size measured one after the other: the second gets it too.
        function test_equalMeasurementIsTaken() {
            Globals.measurementValue = 150
            var button = createTemporaryObject(buttonComponent, root,
                                               { boundColumn: "OBJ_Size1", viewName: "pipe" })
            button.getDiameter()
            Globals.publishMeasurement(150)
            compare(fakeEditor.taken, [150])
        }

        function test_wkt_data() {
            return [
                { tag: "empty", wkt: "", position: false, alt: undefined },
                { tag: "zeros", wkt: "POINT ZM(0 0 12 0)", position: false, alt: 12 },
                { tag: "placed", wkt: "POINT ZM(1288643.2 6129702.7 0 8)", position: true,
                  alt: undefined },
                { tag: "placed, blank before the bracket", wkt: "POINT ZM (5 6 7.5 0)",
                  position: true, alt: 7.5 },
                { tag: "only M", wkt: "POINT ZM(0 0 0 3)", position: true, alt: undefined },
                { tag: "garbage", wkt: "POINT ZM(a b c d)", position: false, alt: undefined }
            ]
        }
        function test_wkt(data) {
            compare(Links.wktHasPosition(data.wkt), data.position)
            compare(Links.wktAltitude(data.wkt), data.alt)
        }

        // A node column's own end is the one chosen; the other end's shape and name come with
        // the second record.
        function test_nodeSelectionOpensWithBothEnds_data() {
            return [
                { tag: "from-node number", column: "OBJ_FromNode_REF.OBJ_AssetNumber",
                  target: "OBJ_FromNode_REF", firstName: "MH-1", secondName: "MH-2",
                  firstWkt: "POINT ZM(0 0 0 0)", secondWkt: "POINT ZM(10 20 3 0)" },
                { tag: "to-node", column: "OBJ_ToNode_REF", target: "OBJ_ToNode_REF",
                  firstName: "?", secondName: "MH-1",
                  firstWkt: "POINT ZM(10 20 3 0)", secondWkt: "POINT ZM(0 0 0 0)" }
            ]
        }
        function test_nodeSelectionOpensWithBothEnds(data) {
            sectionModel.shapes = { OBJ_FromNode_REF: "POINT ZM(0 0 0 0)",
                                    OBJ_ToNode_REF: "POINT ZM(10 20 3 0)" }
            sectionModel.rows = {
                "OBJ_FromNode_REF.OBJ_AssetNumber": { value: "1", ref: "n-from", name: "MH-1" },
                "OBJ_ToNode_REF.OBJ_AssetNumber": { value: "2", ref: "n-to", name: "MH-2" }
            }
            var button = createTemporaryObject(buttonComponent, root, {
                boundColumn: data.column, currentValue: "x",
                referenceId: data.target === "OBJ_FromNode_REF" ? "n-from" : "n-to"
            })
            verify(button.run())
            compare(fakeScreens.opened.length, 1)
            var parameters = fakeScreens.last().parameters
            compare(fakeScreens.last().key, "View3d::NodeSelectionScreen")
            compare(parameters.boundColumn, data.column)
            compare(parameters.resultDataset, false)
            compare(parameters.activePipeId, "")
            var first = parameters.firstNodeProperties
            var second = parameters.secondNodeProperties
            compare(first.id, data.target === "OBJ_FromNode_REF" ? "n-from" : "n-to")
            compare(first.name, data.firstName)
            compare(first.wkt, data.firstWkt)
            compare(second.wkt, data.secondWkt)
            compare(second.id, data.target === "OBJ_FromNode_REF" ? "n-to" : "n-from")
            compare(second.name, data.secondName)
            verify(first.anyNodePlaced)
            verify(second.anyNodePlaced)
            compare(first.hasPosition(), Links.wktHasPosition(data.firstWkt))
            compare(second.alt(), Links.wktAltitude(data.secondWkt))
            compare(first.nodeType, data.target === "OBJ_FromNode_REF" ? "NOD" : "PIT")
        }

        function test_nodeSelectionResultReachesTheRows_data() {
            return [
                { tag: "existing node", result: { nodeRef: "n-9", nodeWkt: "POINT ZM(1 2 3 0)",
                                                   isNew: false },
                  written: [["OBJ_ToNode_REF", 262, "n-9"],
                            ["OBJ_ToNode_REF", "shape", "POINT ZM(1 2 3 0)"]] },
                { tag: "new node", result: { nodeRef: "", nodeWkt: "POINT ZM(4 5 0 0)",
                                              isNew: true },
                  written: [["OBJ_ToNode_REF", "shape", "POINT ZM(4 5 0 0)"]] },
                { tag: "cancelled", result: undefined, written: [] }
            ]
        }
        function test_nodeSelectionResultReachesTheRows(data) {
            var button = createTemporaryObject(buttonComponent, root,
                                               { boundColumn: "OBJ_ToNode_REF", currentValue: "x" })
            button.run()
            fakeScreens.last().parameters.screenCallback(data.result)
            compare(sectionModel.written, data.written)
            compare(button.nodeSelectionResult, data.result)
        }

        // A pipe end without a node asks for its name first; the node selection follows the
        // autocompletion's answer.
        function test_emptyNodeRowAsksForTheNameFirst() {
            var continuation = null
            var button = createTemporaryObject(buttonComponent, root, {
                boundColumn: "OBJ_FromNode_REF", currentValue: "",
                showAutocompleteFun: function(next) { continuation = next }
            })
            button.run()
            compare(fakeScreens.opened.length, 0)
            verify(continuation !== null)
            continuation()
            compare(fakeScreens.opened.length, 1)
            compare(fakeScreens.last().key, "View3d::NodeSelectionScreen")
        }

        // Without a scene the node and address links have the window make it, show the waiting
        // box, and open their screen once the scene is complete; a second tap meanwhile opens
        // nothing more.
        function test_linksMakeTheSceneFirst_data() {
            return [
                { tag: "address", column: "OBJ_Street", key: "View3d::GeoPosTool" },
                { tag: "node", column: "OBJ_ToNode_REF", key: "View3d::NodeSelectionScreen" }
            ]
        }
        function test_linksMakeTheSceneFirst(data) {
            var window = createTemporaryObject(fakeWindowComponent, root)
            var waiting = createTemporaryObject(fakeWaitingBoxComponent, root)
            var button = createTemporaryObject(buttonComponent, root, {
                boundColumn: data.column, currentValue: "x", window3dItem: window,
                waitingBox: waiting
            })
            verify(button.run())
            compare(window.made, 1)
            verify(waiting.visible)
            verify(button.run())
            compare(window.made, 1)
            window.scene3d = { completionSent: false }
            wait(150)
            compare(fakeScreens.opened.length, 0)
            window.scene3d = { completionSent: true }
            tryCompare(fakeScreens.opened, "length", 1)
            compare(fakeScreens.last().key, data.key)
            verify(!waiting.visible)
            // With the scene there the screen opens at once.
            verify(button.run())
            compare(fakeScreens.opened.length, 2)
            compare(window.made, 1)
        }

        // A scene that does not come in time, or a window that cannot make one, is told to the
        // operator and opens nothing; the measurement needs no scene.
        function test_sceneNotStartedIsTold() {
            var shown = []
            MessageBox.init({ _show: function(key, properties) { shown.push(properties.uiMessage) } },
                            UiMessenger)
            var window = createTemporaryObject(fakeWindowComponent, root)
            var waiting = createTemporaryObject(fakeWaitingBoxComponent, root)
            var late = createTemporaryObject(buttonComponent, root, {
                boundColumn: "OBJ_ToNode_REF", currentValue: "x", window3dItem: window,
                waitingBox: waiting, sceneTimeoutMs: 200
            })
            verify(late.run())
            tryCompare(shown, "length", 1)
            compare(shown[0].title, "3D view")
            verify(!waiting.visible)
            // A row that goes while it waits takes the waiting box with it.
            var gone = createTemporaryObject(buttonComponent, root, {
                boundColumn: "OBJ_Street", window3dItem: window, waitingBox: waiting
            })
            verify(gone.run())
            verify(waiting.visible)
            gone.destroy()
            tryCompare(waiting, "visible", false)
            var noMaker = createTemporaryObject(buttonComponent, root, {
                boundColumn: "OBJ_Street", window3dItem: { scene3d: null }
            })
            compare(noMaker.run(), false)
            compare(shown.length, 2)
            compare(fakeScreens.opened.length, 0)
            var size = createTemporaryObject(buttonComponent, root, {
                boundColumn: "OBJ_Size1", window3dItem: { scene3d: null }
            })
            verify(size.run())
            compare(fakeScreens.last().key, "Measurement::Diameter3PointsLaserScreen")
        }

        function test_addressGoesOutAndComesBack_data() {
            return [
                { tag: "all parts", street: "Lindenweg 4", city: "Musterstadt", country: "DE",
                  initial: "Lindenweg 4,Musterstadt,DE" },
                { tag: "no street", street: "", city: "Musterstadt", country: "DE",
                  initial: "Musterstadt,DE" },
                { tag: "nothing", street: "", city: "", country: "", initial: "" }
            ]
        }
        function test_addressGoesOutAndComesBack(data) {
            sectionModel.rows = { OBJ_Street: { value: data.street },
                                  OBJ_City: { value: data.city },
                                  OBJ_Country: { value: data.country } }
            var button = createTemporaryObject(buttonComponent, root, { boundColumn: "OBJ_City" })
            verify(button.run())
            var opened = fakeScreens.last()
            compare(opened.key, "View3d::GeoPosTool")
            compare(opened.parameters.initialAddress, data.initial)
            compare(opened.parameters.latLongPosition, ["48.1", "11.5"])
            compare(opened.parameters.caption, "Geo Position Tool")
            compare(fakeLastAddress.calls, [
                        ["saveLastAddressPosition", data.street, data.city, data.country],
                        ["resetLatAndLongIfNeeded", data.street, data.city]])

            fakeLastAddress.calls = []
            opened.parameters.screenCallback({ OBJ_Street: "Hauptstr.<br/>12", OBJ_City: "Ulm",
                                               OBJ_Country: "Deutschland", latitude: 48.4,
                                               longitude: 9.99 })
            compare(sectionModel.written, [["OBJ_Street", 262, "Hauptstr., 12"],
                                           ["OBJ_City", 262, "Ulm"],
                                           ["OBJ_Country", 262, "Deutschland"]])
            compare(fakeLastAddress.calls, [
                        ["saveLastAddressPosition", "Hauptstr., 12", "Ulm", "Deutschland"],
                        ["saveLatAndLongPosition", "Hauptstr., 12", "Ulm", "48.4", "9.99"]])
        }

        function test_cancelledAddressChangesNothing() {
            var button = createTemporaryObject(buttonComponent, root, { boundColumn: "OBJ_Street" })
            button.run()
            fakeLastAddress.calls = []
            fakeScreens.last().parameters.screenCallback(false)
            compare(sectionModel.written, [])
            compare(fakeLastAddress.calls, [])
        }

        // A screen that cannot open tells the operator, and no measurement is left waiting.
        function test_screenThatDoesNotOpenIsTold() {
            var shown = []
            var messages = { _show: function(key, properties) { shown.push(properties.uiMessage) } }
            MessageBox.init(messages, UiMessenger)
            fakeScreens.fails = true
            var button = createTemporaryObject(buttonComponent, root,
                                               { boundColumn: "OBJ_Size1", viewName: "pipe" })
            compare(button.run(), false)
            compare(shown.length, 1)
            compare(shown[0].title, "Screen not opened")
            compare(Globals.currentMeasurementViewName, undefined)
            Globals.measurementValue = 199
            compare(fakeEditor.taken, [])
        }
    }
}
