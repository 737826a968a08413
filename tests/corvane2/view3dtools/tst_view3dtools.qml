import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import com.tavrin.view3d 1.0
import Tavrin.Geo 1.0
import Tavrin.Shared 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import velk.commands 1.0
import velk.design 1.0
import velk.screens 1.0
import "../../../src/corvane2/qml/view3d"
import "../../../src/corvane2/qml/view3d/tools"
import "../../../src/corvane2/qml/view3d/plans"
import "../../../src/corvane2/qml/view3d/tools/TriangulationMath.js" as TriangulationMath
import "../../../src/corvane2/qml/view3d/plans/PlanCopies.js" as PlanCopies
import "../../../src/corvane2/qml/screens/inputscreensbase"

// The structure tools, the point picker, the plan screens and the node tools on the real scene
// root with nodes and pipes of the test's own; the 3D window and the screen stack are stand-ins.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    FormatHelper { id: formatHelper }
    FileSystemHelper { id: files }
    Item {
        id: waitingBox_Main
        property string textTitle: ""
        property bool cancelButtonEnabled: false
        property bool rotationAnimationEnabled: true
        property int progressValue: 0
        signal boxClosed()
        visible: false
    }

    // The screen stack: what was shown and how often the top closed; a closed screen runs its
    // leave and deinit as the screen manager does.
    QtObject {
        id: screenManager
        property var shown: []
        property var boxes: []
        property int closes: 0
        property var top: null
        // No page stack: the global navigation commands stay disabled.
        property var _stackView: null
        function show(key, properties) {
            shown = shown.concat([{ key: key, properties: properties }])
            return { _key: key }
        }
        function _show(key, properties) {
            boxes = boxes.concat([properties])
            return null
        }
        function topScreenKey() { return shown.length > 0 ? shown[shown.length - 1].key : "" }
        function close() {
            closes += 1
            if (top) {
                var screen = top
                top = null
                screen.leave()
                screen.deinit()
                if (screen.screenCallback)
                    screen.screenCallback(screen.result)
            }
        }
        // A screen closing itself lies on top here: no box is ever stacked over it.
        function closeScreen(screen) { close() }
        function reset() {
            shown = []
            boxes = []
            closes = 0
            top = null
        }
    }
    Component { id: messageComponent; UiMessage { } }
    QtObject {
        id: messenger
        function setStandardMessage(title, body, type, buttons, timeout, code) {
            return messageComponent.createObject(root, { title: title, body: body, errorCode: code })
        }
    }

    // The 3D window: the real scene root and camera, as large as the frame it is shown in.
    Item {
        id: window3d
        width: parent ? parent.width : 1000
        height: parent ? parent.height : 600
        Binding { target: scene3dFixture.sceneRoot; property: "sceneWidth"; value: window3d.width }
        Binding { target: scene3dFixture.sceneRoot; property: "sceneHeight"; value: window3d.height }
        // As the scene's automatic aspect ratio does.
        Binding {
            target: scene3dFixture.camera
            property: "aspectRatio"
            value: window3d.width / Math.max(1, window3d.height)
        }
        property var scene3d: ({ sceneRoot: scene3dFixture.sceneRoot,
                                 camera: scene3dFixture.camera })
        property bool splitViewMode: false
        property bool disableModeTypeSwitch: false
        property bool rotationTranslationButtonEnabled: true
        property real cameraNorthRotation: 0
        readonly property var mode3dTypes: ({ none: 0, translate: 1, rotate: 2, tilt: 3, zoom: 4 })
        property var modes: []
        function switchMode(mode) { modes = modes.concat([mode]) }
        Rectangle { anchors.fill: parent; color: "#c2c2c2" }
        property var screenPointer: null
        // The map under the network, when a test gives one.
        property var map: null
        property bool photoAreaDashedRectangleVisible: false
        // The layers the bottom row's command set switches.
        property bool mapVisible: false
        property bool gridVisible: true
        property bool gridDisabled: false
        property bool obsVisible: true
        property bool labelsVisible: true
        property bool manholeFullInfoVisible: false
        property alias twoSectionInterface: picker
        function toggleTwoSectionInterface(mode) {
            picker.enabled = !picker.enabled
            picker.oprationMode = mode
        }
        TwoSectionInterface { id: picker }
    }

    // The USB drive: a folder of the test as the mounted drive, its lock recorded.
    QtObject {
        id: drives
        property string drivePath: ""
        function getUSBMountPathRoot() { return [drivePath, true] }
    }
    QtObject {
        id: driveLock
        property var calls: []
        function lock(path) {
            calls = calls.concat(["lock " + path])
            return true
        }
        function unlock() {
            calls = calls.concat(["unlock"])
            return true
        }
    }

    Component { id: coordinatesComponent; NodeCoordinatesScreen { } }
    Component { id: rotationComponent; StartPipeRotationScreen { } }
    Component { id: triangulationComponent; NodeTriangulationScreen { } }
    Component { id: selectionComponent; NodeSelectionScreen { } }
    Component { id: planSettingsComponent; PlanSettingsScreen { } }
    Component { id: floorPlanSettingsComponent; GenericPlanSettingsScreen { } }
    Component {
        id: usbLoaderComponent
        PlanUsbLoader { usbDevices: drives; driveAccess: driveLock }
    }
    Component { id: controllerComponent; BackgroundController { } }
    Component { id: floorSetComponent; FloorSet { } }
    Component { id: commands3dComponent; Essential3DCommands { window: window3d } }
    // A 3D window whose scene records the view switches asked of it.
    Component {
        id: viewWindowComponent
        QtObject {
            id: viewWindow
            property bool splitViewMode: false
            property bool mapVisible: false
            property bool gridVisible: true
            property bool gridDisabled: false
            property bool obsVisible: true
            property bool labelsVisible: true
            property bool manholeFullInfoVisible: false
            property var switches: []
            property QtObject scene3d: QtObject {
                property QtObject camera: QtObject {
                    property int viewType: CameraController.View3d
                }
                property QtObject cameraFollow: QtObject {
                    property int viewMode: CameraController.View3d
                }
                function _to(name, type) {
                    viewWindow.switches = viewWindow.switches.concat([name])
                    camera.viewType = type
                }
                function switchTo2dTop() { _to("top", CameraController.View2dTop) }
                function switchTo2dFront() { _to("front", CameraController.View2dFront) }
                function switchTo3d() { _to("3d", CameraController.View3d) }
            }
        }
    }
    Component { id: planLoadComponent; PlanLoader { } }
    Component {
        id: toolsPanelComponent
        Item {
            property alias panel: toolsPanel
            property alias commands: toolCommands
            width: 400
            height: 500
            StructureToolCommands { id: toolCommands }
            OperationToolsSlidingPanel {
                id: toolsPanel
                y: 500
                xyPositioningButton.commandObject: toolCommands.nodeCoordinates
                elevationButton.commandObject: toolCommands.nodeElevation
                triangulationButton.commandObject: toolCommands.triangulation
                pipeRotationButton.commandObject: toolCommands.pipeDirection
                pipeInclinationButton.commandObject: toolCommands.pipeInclination
            }
        }
    }
    Component {
        id: floorsComponent
        FloorsInputScreen { usbLoader.usbDevices: drives; usbLoader.driveAccess: driveLock }
    }

    TestCase {
        id: testCase
        name: "View3dTools"
        when: windowShown

        function initTestCase() {
            MessageBox.init(screenManager, messenger)
        }
        function init() {
            screenManager.reset()
            scene3dFixture.reset()
            window3d.parent = root
            window3d.modes = []
            window3d.disableModeTypeSwitch = false
            window3d.rotationTranslationButtonEnabled = true
            picker.enabled = false
            driveLock.calls = []
            drives.drivePath = scene3dFixture.makeDrive()
            waitingBox_Main.visible = false
        }
        function cleanup() {
            if (screenManager.top)
                screenManager.close()
            scene3dFixture.closeProject()
        }

        // The newest screen asked for, answered as it would answer.
        function answerShown(key, value) {
            var last = screenManager.shown[screenManager.shown.length - 1]
            compare(last.key, key)
            last.properties.screenCallback(value)
        }
        function lastBox() {
            return screenManager.boxes[screenManager.boxes.length - 1].uiMessage
        }
        // An image plan loaded through the scene root's loader.
        function loadedPlan(loader, path, floor) {
            var plans = []
            var take = function(plan) { plans.push(plan) }
            loader.planLoaded.connect(take)
            if (floor === undefined)
                loader.loadPlan(path)
            else
                loader.loadPlan(path, floor)
            tryVerify(function() { return plans.length > 0 }, 30000, "plan loaded")
            loader.planLoaded.disconnect(take)
            return plans[0]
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
        function save(item, name) {
            waitForRendering(item)
            var saved = false
            item.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/" + name + ".png")
            })
            tryVerify(function() { return saved }, 5000)
        }
        // A pop-up of the bottom row tapped and its panel fully open.
        function openRowPanel(screen, button) {
            var popup = findChild(screen, button)
            verify(popup && popup.visible && popup.enabled, button)
            mouseClick(popup)
            var panel = popup.commandObject.panel
            tryVerify(function() { return panel.height === panel.fullHeight }, 2000, button)
            return panel
        }
        function open(component, properties) {
            var screen = createTemporaryObject(component, root, properties)
            verify(screen)
            screen.visible = true
            screen.init()
            screen.enter()
            screenManager.top = screen
            return screen
        }
        function ground(x, y) {
            return Utils3D.pointScreenToWorldGround(x, y, scene3dFixture.camera,
                                                    scene3dFixture.sceneRoot.sceneWidth,
                                                    scene3dFixture.sceneRoot.sceneHeight,
                                                    Qt.vector3d(0, 1, 0))
        }
        function fuzzyVector(actual, expected, tolerance, what) {
            verify(actual.minus(expected).length() < tolerance,
                   (what || "") + " " + actual + " != " + expected)
        }

        // XY positioning moves the node on the ground at its height; OK waits for a move; Cancel
        // puts it back, flags included.
        function test_xyPositioningOfANode() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            var node = scene3dFixture.node("n1", "N1", Qt.vector3d(2, 1.5, -3), "NOD", 8)
            var screen = open(coordinatesComponent, { structureRenderable: node,
                                                      initialState: "nodeCoordinates" })
            compare(screen.caption, "XY Positioning")
            compare(screen.bottomPanel.headerText, "Node name: N1")
            verify(!screen.okCommand.executionEnabled)
            verify(!window3d.disableModeTypeSwitch)
            compare(window3d.parent, screen.viewFrame)
            verify(!scene3dFixture.sceneRoot.selectionsEnabled)

            screen.tapAction(700, 200, node)
            var target = ground(700, 200)
            fuzzyVector(node.position, Qt.vector3d(target.x, 1.5, target.z), 1e-4, "moved")
            verify(Math.abs(target.x - 2) > 1 || Math.abs(target.z + 3) > 1)
            compare(node.transformFlags, TransformFlags.Manual)
            verify(screen.okCommand.executionEnabled)
            // The position as latitude and longitude, 9 decimals cut to 10 characters.
            var geo = GeoProjector.geoCoordsDegFromPointOnGround(node.position.x, node.position.y,
                                                                 node.position.z)
            var cut = function(value) { return String(Number(value.toFixed(9).substring(0, 10))) }
            compare(screen.bottomPanel.bodyText, "Latitude:  " + cut(geo.y) + "°\nLongitude: "
                    + cut(geo.x) + "°")
            verify(geo.y > 51 && geo.y < 52 && geo.x > 8.9 && geo.x < 9.1, geo)
            save(screen, "xy-positioning")

            screen.cancel()
            compare(node.position, Qt.vector3d(2, 1.5, -3))
            compare(node.transformFlags, 8)
            compare(scene3dFixture.camera.position, Qt.vector3d(0, 100, 0))
            compare(window3d.parent, root)
            verify(scene3dFixture.sceneRoot.selectionsEnabled)
        }

        function test_okKeepsTheMove() {
            var node = scene3dFixture.node("n2", "N2", Qt.vector3d(0, 0, 0), "NOD", 8)
            var results = []
            var screen = open(coordinatesComponent, {
                structureRenderable: node,
                screenCallback: function(result) { results.push(result) }
            })
            // The grabber sits on the node; a real drag moves the node where it is dropped.
            var grabber = findChild(screen, "dragGrabber")
            verify(grabber.visible)
            waitForRendering(screen)
            var start = grabber.mapToItem(screen.viewFrame, grabber.width / 2, grabber.height / 2)
            var node0 = screen.access.toScreen(node.position)
            fuzzyCompare(start.x, node0.x, 0.5)
            fuzzyCompare(start.y, node0.y, 0.5)
            mouseDrag(grabber, grabber.width / 2, grabber.height / 2, -120, 90)
            var dropped = grabber.mapToItem(screen.viewFrame, grabber.width / 2, grabber.height / 2)
            var target = ground(dropped.x, dropped.y)
            verify(target.minus(Qt.vector3d(0, 0, 0)).length() > 1, "dragged to " + target)
            fuzzyVector(node.position, Qt.vector3d(target.x, 0, target.z), 1e-3)
            screen.ok()
            compare(results.length, 1)
            compare(results[0].restoreTransform, false)
            fuzzyVector(node.position, Qt.vector3d(target.x, 0, target.z), 1e-4)
            compare(node.transformFlags, TransformFlags.Manual)
        }

        // A pipe moves as a whole and takes a connection node at its end with it.
        function test_pipeTakesItsConnectionNode() {
            var start = scene3dFixture.node("a", "A", Qt.vector3d(0, 0, 0), "NOD", 8)
            var end = scene3dFixture.node("b", "B", Qt.vector3d(0, 0, 10), "CON", 8)
            var pipe = scene3dFixture.pipe("s", "S", "a", "b", Qt.vector3d(0, 0, 0),
                                           Qt.vector3d(0, 0, 10))
            var screen = open(coordinatesComponent, { structureRenderable: pipe })
            compare(screen.caption, "Pipe Coordinates tool")
            compare(screen.bottomPanel.headerText, "Pipe name: S")
            screen.tapAction(600, 350, pipe)
            var target = ground(600, 350)
            fuzzyVector(pipe.position, Qt.vector3d(target.x, pipe.position.y, target.z), 1e-4)
            fuzzyVector(end.position, Qt.vector3d(target.x, end.position.y, target.z), 1e-4,
                        "connection")
            compare(start.position, Qt.vector3d(0, 0, 0))
            compare(end.transformFlags, TransformFlags.Manual)
            screen.cancel()
            // Cancel puts the connection node back with the pipe, flags included.
            compare(pipe.position, Qt.vector3d(0, 0, 0))
            fuzzyVector(end.position, Qt.vector3d(0, 0, 10), 1e-5, "connection back")
            compare(end.transformFlags, 8)
        }

        // Elevation: a tap changes only the height, the steps add metres.
        function test_elevationChangesOnlyTheHeight() {
            var node = scene3dFixture.node("n3", "N3", Qt.vector3d(4, 2, 6), "NOD", 8)
            var screen = open(coordinatesComponent, { structureRenderable: node,
                                                      initialState: "objectElevation" })
            compare(screen.caption, "Node Elevation tool")
            verify(!window3d.rotationTranslationButtonEnabled)
            compare(window3d.modes[window3d.modes.length - 1], window3d.mode3dTypes.none)
            compare(screen.bottomPanel.bodyText, "Cover to sea level:  2 m")
            // The camera looks along (200, 0, 200) at the node.
            var camera = scene3dFixture.camera
            fuzzyVector(camera.viewCenter, node.position, 1e-4, "view centre")
            fuzzyVector(camera.viewCenter.minus(camera.position), Qt.vector3d(200, 0, 200), 1e-3,
                        "view vector")

            screen.tapAction(500, 120, node)
            compare(node.position.x, 4)
            compare(node.position.z, 6)
            verify(node.position.y > 2.5, "tap above raised the node: " + node.position.y)
            var raised = node.position.y
            // The step buttons on the right edge of the view, in metres.
            var frame = screen.viewFrame
            var layout = [["stepPlusButton", "+1m", 64], ["stepSmallPlusButton", "+0.1m", 128],
                          ["stepSmallMinusButton", "-0.1m", frame.height - 128 - 64],
                          ["stepMinusButton", "-1m", frame.height - 64 - 64]]
            for (var i = 0; i < layout.length; ++i) {
                var button = findChild(screen, layout[i][0])
                verify(button && button.visible, layout[i][0])
                compare(button.text, layout[i][1])
                var at = button.mapToItem(frame, 0, 0)
                compare(at.x + button.width, frame.width, layout[i][0])
                compare(at.y, layout[i][2], layout[i][0])
                compare(button.width, 64)
                compare(button.height, 64)
            }
            save(screen, "elevation-steps")
            mouseClick(findChild(screen, "stepPlusButton"))
            fuzzyCompare(node.position.y, raised + 1, 1e-4)
            mouseClick(findChild(screen, "stepSmallMinusButton"))
            fuzzyCompare(node.position.y, raised + 0.9, 1e-4)
            mouseClick(findChild(screen, "stepMinusButton"))
            mouseClick(findChild(screen, "stepSmallPlusButton"))
            fuzzyCompare(node.position.y, raised, 1e-4)
            compare(node.position.x, 4)
            compare(node.position.z, 6)
            screen.cancel()
            compare(node.position, Qt.vector3d(4, 2, 6))
        }

        function test_rotationScreenStartsInTheOpenedMode_data() {
            return [
                { tag: "north direction", north: true, mode: "pipeDirection",
                  body: "Pipe north direction: -90°" },
                { tag: "inclination", north: false, mode: "pipeInclination",
                  body: "Pipe inclination: 0°" }
            ]
        }
        function test_rotationScreenStartsInTheOpenedMode(data) {
            var pipe = scene3dFixture.pipe("r", "R", "", "", Qt.vector3d(0, 0, 0),
                                           Qt.vector3d(8, 0, 0))
            var screen = open(rotationComponent, { structureRenderable: pipe,
                                                   startAsNorthDirection: data.north })
            compare(screen.caption, "Pipe rotation tool")
            compare(screen.mode, data.mode)
            compare(screen.bottomPanel.headerText, "Structure name: R")
            compare(screen.bottomPanel.bodyText, data.body)
            verify(screen.okCommand.executionEnabled)
            screen.cancel()
        }

        // A tap far above the pipe gives the largest inclination, shown as 90; Cancel turns it back.
        function test_inclinationTapAboveShowsNinety() {
            var pipe = scene3dFixture.pipe("i", "I", "", "", Qt.vector3d(0, 0, 0),
                                           Qt.vector3d(0, 0, 8))
            var rotation = Qt.quaternion(pipe.rotation.scalar, pipe.rotation.x, pipe.rotation.y,
                                         pipe.rotation.z)
            var screen = open(rotationComponent, { structureRenderable: pipe,
                                                   startAsNorthDirection: false })
            var at = screen.structureScreenPosition()
            screen.tapAction(at.x + 0.01, at.y - 5000, pipe)
            // The pipe rises almost straight up; a rising pipe has a negative inclination.
            verify(pipe.direction().y > 0.99, "rising: " + pipe.direction())
            fuzzyCompare(screen.currentAngle, -89.9, 1e-4)
            compare(screen.bottomPanel.bodyText, "Pipe inclination: -90°")
            compare(pipe.transformFlags, TransformFlags.Manual)
            screen.tapAction(at.x + 0.01, at.y + 5000, pipe)
            verify(pipe.direction().y < -0.99, "falling: " + pipe.direction())
            fuzzyCompare(screen.currentAngle, 89.9, 1e-4)
            compare(screen.bottomPanel.bodyText, "Pipe inclination: 90°")
            screen.cancel()
            verify(Math.abs(pipe.rotation.scalar - rotation.scalar) + Math.abs(pipe.rotation.x - rotation.x)
                   + Math.abs(pipe.rotation.y - rotation.y) + Math.abs(pipe.rotation.z - rotation.z)
                   < 1e-5, "rotation back: " + pipe.rotation)
        }

        function test_directionStepsAndTap() {
            var pipe = scene3dFixture.pipe("d", "D", "", "", Qt.vector3d(0, 0, 0),
                                           Qt.vector3d(0, 0, 8))
            var screen = open(rotationComponent, { structureRenderable: pipe })
            fuzzyCompare(screen.currentAngle, 0, 1e-3)
            compare(findChild(screen, "stepPlusButton").text, "+1°")
            compare(findChild(screen, "stepSmallMinusButton").text, "-0.1°")
            mouseClick(findChild(screen, "stepPlusButton"))
            fuzzyCompare(pipe.northRotation(), 1, 1e-3)
            mouseClick(findChild(screen, "stepSmallPlusButton"))
            fuzzyCompare(pipe.northRotation(), 1.1, 1e-3)
            compare(screen.bottomPanel.bodyText, "Pipe north direction: 1.1°")
            // A tap east of the pipe's start (scene -x) turns it towards the east.
            var east = Utils3D.pointWorldToScreen(scene3dFixture.camera, Qt.vector3d(-10, 0, 0),
                                                  scene3dFixture.sceneRoot.sceneWidth,
                                                  scene3dFixture.sceneRoot.sceneHeight)
            screen.tapAction(east.x, east.y, pipe)
            fuzzyCompare(pipe.northRotation(), 90, 1e-2)
            compare(screen.bottomPanel.bodyText, "Pipe north direction: 90°")
            fuzzyCompare(pipe.position.x, 0, 1e-4)
            screen.ok()
            fuzzyCompare(pipe.northRotation(), 90, 1e-2)
        }

        // The picker's road in two sections: two taps, next step, two taps, next step; the
        // handler gets the ground points under the four taps.
        function pickFourPoints(taps) {
            if (!picker.enabled)
                window3d.toggleTwoSectionInterface(TwoSectionMode.twoSections)
            verify(picker.enabled)
            compare(picker.stepState, "noPointerYet")
            compare(picker.getCurrentStepDescription(),
                    "Step 1: Please tap on the plan to define the reference segment")
            picker.tapAt(taps[0].x, taps[0].y)
            picker.tapAt(taps[1].x, taps[1].y)
            compare(picker.stepState, "selectingFirstSectionEndPoint")
            verify(picker.ifNextStepButtonShouldBeEnabled())
            compare(picker.getCurrentStepDescription(), "Step 2: Please press NEXT STEP to continue")
            picker.proceedToNextStep()
            picker.tapAt(taps[2].x, taps[2].y)
            picker.tapAt(taps[3].x, taps[3].y)
            compare(picker.stepState, "confirmation")
            compare(picker.getCurrentStepDescription(),
                    "Step 4: To see the result press NEXT STEP again")
            picker.proceedToNextStep()
        }
        function test_pickerHandsFourPointsToOneHandler() {
            var got = []
            var other = []
            picker.connectToResultPoints(function(a, b, c, d) { got.push([a, b, c, d]) })
            picker.connectToResultPoints(function(a, b, c, d) { other.push([a, b, c, d]) })
            var taps = [Qt.point(200, 100), Qt.point(800, 120), Qt.point(300, 500), Qt.point(700, 450)]
            pickFourPoints(taps)
            compare(got.length, 1)
            compare(other.length, 0)
            for (var i = 0; i < 4; ++i)
                fuzzyVector(got[0][i], ground(taps[i].x, taps[i].y), 1e-3, "point " + i)
            // Finished: disabled, no handler, no points; a new picking starts from the beginning.
            verify(!picker.enabled)
            compare(picker.resultPoints.length, 0)
            picker.connectToResultPoints(function(a, b, c, d) { other.push([a, b, c, d]) })
            pickFourPoints(taps)
            compare(other.length, 1)
            compare(got.length, 1)
        }

        // Place plan by map on the plan settings screen: the panel's command starts the picker,
        // whose four points reach the plan controller's rotatePlanFile; the plan is turned and
        // moved, which the screen counts as a change.
        function test_placePlanByMapOnThePlanSettingsScreen() {
            var path = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            verify(plan)
            SceneEntities.setBackgroundPlan(plan)
            var screen = open(planSettingsComponent, {})
            compare(screen.planState, 1)
            compare(screen.controller.targetPlan, plan)
            var toggle = findChild(screen, "planOperationToolsButton")
            mouseClick(toggle)
            tryVerify(function() {
                return screen.planToolsPanel.height === screen.planToolsPanel.fullHeight
            }, 2000)
            wait(50)
            save(screen, "plan-settings-tools")
            var placeButton = findChild(screen, "placePlanByMapButton")
            verify(placeButton.enabled)
            mouseClick(placeButton)
            verify(!screen.planToolsPanel.expanded)
            verify(picker.enabled)
            compare(picker.oprationMode, TwoSectionMode.twoSections)
            verify(screen.planCommands.placePlanByMap.active)
            compare(screen.bottomPanel.bodyText,
                    "Step 1: Please tap on the plan to define the reference segment")
            var before = Qt.vector3d(plan.position.x, plan.position.y, plan.position.z)
            pickFourPoints([Qt.point(400, 300), Qt.point(600, 300), Qt.point(450, 200),
                            Qt.point(450, 400)])
            verify(!picker.enabled)
            verify(!screen.planCommands.placePlanByMap.active)
            var moved = plan.position.minus(before).length()
            verify(moved > 0.5, "plan moved by " + moved)
            compare(screen.planState, 3)
            verify(screen.okCommand.executionEnabled)
            screen.cancel()
            fuzzyVector(plan.position, before, 1e-4)
            SceneEntities.setBackgroundPlan(null)
        }

        // A pick that gives no scale leaves the plan and says so.
        function test_degeneratePickIsReported_data() {
            return [
                { tag: "coincident plan points", command: "placePlanByMap", length: undefined },
                { tag: "length 0", command: "scalePlanByValue", length: "0" }
            ]
        }
        function test_degeneratePickIsReported(data) {
            var path = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            SceneEntities.setBackgroundPlan(plan)
            var screen = open(planSettingsComponent, {})
            var before = Qt.vector3d(plan.position.x, plan.position.y, plan.position.z)
            var scale = plan.scale
            screenManager.boxes = []
            screen.planCommands[data.command].execute()
            verify(picker.enabled)
            picker.tapAt(400, 300)
            if (data.length === undefined) {
                picker.tapAt(400, 300)
                picker.proceedToNextStep()
                picker.tapAt(450, 200)
                picker.tapAt(450, 400)
                picker.proceedToNextStep()
            } else {
                picker.tapAt(600, 300)
                picker.proceedToNextStep()
                answerShown("Input::ValueInputScreen", data.length)
            }
            verify(!picker.enabled)
            compare(plan.position, before)
            compare(plan.scale, scale)
            compare(screenManager.boxes.length, 1)
            compare(lastBox().title, "Plan not changed")
            screen.cancel()
            SceneEntities.setBackgroundPlan(null)
        }

        function test_pickerOneSectionAndValueInFeet() {
            scene3dFixture.setFeet(true)
            var got = []
            window3d.toggleTwoSectionInterface(TwoSectionMode.oneSectionAndValue)
            picker.connectToResultPoints(function(a, b, c, d) { got.push([a, b, c, d]) })
            compare(picker.getCurrentStepDescription(),
                    "Step 1: Please tap on the plan to define the segment to be scaled by value")
            picker.tapAt(300, 300)
            picker.tapAt(600, 300)
            compare(picker.stepState, "selectingFirstSectionEndPoint")
            picker.proceedToNextStep()
            // Cancelling the length input returns to the step with both points shown.
            answerShown("Input::ValueInputScreen", undefined)
            compare(picker.stepState, "selectingFirstSectionEndPoint")
            compare(got.length, 0)
            picker.proceedToNextStep()
            var asked = screenManager.shown[screenManager.shown.length - 1].properties
            compare(asked.caption, "Set section distance value")
            compare(asked.text, "Section distance value [ft]")
            answerShown("Input::ValueInputScreen", "12.5")
            compare(got.length, 1)
            fuzzyCompare(got[0][2].x, 12.5 * 0.3048, 1e-6)
            fuzzyVector(got[0][0], ground(300, 300), 1e-3)
            fuzzyVector(got[0][1], ground(600, 300), 1e-3)
            compare(got[0][3], Qt.vector3d(0, 0, 0))
        }

        function test_pickerLengthTexts_data() {
            return [
                { tag: "decimal point", text: "2.5", metres: 2.5 },
                { tag: "decimal comma", text: "2,5", metres: 2.5 },
                { tag: "negative", text: "-2", metres: undefined },
                { tag: "no number", text: "2x", metres: undefined }
            ]
        }
        function test_pickerLengthTexts(data) {
            var got = []
            window3d.toggleTwoSectionInterface(TwoSectionMode.oneSectionAndValue)
            picker.connectToResultPoints(function(a, b, c, d) { got.push(c) })
            picker.tapAt(300, 300)
            picker.tapAt(600, 300)
            picker.proceedToNextStep()
            answerShown("Input::ValueInputScreen", data.text)
            if (data.metres === undefined) {
                compare(got.length, 0)
                compare(picker.stepState, "selectingFirstSectionEndPoint")
                picker.finish()
                return
            }
            compare(got.length, 1)
            fuzzyCompare(got[0].x, data.metres, 1e-6)
        }

        function test_pickerStepsBackFromConfirmation() {
            window3d.toggleTwoSectionInterface(TwoSectionMode.oneSectionAndValue)
            picker.tapAt(300, 300)
            picker.tapAt(600, 300)
            picker.stepState = "confirmation"
            picker.previousStateOfOperationMode()
            compare(picker.stepState, "selectingFirstSectionStartPoint")
            picker.finish()
        }

        function test_circleIntersections_data() {
            return [
                { tag: "crossing", p0: [0, 0], r0: 5, p1: [8, 0], r1: 5,
                  points: [[4, -3], [4, 3]] },
                { tag: "coincident", p0: [3, 3], r0: 5, p1: [3, 3], r1: 5, points: [] },
                { tag: "apart", p0: [0, 0], r0: 2, p1: [10, 0], r1: 3, points: [] },
                { tag: "nested", p0: [0, 0], r0: 10, p1: [1, 0], r1: 2, points: [] },
                { tag: "touching", p0: [0, 0], r0: 2, p1: [4, 0], r1: 2, points: [[2, 0], [2, 0]] }
            ]
        }
        function test_circleIntersections(data) {
            var found = TriangulationMath.intersections({ x: data.p0[0], y: data.p0[1] }, data.r0,
                                                        { x: data.p1[0], y: data.p1[1] }, data.r1)
            compare(found.length, data.points.length)
            for (var i = 0; i < found.length; ++i) {
                fuzzyCompare(found[i].x, data.points[i][0], 1e-9)
                fuzzyCompare(found[i].y, data.points[i][1], 1e-9)
            }
        }

        // Points about the middle of the view, where the top view's scale is even.
        function at(dx, dy) {
            return Qt.point(scene3dFixture.sceneRoot.sceneWidth / 2 + dx,
                            scene3dFixture.sceneRoot.sceneHeight / 2 + dy)
        }
        function groundAt(dx, dy) {
            var p = at(dx, dy)
            return ground(p.x, p.y)
        }
        function tap(screen, dx, dy) {
            var p = at(dx, dy)
            screen.tapAt(p.x, p.y)
        }
        // Two reference points and distances give two crossings; a tap beyond 40 pixels changes
        // nothing, a tap near one takes it as the new node's place.
        function runTriangulation(screen, first, second, distance1, distance2) {
            screen.tapAt(first.x, first.y)
            compare(screen.stepState, "NTS_SelectingRef1")
            screen.tapAt(first.x, first.y)
            screen.nextStep()
            var asked = screenManager.shown[screenManager.shown.length - 1].properties
            compare(asked.caption, "First distance to the node")
            answerShown("Input::ValueInputScreen", distance1)
            compare(screen.stepState, "NTS_SelectingRef2")
            screen.tapAt(second.x, second.y)
            mouseClick(findChild(screen, "nextStepButton"))
            answerShown("Input::ValueInputScreen", distance2)
        }
        function test_triangulationWithoutSelection() {
            var results = []
            var screen = open(triangulationComponent,
                              { screenCallback: function(result) { results.push(result) } })
            compare(screen.caption, "Triangulation tool")
            compare(screen.stepState, "NTS_IdleStart")
            verify(!scene3dFixture.sceneRoot.selectionsEnabled)
            compare(window3d.screenPointer, screen.circleSetter)
            var a = groundAt(-100, 0)
            var b = groundAt(100, 0)
            var half = a.minus(b).length() / 2
            // A distance of 0 keeps the step.
            tap(screen, -100, 0)
            tap(screen, -100, 0)
            screen.nextStep()
            answerShown("Input::ValueInputScreen", "0")
            compare(screen.stepState, "NTS_SelectingRef1")
            runTriangulation(screen, at(-100, 0), at(100, 0),
                             String(half * 1.25), String(half * 1.25))
            compare(screen.stepState, "NTS_SelectingIntersection")
            compare(screen.bottomPanel.bodyText,
                    "Step 3: Tap to the select intersection.\nPress OK to finish.")
            compare(screen.intersections.length, 2)
            // 0.75 * 100 px above and below the middle.
            fuzzyCompare(screen.intersections[0].x, at(0, 0).x, 0.5)
            fuzzyCompare(Math.abs(screen.intersections[0].y - at(0, 0).y), 75, 0.5)
            save(screen, "triangulation")
            var near = screen.intersections[1]
            screen.tapAt(near.x + 41, near.y)
            compare(screen.finalPosition, null)
            screen.tapAt(near.x + 20, near.y + 20)
            var expected = ground(near.x, near.y)
            fuzzyVector(screen.finalPosition, expected, 1e-3, "final")
            screen.ok()
            compare(results.length, 1)
            compare(results[0].restorePosition, false)
            fuzzyVector(results[0].finalPosition, expected, 1e-3)
            verify(scene3dFixture.sceneRoot.selectionsEnabled)
            compare(window3d.screenPointer, null)
            compare(scene3dFixture.camera.position, Qt.vector3d(0, 100, 0))
        }

        // The circle setter shows the geo position cursor while a reference point is defined
        // and, with nothing selected, while the crossing is chosen; fixed, it shows its cross.
        // The command column keeps its rows: OK in the second, Cancel in the fifth.
        function test_triangulationSetterAndColumn() {
            var screen = open(triangulationComponent, {})
            var setter = screen.circleSetter
            var cursor = findChild(setter, "setterImage")
            verify(cursor)
            verify(!setter.draggable)
            verify(!cursor.visible)
            tap(screen, -100, 0)
            compare(screen.stepState, "NTS_SelectingRef1")
            compare(screen.bottomPanel.currentStep, NodeTriangulationScreen.StepStone1)
            verify(setter.draggable)
            verify(cursor.visible)
            compare(cursor.source, design.icons.geoPositionCursor.normal)
            compare(cursor.width, 40)
            tap(screen, -100, 0)
            screen.nextStep()
            answerShown("Input::ValueInputScreen", "1")
            compare(screen.bottomPanel.currentStep, NodeTriangulationScreen.StepStone2)
            var ok = findChild(screen, "okButton")
            var cancel = findChild(screen, "cancelButton")
            verify(ok.visible && cancel.visible)
            verify(!findChild(screen, "saveGeoTiffButton").visible)
            verify(!findChild(screen, "previousStepButton").visible)
            var okAt = ok.mapToItem(screen, 0, 0)
            var cancelAt = cancel.mapToItem(screen, 0, 0)
            compare(okAt.x, cancelAt.x)
            compare(Math.round(okAt.y), Raster.rasterSize)
            compare(Math.round(cancelAt.y), 4 * Raster.rasterSize)
            save(screen, "triangulation-second-reference")
            screen.cancel()
        }
        function test_triangulationSetterFixedOnASelectedNode() {
            scene3dFixture.node("t4", "T4", Qt.vector3d(0, 0, 0), "NOD", 8)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("t4"))
            var screen = open(triangulationComponent, {})
            var half = groundAt(-100, 0).minus(groundAt(100, 0)).length() / 2
            runTriangulation(screen, at(-100, 0), at(100, 0), String(half * 1.25),
                             String(half * 1.25))
            compare(screen.stepState, "NTS_SelectingIntersection")
            compare(screen.bottomPanel.currentStep, NodeTriangulationScreen.StepStone3)
            verify(!screen.circleSetter.draggable)
            verify(!findChild(screen.circleSetter, "setterImage").visible)
            screen.cancel()
            scene3dFixture.sceneRoot.deselectAll()
        }

        function test_triangulationWithoutCrossing_data() {
            return [
                { tag: "coincident", dx: -100, d1: 1, d2: 1 },
                { tag: "apart", dx: 400, d1: 0.2, d2: 0.2 },
                { tag: "nested", dx: -80, d1: 3, d2: 0.2 }
            ]
        }
        function test_triangulationWithoutCrossing(data) {
            var screen = open(triangulationComponent, {})
            var unit = groundAt(-100, 0).minus(groundAt(0, 0)).length()
            runTriangulation(screen, at(-100, 0), at(data.dx, 0), String(data.d1 * unit),
                             String(data.d2 * unit))
            compare(screen.stepState, "NTS_NoIntersection")
            compare(screen.bottomPanel.bodyText,
                    "Intersection not found: Please tap on the previous step-bar to make correction")
            compare(screen.bottomPanel.currentStep, 2)
            // Step 2 of the bar lets the operator correct the second circle.
            waitForRendering(screen)
            mouseClick(findChild(screen, "step1"))
            compare(screen.stepState, "NTS_SelectingRef2")
            verify(screen.circle1.centre !== null)
            compare(screen.circle2.centre, null)
            screen.cancel()
        }

        function test_triangulationDistancesInFeet() {
            scene3dFixture.setFeet(true)
            var screen = open(triangulationComponent, {})
            tap(screen, -100, 0)
            tap(screen, -100, 0)
            screen.nextStep()
            var asked = screenManager.shown[screenManager.shown.length - 1].properties
            compare(asked.text, "Distance to the node [ft]")
            answerShown("Input::ValueInputScreen", "10")
            fuzzyCompare(screen.circle1.radius, 3.048, 1e-6)
            screen.cancel()
        }

        // The distance as the input screen hands it back: typed text with either decimal mark.
        function test_triangulationDistanceTexts_data() {
            return [
                { tag: "decimal point", text: "2.5", radius: 2.5, step: "NTS_SelectingRef2" },
                { tag: "decimal comma", text: "2,5", radius: 2.5, step: "NTS_SelectingRef2" },
                { tag: "negative", text: "-2", radius: 0, step: "NTS_SelectingRef1" },
                { tag: "no number", text: "Infinity", radius: 0, step: "NTS_SelectingRef1" },
                { tag: "cancelled", text: undefined, radius: 0, step: "NTS_SelectingRef1" }
            ]
        }
        function test_triangulationDistanceTexts(data) {
            var screen = open(triangulationComponent, {})
            tap(screen, -100, 0)
            tap(screen, -100, 0)
            screen.nextStep()
            answerShown("Input::ValueInputScreen", data.text)
            compare(screen.stepState, data.step)
            fuzzyCompare(screen.circle1.radius, data.radius, 1e-9)
            screen.cancel()
        }

        // With a node selected the chosen crossing moves it; Cancel asks the opener to restore.
        function test_triangulationMovesTheSelectedNode() {
            var node = scene3dFixture.node("t1", "T1", Qt.vector3d(0, 0, 0), "NOD", 8)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("t1"))
            var results = []
            var screen = open(triangulationComponent,
                              { screenCallback: function(result) { results.push(result) } })
            var half = groundAt(-100, 0).minus(groundAt(100, 0)).length() / 2
            runTriangulation(screen, at(-100, 0), at(100, 0), String(half * 1.25),
                             String(half * 1.25))
            var crossing = screen.intersections[0]
            screen.tapAt(crossing.x, crossing.y)
            fuzzyVector(node.position, ground(crossing.x, crossing.y), 1e-3)
            compare(node.transformFlags, TransformFlags.Manual)
            screen.cancel()
            compare(results.length, 1)
            compare(results[0].restorePosition, true)
        }

        // The triangulation places the selected node or the node being created: with neither it
        // cannot run, and a tap on its button opens nothing.
        function test_triangulationNeedsASelectionOrANewNode_data() {
            return [
                { tag: "nothing", select: false, creating: false, runs: false },
                { tag: "a selected node", select: true, creating: false, runs: true },
                { tag: "a node being created", select: false, creating: true, runs: true }
            ]
        }
        function test_triangulationNeedsASelectionOrANewNode(data) {
            scene3dFixture.node("t3", "T3", Qt.vector3d(2, 0, 2), "NOD", 8)
            scene3dFixture.sceneRoot.deselectAll()
            if (data.select)
                verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("t3"))
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/tools/OpenTriangulationToolCommand.qml"), root,
                    data.creating ? { triangulationResult: function(position) { } } : {})
            verify(command)
            compare(command.executionEnabled, data.runs)
            var shownBefore = screenManager.shown.length
            command.execute()
            compare(screenManager.shown.length - shownBefore, data.runs ? 1 : 0)
            if (data.runs)
                answerShown("View3d::NodeTriangulationScreen", { restorePosition: true })
            // Selected afterwards, the tool can run.
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("t3"))
            verify(command.executionEnabled)
            scene3dFixture.sceneRoot.deselectAll()
        }

        // The triangulation command puts a cancelled node back where it was.
        function test_triangulationCommandRestores() {
            var node = scene3dFixture.node("t2", "T2", Qt.vector3d(1, 0, 1), "NOD", 8)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("t2"))
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/tools/OpenTriangulationToolCommand.qml"), root)
            verify(command)
            command.execute()
            node.transformFlags = TransformFlags.Manual
            node.position = Qt.vector3d(5, 0, 5)
            answerShown("View3d::NodeTriangulationScreen", { restorePosition: true })
            compare(node.position, Qt.vector3d(1, 0, 1))
            compare(node.transformFlags, 8)
        }

        // The first node of an empty project founds its place: the projector is re-centred under
        // the pointer, the node lies at the origin, the plans keep their place in the world.
        // Without any positioned node the map goes to the stored last place, else to the last
        // address; a stored place that is no place on the globe counts as none.
        function test_emptyProjectCentresTheMapOnTheLastPlace_data() {
            return [
                { tag: "a place", latitude: "48.25", longitude: "-11.5", goes: "48.25 -11.5" },
                { tag: "no number", latitude: "north", longitude: "11.5", goes: "Main street, Town" },
                { tag: "beyond the pole", latitude: "91", longitude: "11.5",
                  goes: "Main street, Town" },
                { tag: "not a number", latitude: "nan", longitude: "nan", goes: "Main street, Town" }
            ]
        }
        function test_emptyProjectCentresTheMapOnTheLastPlace(data) {
            var went = []
            window3d.map = {
                gotoPosition: function(c) { went.push(c.latitude + " " + c.longitude) },
                gotoAddress: function(address) { went.push(address) }
            }
            AppSettingsLastAddress.saveLastAddressPosition("Main street", "Town", "")
            AppSettingsLastAddress.saveLatAndLongPosition("Main street", "Town", data.latitude,
                                                          data.longitude)
            var noPlace = function() { return false }
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "", name: "N9", wkt: "", anyNodePlaced: false,
                                       hasPosition: noPlace, nodeType: "NOD" },
                secondNodeProperties: { id: "", name: "N8", wkt: "", anyNodePlaced: false,
                                        hasPosition: noPlace, nodeType: "NOD" }
            })
            window3d.map = null
            compare(went, [data.goes])
            screen.cancel()
        }

        // The address command offers the last address in the rows street, city and country (the
        // locale's own country when none was kept), goes to what was confirmed and keeps it;
        // cancelled, it goes nowhere and keeps the address it had.
        function test_editAddressCommand() {
            var went = []
            window3d.map = { gotoAddress: function(address) { went.push(address) } }
            AppSettingsLastAddress.saveLastAddressPosition("Lindenweg 12", "Musterstadt", "")
            var kept = AppSettingsLastAddress.loadLastAddressPosition()
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/EditGPSAddress.qml"), root)
            verify(command)
            verify(command.executionEnabled)
            command.execute()
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.key, "Input::GpsAddressInputScreen")
            compare(shown.properties.caption, "Edit Address")
            var rows = shown.properties.model
            compare(rows.map(function(row) { return row.rowId }), [0, 1, 2])
            compare(rows[0].inputText, "Lindenweg 12")
            compare(rows[1].inputText, "Musterstadt")
            compare(rows[2].inputText, kept[2] !== "" ? kept[2]
                                                      : Qt.locale(formatHelper.currentLocaleName)
                                                                .nativeCountryName)
            verify(rows[2].inputText !== "")
            compare(rows.map(function(row) { return row.labelText }),
                    ["Street", "City", "Country"])
            answerShown("Input::GpsAddressInputScreen", undefined)
            verify(!command.running)
            compare(went, [])
            command.execute()
            answerShown("Input::GpsAddressInputScreen", ["", " ", ""])
            compare(went, [])
            command.execute()
            answerShown("Input::GpsAddressInputScreen", [" Seestrasse 4 ", "Zürich", "Schweiz "])
            window3d.map = null
            verify(!command.running)
            compare(went, ["Seestrasse 4, Zürich, Schweiz"])
            compare(AppSettingsLastAddress.loadLastAddressPosition(),
                    ["Seestrasse 4", "Zürich", "Schweiz"])
        }

        // The position command starts the input at the selected object's ground position (seven
        // decimals), or else at the last or default place, asks for seven decimals and hands over
        // the map's GPS test; a confirmed position is kept and gone to, a cancel changes nothing.
        function test_editPositionCommand() {
            var went = []
            var gpsWorking = function() { return false }
            var map = { defaultCenter: { latitude: 47.25, longitude: 8.5 },
                        isGpsWorking: gpsWorking,
                        gotoPosition: function(c) { went.push(c.latitude + " " + c.longitude) } }
            window3d.map = map
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/EditGPSPosition.qml"), root)
            verify(command)
            scene3dFixture.sceneRoot.deselectAll()
            command.execute()
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.key, "Input::GpsPositionInputScreen")
            compare(shown.properties.caption, "Edit GPS Position")
            compare(shown.properties.requiredPositionPrecision, 7)
            compare(shown.properties.initLatitude, 47.25)
            compare(shown.properties.initLongitude, 8.5)
            verify(shown.properties.isGpsWorkingFun === gpsWorking)
            answerShown("Input::GpsPositionInputScreen", undefined)
            verify(!command.running)
            compare(went, [])
            compare(map.lastGpsLatitude, undefined)

            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            scene3dFixture.node("g1", "G1", Qt.vector3d(3, 0, 4), "NOD", 8)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("g1"))
            var ground = GeoProjector.geoCoordsDegFromPointOnGround(3, 0, 4)
            command.execute()
            shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.properties.initLatitude, ground.y.toFixed(7))
            compare(shown.properties.initLongitude, ground.x.toFixed(7))
            answerShown("Input::GpsPositionInputScreen", [" 48.1234567 ", "-11.5"])
            scene3dFixture.sceneRoot.deselectAll()
            window3d.map = null
            compare(went, ["48.1234567 -11.5"])
            compare(map.lastGpsLatitude, "48.1234567")
            compare(map.lastGpsLongitude, "-11.5")
        }

        function test_firstNodeOfAnEmptyProject() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            var path = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            SceneEntities.setBackgroundPlan(plan)
            var floorPath = files.uniqueTempDirPath() + "floor.png"
            verify(scene3dFixture.picture(floorPath, 200, 100))
            var floorPlan = loadedPlan(scene3dFixture.sceneRoot.floorPlanLoader, floorPath, 0)
            verify(FloorNav.hasFloorPlan(0))
            var planBefore = Qt.vector3d(plan.position.x, plan.position.y, plan.position.z)
            var floorBefore = Qt.vector3d(floorPlan.position.x, floorPlan.position.y,
                                          floorPlan.position.z)
            var noPlace = function() { return false }
            var results = []
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "", name: "N9", wkt: "", anyNodePlaced: false,
                                       hasPosition: noPlace, nodeType: "NOD" },
                secondNodeProperties: { id: "", name: "N8", wkt: "", anyNodePlaced: false,
                                        hasPosition: noPlace, nodeType: "NOD" },
                screenCallback: function(result) { results.push(result) }
            })
            compare(screen.caption, "Node selection tool")
            verify(screen.sceneHadNoPositionedNode)
            verify(screen.pointer.visible)
            verify(!screen.okCommand.executionEnabled)
            screen.pointer.moveTo(650, 380)
            save(screen, "node-selection")
            var p = ground(650, 380)
            var geo = GeoProjector.geoCoordsDegFromPointOnGround(p.x, p.y, p.z)
            verify(screen.addCommand.executionEnabled)
            screen.addCommand.execute()
            var node = screen.virtualFirstNode
            verify(node)
            compare(node.position, Qt.vector3d(0, 0, 0))
            compare(node.transformFlags, TransformFlags.Manual)
            compare(scene3dFixture.sceneRoot.selectedRenderable, node)
            verify(!screen.pointer.visible)
            // The scene's origin is now where the pointer was.
            var origin = GeoProjector.geoCoordsDegFromPointOnGround(0, 0, 0)
            fuzzyCompare(origin.x, geo.x, 1e-6)
            fuzzyCompare(origin.y, geo.y, 1e-6)
            fuzzyVector(plan.position, planBefore.minus(p), 1e-3, "plan")
            fuzzyVector(floorPlan.position, floorBefore.minus(p), 1e-3, "floor plan")
            // The settings file quotes a text with a comma.
            compare(settingsFile.read("SETTINGS_CUSTOM", "LASTMATCHINGLATANDLONGADDRESS"),
                    "\"UNDEFINED_STREET,UNDEFINED_CITY\"")
            fuzzyCompare(Number(settingsFile.read("SETTINGS_CUSTOM", "LASTADDRESSPOSITIONLAT")),
                         geo.y, 1e-5)
            fuzzyCompare(Number(settingsFile.read("SETTINGS_CUSTOM", "LASTADDRESSPOSITIONLONG")),
                         geo.x, 1e-5)
            verify(screen.okCommand.executionEnabled)
            var guid = node.guid
            screen.ok()
            compare(results.length, 1)
            compare(results[0].nodeRef, "")
            compare(results[0].isNew, true)
            compare(results[0].nodeWkt, GeoProjector.wktStringForWorldPos(Qt.vector3d(0, 0, 0),
                                                                          TransformFlags.Manual))
            verify(results[0].nodeWkt.indexOf("POINT") === 0, results[0].nodeWkt)
            compare(scene3dFixture.sceneRoot.getRenderableByDomainGuid(guid), null)
            SceneEntities.setBackgroundPlan(null)
        }

        // OK on an existing node returns its id; the other end's virtual node cannot be chosen.
        function test_existingNodeAndTheOtherEnd() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            // The form names the node anew: the scene shows the form's name while choosing.
            var existing = scene3dFixture.node("e1", "old", Qt.vector3d(3, 0, 4), "NOD", 8)
            var otherWkt = GeoProjector.wktStringForWorldPos(Qt.vector3d(-6, 0, 2), 8)
            var placed = function() { return true }
            var results = []
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "e1", name: "E1", wkt: GeoProjector.wktStringForWorldPos(
                                           Qt.vector3d(3, 0, 4), 8),
                                       anyNodePlaced: true, hasPosition: placed, nodeType: "NOD" },
                secondNodeProperties: { id: "e2", name: "E2", wkt: otherWkt, anyNodePlaced: true,
                                        hasPosition: placed, nodeType: "NOD" },
                screenCallback: function(result) { results.push(result) }
            })
            verify(screen.virtualOtherNode)
            fuzzyVector(screen.virtualOtherNode.position, Qt.vector3d(-6, 0, 2), 1e-3)
            compare(scene3dFixture.sceneRoot.selectedRenderable.guid, "e1")
            compare(existing.name, "E1")
            compare(screen.virtualOtherNode.name, "E2")
            verify(screen.okCommand.executionEnabled)
            scene3dFixture.sceneRoot.selectOneByDomainGuid(screen.virtualOtherNode.guid)
            verify(!screen.okCommand.executionEnabled)
            scene3dFixture.sceneRoot.selectOneByDomainGuid("e1")
            screen.ok()
            compare(results[0].nodeRef, "e1")
            compare(results[0].isNew, false)
            compare(results[0].nodeWkt, GeoProjector.wktStringForWorldPos(Qt.vector3d(3, 0, 4), 8))
            compare(scene3dFixture.sceneRoot.getRenderableByDomainGuid(
                        screen.virtualOtherNode ? screen.virtualOtherNode.guid : "gone"), null)
        }

        // Choosing a node of the project leaves its street as the place the operator works at.
        function test_chosenNodeLeavesItsAddress() {
            verify(scene3dFixture.openProject("Gasse",
                "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                + "OBJ_Street, OBJ_City, OBJ_Country) VALUES ('a1', (SELECT PRJ_PK FROM PROJECT), "
                + "'NOD', 'A1', 1, 'Hafenstrasse 3', 'Kiel', 'DE');") !== "")
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            scene3dFixture.node("a1", "A1", Qt.vector3d(3, 0, 4), "NOD", 8)
            AppSettingsLastAddress.saveLastAddressPosition("Main street", "Town", "")
            var placed = function() { return true }
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "a1", name: "A1", wkt: GeoProjector.wktStringForWorldPos(
                                           Qt.vector3d(3, 0, 4), 8),
                                       anyNodePlaced: true, hasPosition: placed, nodeType: "NOD" },
                secondNodeProperties: null
            })
            compare(scene3dFixture.sceneRoot.selectedRenderable.guid, "a1")
            compare(AppSettingsLastAddress.loadLastAddressPosition(), ["Hafenstrasse 3", "Kiel", "DE"])
            screen.cancel()
        }

        // While the screen is open the ends show the pipe's node types; leaving gives the nodes
        // back their own.
        function test_endsShowThePipesNodeTypes() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            var node = scene3dFixture.node("k1", "K1", Qt.vector3d(1, 0, 1), "NOD", 8)
            var placed = function() { return true }
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "k1", name: "K1", anyNodePlaced: true,
                                       wkt: GeoProjector.wktStringForWorldPos(Qt.vector3d(1, 0, 1), 8),
                                       hasPosition: placed, nodeType: "CON" },
                secondNodeProperties: null
            })
            compare(node.nodeType, "CON")
            screen.cancel()
            compare(node.nodeType, "NOD")
        }

        // An end whose position is stored but which the scene does not show gets a virtual node
        // there, selected; OK returns the end's id as a new node.
        function test_endMissingFromTheSceneGetsAVirtualNode() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            scene3dFixture.node("m0", "M0", Qt.vector3d(0, 0, 0), "NOD", 8)
            var wkt = GeoProjector.wktStringForWorldPos(Qt.vector3d(-4, 0, 9), 8)
            var results = []
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "m1", name: "M1", wkt: wkt, anyNodePlaced: true,
                                       hasPosition: function() { return true }, nodeType: "NOD" },
                secondNodeProperties: null,
                screenCallback: function(result) { results.push(result) }
            })
            var node = screen.virtualFirstNode
            verify(node)
            fuzzyVector(node.position, Qt.vector3d(-4, 0, 9), 1e-3)
            compare(scene3dFixture.sceneRoot.selectedRenderable, node)
            verify(!screen.addCommand.executionEnabled)
            // The selected node can be placed by hand from here, through the operation tools.
            openRowPanel(screen, "operationToolsPopupButton")
            mouseClick(findChild(screen, "xyPositioningButton"))
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.key, "View3d::NodeCoordinatesScreen")
            compare(shown.properties.structureRenderable, node)
            verify(!findChild(screen, "pipeRotationButton").visible)
            screen.ok()
            compare(results[0].nodeRef, "m1")
            compare(results[0].isNew, true)
        }

        // Without a selection the triangulation's final position becomes the new node.
        function test_triangulatedNewNode() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            scene3dFixture.node("q0", "Q0", Qt.vector3d(0, 0, 0), "NOD", 8)
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "", name: "Q1", wkt: "", anyNodePlaced: true,
                                       hasPosition: function() { return false }, nodeType: "NOD" },
                secondNodeProperties: null
            })
            openRowPanel(screen, "operationToolsPopupButton")
            mouseClick(findChild(screen, "triangulationButton"))
            answerShown("View3d::NodeTriangulationScreen",
                        { restorePosition: false, finalPosition: Qt.vector3d(5, 0, 5) })
            verify(screen.virtualFirstNode)
            compare(screen.virtualFirstNode.position, Qt.vector3d(5, 0, 5))
            compare(screen.virtualFirstNode.name, "Q1")
            compare(scene3dFixture.sceneRoot.selectedRenderable, screen.virtualFirstNode)
            screen.cancel()
        }

        // The plan settings screen without a plan: nothing to confirm, no export.
        function test_planSettingsWithoutAPlan() {
            var screen = open(planSettingsComponent, {})
            compare(screen.caption, "Plan settings tool")
            compare(screen.planState, 0)
            verify(!screen.okCommand.executionEnabled)
            verify(!screen.geoTiffCommand.available)
            screen.cancel()
            compare(screenManager.closes, 1)
        }

        // A plan from the drive: asked, picked, copied to a temporary folder with the drive
        // unlocked, loaded as the plan to confirm; OK takes it into the project and writes
        // "plan.xml".
        function test_planFromTheDriveBecomesTheProjectPlan() {
            var project = scene3dFixture.openProject("Hafen")
            verify(project !== "")
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            verify(scene3dFixture.picture(drives.drivePath + "/plans/harbour.png", 640, 480))
            var screen = open(planSettingsComponent, {})
            compare(screen.planState, 0)
            var command = screen.planLoadCommand
            verify(command.enabled)
            compare(command.text, "Load\nPlan")
            command.usbLoader.usbDevices = drives
            command.usbLoader.driveAccess = driveLock
            command.execute()
            compare(lastBox().body, "Do you want to import file with plan from USB?\n\n"
                    + "Supported formats: DXF, PDF, PNG, JPG, JPEG")
            compare(driveLock.calls, ["lock " + drives.drivePath])
            lastBox().finish(1)
            answerShown("Input::FileDialogScreen", [drives.drivePath + "/plans/harbour.png"])
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock"])
            verify(waitingBox_Main.visible)
            compare(waitingBox_Main.textTitle, "Loading Plan File\nharbour.png")
            tryVerify(function() { return screen.planState === 2 }, 30000)
            var pending = screen.loadedBackgroundPlan
            var copy = String(pending.planFullPath)
            verify(copy.indexOf(files.tempDirPath()) === 0, copy)
            verify(scene3dFixture.exists(copy))
            verify(!waitingBox_Main.visible)
            verify(screen.okCommand.executionEnabled)
            save(screen, "plan-settings-pending")
            // OK takes the plan in, writes its settings and exports the picture as a GeoTIFF
            // before the screen closes.
            screen.ok()
            compare(screen.planState, 4)
            verify(waitingBox_Main.visible)
            tryVerify(function() { return screenManager.closes === 1 }, 60000, "export ended")
            compare(screen.planState, 1)
            verify(!waitingBox_Main.visible)
            verify(scene3dFixture.exists(project + "Misc/Docu/harbour.png"))
            verify(!scene3dFixture.exists(copy))
            var xml = scene3dFixture.parsedXml(project + "Module/3D/plan.xml")
            compare(xml.error, undefined)
            verify(xml.tag.length > 0)
            var texts = JSON.stringify(xml.texts)
            verify(texts.indexOf("harbour.png") >= 0, texts)
            compare(SceneEntities.planRenderable, pending)
        }

        // Moving the plan makes it modified; Cancel gives it back its placement.
        function test_planMovedThenCancelled() {
            var path = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            SceneEntities.setBackgroundPlan(plan)
            var screen = open(planSettingsComponent, {})
            compare(screen.planState, 1)
            verify(!screen.okCommand.executionEnabled)
            verify(screen.geoTiffCommand.available)
            var before = Qt.vector3d(plan.position.x, plan.position.y, plan.position.z)
            plan.position = before.plus(Qt.vector3d(7, 0, 0))
            compare(screen.planState, 3)
            verify(screen.okCommand.executionEnabled)
            screen.cancel()
            fuzzyVector(plan.position, before, 1e-4)
            compare(screen.planState, 1)
            SceneEntities.setBackgroundPlan(null)
        }

        // A "plan.xml" that cannot be written (a folder stands in its place): OK says so, and
        // the screen stays up with the moved placement, so nothing is lost.
        function test_planSettingsNotSavedIsTold() {
            var project = scene3dFixture.openProject("Deich")
            verify(project !== "")
            verify(scene3dFixture.makeFolder(project + "Module/3D/plan.xml"))
            var path = files.uniqueTempDirPath() + "dyke.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            SceneEntities.setBackgroundPlan(plan)
            var screen = open(planSettingsComponent, {})
            var moved = plan.position.plus(Qt.vector3d(4, 0, 0))
            plan.position = moved
            compare(screen.planState, 3)
            var boxes = screenManager.boxes.length
            screen.ok()
            compare(screenManager.boxes.length, boxes + 1)
            compare(lastBox().body, "The plan settings could not be saved (plan.xml).")
            compare(screenManager.closes, 0)
            verify(!waitingBox_Main.visible)
            fuzzyVector(plan.position, moved, 1e-4)
            verify(screen.okCommand.executionEnabled)
            screen.cancel()
            SceneEntities.setBackgroundPlan(null)
        }

        // A new plan of the old plan's name lies beside it: until plan.xml names the new plan,
        // the old file stays whole, so a save that fails leaves the project's plan as it was.
        function test_replacedPlanFileStaysUntilThePlanIsSaved() {
            var project = scene3dFixture.openProject("Werft")
            verify(project !== "")
            verify(scene3dFixture.makeFolder(project + "Module/3D/plan.xml"))
            var old = project + "Misc/Docu/dock.png"
            verify(scene3dFixture.picture(old, 400, 300))
            var oldSize = files.getFileSize(old)
            SceneEntities.setBackgroundPlan(loadedPlan(scene3dFixture.sceneRoot.planLoader, old))
            var copy = files.uniqueTempDirPath() + "dock.png"
            verify(scene3dFixture.picture(copy, 120, 90))
            verify(files.getFileSize(copy) !== oldSize)
            PlanCopies.remember(copy)
            var screen = open(planSettingsComponent, {})
            screen.loadPlanFile(copy)
            tryVerify(function() { return screen.planState === 2 }, 30000)
            screen.ok()
            compare(lastBox().body, "The plan settings could not be saved (plan.xml).")
            compare(files.getFileSize(old), oldSize)
            compare(String(SceneEntities.planRenderable.planFullPath),
                    project + "Misc/Docu/dock-1.png")
            verify(scene3dFixture.exists(project + "Misc/Docu/dock-1.png"))
            screen.cancel()
            SceneEntities.setBackgroundPlan(null)
        }

        // Once plan.xml names the new plan, the file it replaced goes.
        function test_replacedPlanFileGoesWhenThePlanIsSaved() {
            var project = scene3dFixture.openProject("Kai")
            verify(project !== "")
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            var old = project + "Misc/Docu/quay.png"
            verify(scene3dFixture.picture(old, 400, 300))
            SceneEntities.setBackgroundPlan(loadedPlan(scene3dFixture.sceneRoot.planLoader, old))
            var copy = files.uniqueTempDirPath() + "pier.png"
            verify(scene3dFixture.picture(copy, 120, 90))
            PlanCopies.remember(copy)
            var screen = open(planSettingsComponent, {})
            screen.loadPlanFile(copy)
            tryVerify(function() { return screen.planState === 2 }, 30000)
            screen.ok()
            tryVerify(function() { return screenManager.closes === 1 }, 60000, "export ended")
            verify(scene3dFixture.exists(project + "Misc/Docu/pier.png"))
            verify(!scene3dFixture.exists(old))
            var texts = JSON.stringify(scene3dFixture.parsedXml(project + "Module/3D/plan.xml").texts)
            verify(texts.indexOf("pier.png") >= 0, texts)
            SceneEntities.setBackgroundPlan(null)
        }

        // Cancel deletes a pending plan's file only when it is the loader's temporary copy.
        function test_cancelDeletesOnlyTheTemporaryCopy_data() {
            return [ { tag: "temporary copy", temporary: true, deleted: true },
                     { tag: "file of the drive", temporary: false, deleted: false } ]
        }
        function test_cancelDeletesOnlyTheTemporaryCopy(data) {
            var path = data.temporary ? files.uniqueTempDirPath() + "copy.png"
                                      : drives.drivePath + "/own.png"
            verify(scene3dFixture.picture(path, 300, 200))
            if (data.temporary)
                PlanCopies.remember(path)
            var screen = open(planSettingsComponent, {})
            screen.loadPlanFile(path)
            tryVerify(function() { return screen.planState === 2 }, 30000)
            compare(screen.loadedBackgroundPlan.planFullPath, path)
            screen.cancel()
            compare(scene3dFixture.exists(path), !data.deleted)
            compare(screen.loadedBackgroundPlan, null)
            compare(SceneEntities.planToConfirmLoaded, false)
        }

        // Cancel with a pending plan from an uploaded PDF deletes the picture rendered for it,
        // and a picture of the same name that the documents folder had stays.
        function test_cancelDeletesThePictureOfAnUploadedPdf_data() {
            return [ { tag: "free name", before: false, png: "siteplan.png" },
                     { tag: "name taken", before: true, png: "siteplan-1.png" } ]
        }
        function test_cancelDeletesThePictureOfAnUploadedPdf(data) {
            var project = scene3dFixture.openProject("Schleuse")
            verify(project !== "")
            var taken = project + "Misc/Docu/siteplan.png"
            if (data.before)
                verify(scene3dFixture.picture(taken, 30, 20))
            var copy = files.uniqueTempDirPath() + "siteplan.pdf"
            verify(scene3dFixture.pdf(copy, 144, 72))
            PlanCopies.remember(copy)
            var screen = open(planSettingsComponent, {})
            screen.loadPlanFile(copy)
            tryVerify(function() { return screen.planState === 2 }, 30000)
            var png = String(screen.loadedBackgroundPlan.planFullPath)
            compare(png, project + "Misc/Docu/" + data.png)
            verify(scene3dFixture.exists(png))
            screen.cancel()
            verify(!scene3dFixture.exists(png))
            compare(scene3dFixture.exists(taken), data.before)
            compare(screen.loadedBackgroundPlan, null)
        }

        // A drawing of 60 MiB is refused before the copy, with sizes in MegaBytes; closing the
        // message opens the dialog again.
        function test_drawingOverTheLimitIsRefused() {
            verify(scene3dFixture.sparse(drives.drivePath + "/site.dxf", 60 * 1024 * 1024))
            var loader = createTemporaryObject(usbLoaderComponent, root,
                                               { planLoader: scene3dFixture.sceneRoot.planLoader })
            var finished = []
            loader.loadingFinished.connect(function(path, extension) { finished.push(path) })
            loader.execute()
            lastBox().finish(1)
            answerShown("Input::FileDialogScreen", [drives.drivePath + "/site.dxf"])
            compare(lastBox().body, "Loading file failed. File: site.dxf\n"
                    + "The file exceeds the limit for its extension type.\n"
                    + "Current size: 60 MegaBytes\nMax size: 50 MegaBytes")
            compare(lastBox().title, "Plan file loading failed")
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock"])
            compare(finished.length, 0)
            lastBox().finish(0)
            compare(lastBox().body.indexOf("Do you want to import file with plan from USB?"), 0)
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock", "lock " + drives.drivePath])
        }

        // No DWG reader here: the dialog offers none, and one chosen all the same is refused
        // before the copy with the reason; closing the message opens the dialog again.
        function test_dwgFromTheDriveIsRefused() {
            verify(scene3dFixture.sparse(drives.drivePath + "/site.DWG", 1024))
            var loader = createTemporaryObject(usbLoaderComponent, root,
                                               { planLoader: scene3dFixture.sceneRoot.planLoader })
            var finished = []
            loader.loadingFinished.connect(function(path, extension) { finished.push(path) })
            loader.execute()
            lastBox().finish(1)
            var dialog = screenManager.shown[screenManager.shown.length - 1]
            compare(dialog.key, "Input::FileDialogScreen")
            var offered = dialog.properties.allowedExtensions
            verify(offered.indexOf("dxf") >= 0, JSON.stringify(offered))
            compare(offered.indexOf("dwg"), -1, JSON.stringify(offered))
            answerShown("Input::FileDialogScreen", [drives.drivePath + "/site.DWG"])
            compare(lastBox().body, "DWG plans are not supported")
            compare(lastBox().title, "Plan file loading failed")
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock"])
            compare(finished.length, 0)
            lastBox().finish(0)
            compare(lastBox().body.indexOf("Do you want to import file with plan from USB?"), 0)
        }

        // A DWG that reaches the loader all the same is told as such, not as a corrupted file.
        function test_dwgReachingTheLoaderIsToldAsUnsupported() {
            var path = files.uniqueTempDirPath() + "site.dwg"
            verify(scene3dFixture.sparse(path, 1024))
            var screen = open(planSettingsComponent, {})
            var boxes = screenManager.boxes.length
            screen.loadPlanFile(path)
            compare(screenManager.boxes.length, boxes + 1)
            compare(lastBox().body, "DWG plans are not supported")
            compare(lastBox().title, "Plan file loading failed")
            compare(screen.planState, 0)
            lastBox().finish(0)
        }

        // A copy that fails (the file went with the drive) is reported; nothing is loaded.
        function test_failedCopyStartsNothing() {
            var loader = createTemporaryObject(usbLoaderComponent, root,
                                               { planLoader: scene3dFixture.sceneRoot.planLoader })
            var finished = []
            loader.loadingFinished.connect(function(path, extension) { finished.push(path) })
            loader.execute()
            lastBox().finish(1)
            answerShown("Input::FileDialogScreen", [drives.drivePath + "/gone.png"])
            compare(finished.length, 0)
            compare(lastBox().body,
                    "The plan file could not be copied from the USB drive. File: gone.png")
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock"])
            verify(!waitingBox_Main.visible)
        }

        // The floor plan screen: OK keeps the placement, Cancel restores it.
        function test_floorPlanSettings() {
            var path = files.uniqueTempDirPath() + "floor.png"
            verify(scene3dFixture.picture(path, 200, 100))
            var plan = loadedPlan(scene3dFixture.sceneRoot.floorPlanLoader, path, 1)
            var screen = open(floorPlanSettingsComponent, { floorIndex: 1 })
            compare(screen.caption, "Plan settings tool")
            compare(screen.bottomPanel.headerText, "Plan file name: <i>floor.png</i>")
            verify(screen.okCommand.executionEnabled)
            var before = Qt.vector3d(plan.position.x, plan.position.y, plan.position.z)
            plan.position = before.plus(Qt.vector3d(0, 0, 4))
            screen.cancel()
            fuzzyVector(plan.position, before, 1e-4)
        }

        // OK on a floor's plan leaves no plan locked to the camera: the next pan in the 3D view
        // would carry it off its place.
        function test_floorPlanOkLeavesNoPlanLocked() {
            var site = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(site, 200, 100))
            var sitePlan = loadedPlan(scene3dFixture.sceneRoot.planLoader, site)
            SceneEntities.setBackgroundPlan(sitePlan)
            var path = files.uniqueTempDirPath() + "floor.png"
            verify(scene3dFixture.picture(path, 200, 100))
            loadedPlan(scene3dFixture.sceneRoot.floorPlanLoader, path, 1)
            var screen = open(floorPlanSettingsComponent, { floorIndex: 1 })
            scene3dFixture.sceneRoot.planLayerLock = true
            verify(scene3dFixture.sceneRoot.planLayerLock)
            screen.ok()
            verify(!scene3dFixture.sceneRoot.planLayerLock)
            SceneEntities.setBackgroundPlan(null)
        }

        // The lock command locks the plan the screen shows: a plan waiting for confirmation on the
        // site plan screen, the floor's plan on the floor screen; the scene's plan stays free.
        function test_lockPlanLocksTheShownPlan_data() {
            return [ { tag: "pending plan", floor: false }, { tag: "floor plan", floor: true } ]
        }
        function test_lockPlanLocksTheShownPlan(data) {
            var site = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(site, 200, 100))
            var sitePlan = loadedPlan(scene3dFixture.sceneRoot.planLoader, site)
            SceneEntities.setBackgroundPlan(sitePlan)
            var path = files.uniqueTempDirPath() + "shown.png"
            verify(scene3dFixture.picture(path, 200, 100))
            var screen
            var shown
            if (data.floor) {
                shown = loadedPlan(scene3dFixture.sceneRoot.floorPlanLoader, path, 1)
                screen = open(floorPlanSettingsComponent, { floorIndex: 1 })
            } else {
                screen = open(planSettingsComponent, {})
                screen.loadPlanFile(path)
                tryVerify(function() { return screen.planState === 2 }, 30000)
                shown = screen.loadedBackgroundPlan
            }
            compare(screen.controller.targetPlan, shown)
            var lock = screen.planCommands.lockPlan
            compare(lock.text, "Lock plan in camera")
            lock.execute()
            verify(shown.locked)
            verify(!sitePlan.locked)
            verify(lock.active)
            compare(lock.text, "Lock plan in world")
            // Locked, the plan follows a pan of the camera.
            var before = Qt.vector3d(shown.position.x, shown.position.y, shown.position.z)
            var camera = scene3dFixture.camera
            camera.position = camera.position.plus(Qt.vector3d(5, 0, 0))
            camera.viewCenter = camera.viewCenter.plus(Qt.vector3d(5, 0, 0))
            verify(shown.position.minus(before).length() > 1, "locked plan stayed")
            // Cancel frees it and gives it back its place.
            screen.cancel()
            if (data.floor) {
                verify(!shown.locked)
                fuzzyVector(shown.position, before, 1e-3)
            }
            verify(!sitePlan.locked)
            SceneEntities.setBackgroundPlan(null)
        }

        // The front view with the floors 0, 3, 3, 3 shows four lines at the heights 0, 3, 6, 9.
        function test_floorLinesInTheFrontView() {
            var camera = scene3dFixture.camera
            camera.position = Qt.vector3d(0, 4.5, -60)
            camera.viewCenter = Qt.vector3d(0, 4.5, 0)
            camera.upVector = Qt.vector3d(0, 1, 0)
            var set = createTemporaryObject(floorSetComponent, window3d,
                                            { floorModel: [0, 3, 3, 3], camera: camera,
                                              frontView: true })
            compare(set.floors.count, 4)
            var ys = []
            for (var i = 0; i < 4; ++i) {
                var floor = set.floors.itemAt(i)
                verify(floor.visible)
                compare(floor.label, "Floor" + i + " (" + (3 * i) + "m)")
                ys.push(floor.screenY)
            }
            // Higher floors stand higher on the screen, evenly spaced, the middle at the centre.
            verify(ys[0] > ys[1] && ys[1] > ys[2] && ys[2] > ys[3], ys)
            fuzzyCompare(ys[0] - ys[1], ys[2] - ys[3], 0.01)
            fuzzyCompare((ys[1] + ys[2]) / 2, window3d.height / 2, 0.6)
            save(window3d, "floor-lines")
            set.frontView = false
            verify(!set.floors.itemAt(0).visible)
        }

        // The label gives the height as the operator reads it, without the digits that adding
        // decimals leaves behind; the line stands at the height itself.
        function test_floorLabelShowsTheSummedHeight() {
            var camera = scene3dFixture.camera
            camera.position = Qt.vector3d(0, 2, -60)
            camera.viewCenter = Qt.vector3d(0, 2, 0)
            camera.upVector = Qt.vector3d(0, 1, 0)
            var set = createTemporaryObject(floorSetComponent, window3d,
                                            { floorModel: [1.1, 2.2, 0.1], camera: camera,
                                              frontView: true })
            compare(set.floors.itemAt(1).label, "Floor1 (3.3m)")
            compare(set.floors.itemAt(2).label, "Floor2 (3.4m)")
            compare(set.floors.itemAt(1).floorHeight, 1.1 + 2.2)
        }

        // A second plan loaded while one waits takes its place; the first is discarded with its
        // temporary copy.
        function test_secondPendingPlanDiscardsTheFirst() {
            var first = files.uniqueTempDirPath() + "first.png"
            var second = files.uniqueTempDirPath() + "second.png"
            verify(scene3dFixture.picture(first, 300, 200))
            verify(scene3dFixture.picture(second, 200, 300))
            PlanCopies.remember(first)
            var screen = open(planSettingsComponent, {})
            screen.loadPlanFile(first)
            tryVerify(function() { return screen.planState === 2 }, 30000)
            var firstPlan = screen.loadedBackgroundPlan
            screen.loadPlanFile(second)
            tryVerify(function() { return screen.loadedBackgroundPlan !== firstPlan }, 30000)
            compare(screen.loadedBackgroundPlan.planFullPath, second)
            compare(SceneEntities.planToConfirmLoaded, true)
            verify(!scene3dFixture.exists(first))
            verify(!PlanCopies.isTemporaryCopy(first))
            verify(scene3dFixture.exists(second))
            screen.cancel()
        }

        // Closing the waiting box while a plan loads stops the loading and closes the screen.
        function test_closingTheWaitingBoxCancelsTheLoading() {
            var path = files.uniqueTempDirPath() + "slow.png"
            verify(scene3dFixture.picture(path, 4000, 3000))
            var screen = open(planSettingsComponent, {})
            var loader = scene3dFixture.sceneRoot.planLoader
            screen.loadPlanFile(path)
            verify(loader.planLoading)
            waitingBox_Main.boxClosed()
            compare(screenManager.closes, 1)
            tryVerify(function() { return !loader.planLoading }, 30000)
            wait(100)
            compare(SceneEntities.planToConfirmLoaded, false)
        }

        // A damaged file tells the operator; closing the message closes the screen.
        function test_damagedPlanFileIsReported() {
            var path = files.uniqueTempDirPath() + "broken.png"
            verify(scene3dFixture.sparse(path, 5000))
            var screen = open(planSettingsComponent, {})
            waitingBox_Main.visible = true
            screen.loadPlanFile(path)
            tryVerify(function() { return screenManager.boxes.length > 0 }, 30000)
            verify(!waitingBox_Main.visible)
            compare(lastBox().title, "Plan file loading failed")
            verify(lastBox().body.indexOf("The file is corrupted.") >= 0, lastBox().body)
            verify(lastBox().errorCode !== 0, "the loader's error code is shown")
            compare(screen.planState, 0)
            lastBox().finish(0)
            compare(screenManager.closes, 1)
        }

        // The load command: away from the plan settings screen it opens it; a drawing is placed
        // by hand, which the operator learns before the waiting box comes up.
        function test_loadCommandWithADrawing() {
            var command = createTemporaryObject(planLoadComponent, root)
            verify(command.enabled)
            var path = files.uniqueTempDirPath() + "site.dxf"
            verify(scene3dFixture.sparse(path, 100))
            command.planFileCopied(path, "DXF")
            compare(screenManager.shown[screenManager.shown.length - 1].key,
                    "View3d::PlanSettingsScreen")
            compare(lastBox().body,
                    "The DXF/DWG plan has to be placed manually to the correct latitude and longitude.")
            compare(lastBox().title, "Loading DXF/DWG plan")
            verify(!waitingBox_Main.visible)
            verify(!scene3dFixture.sceneRoot.planLoader.planLoading)
            lastBox().finish(0)
            verify(waitingBox_Main.visible)
            verify(waitingBox_Main.cancelButtonEnabled)
            compare(waitingBox_Main.textTitle, "Loading Plan File\nsite.dxf")
            scene3dFixture.sceneRoot.planLoader.cancel()
        }

        function test_loadCommandWaitsForTheLoadingPlan() {
            var command = createTemporaryObject(planLoadComponent, root)
            var path = files.uniqueTempDirPath() + "big.png"
            verify(scene3dFixture.picture(path, 3000, 2000))
            var loader = scene3dFixture.sceneRoot.planLoader
            loader.loadPlan(path)
            verify(loader.planLoading)
            verify(!command.enabled)
            compare(command.text, "The Previous\nPlan\nIs\nLoading")
            loader.cancel()
            tryVerify(function() { return command.enabled }, 30000)
            compare(command.text, "Load\nPlan")
        }

        // The view switch panel's three commands come with the command set and act on its
        // window: each switches the scene and then shows active; none beside the video.
        function test_viewCommandsOfTheCommandSet_data() {
            return [
                { tag: "2D top", name: "switch2dView", view: "top",
                  type: CameraController.View2dTop },
                { tag: "2D front", name: "switchFrontView", view: "front",
                  type: CameraController.View2dFront },
                { tag: "3D", name: "switch3dView", view: "3d", type: CameraController.View3d }
            ]
        }
        function test_viewCommandsOfTheCommandSet(data) {
            var window = createTemporaryObject(viewWindowComponent, root)
            window.scene3d.camera.viewType = data.type === CameraController.View3d
                    ? CameraController.View2dTop : CameraController.View3d
            var commands = createTemporaryObject(commands3dComponent, root, { window: window })
            var command = commands[data.name]
            verify(command, data.name)
            verify(command.executionEnabled)
            verify(!command.active)
            command.execute()
            compare(window.switches, [data.view])
            compare(window.scene3d.camera.viewType, data.type)
            verify(command.active)
            window.splitViewMode = true
            verify(!command.executionEnabled)
        }

        // The openers: a tool opens only for an accepted, selected structure.
        // No active pipe, so no node at either end: each jump tells the operator so.
        function test_nodeJumpWithoutANodeIsTold() {
            var commands = createTemporaryObject(commands3dComponent, root)
            verify(commands)
            var centre = scene3dFixture.camera.viewCenter
            commands.goToUpstreamNode.run()
            compare(screenManager.boxes.length, 1)
            compare(lastBox().body, "The pipe has no upstream manhole to go to.")
            commands.goToDownstreamNode.run()
            compare(screenManager.boxes.length, 2)
            compare(lastBox().body, "The pipe has no downstream manhole to go to.")
            compare(scene3dFixture.camera.viewCenter, centre)
        }

        function test_toolOpenerFollowsTheSelection() {
            var node = scene3dFixture.node("o1", "O1", Qt.vector3d(0, 0, 0), "NOD", 8)
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/tools/OpenStructureManipulationToolsCommand.qml"),
                    root, { toolScreenKey: "View3d::NodeCoordinatesScreen",
                            initialState: "objectElevation", enabled: true,
                            renderableAcceptanceDetailedCondition: function(entity) {
                                return entity.type === "node"
                            } })
            verify(command)
            verify(!command.executionEnabled)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("o1"))
            verify(command.executionEnabled)
            command.execute()
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.key, "View3d::NodeCoordinatesScreen")
            compare(shown.properties.structureRenderable, node)
            compare(shown.properties.initialState, "objectElevation")
            verify(!command.executionEnabled)
        }

        // An opener given an object id works on that object, whatever is selected; null or an
        // empty id leaves it without one.
        function test_toolOpenerTakesTheGivenObject_data() {
            return [
                { tag: "selection", id: undefined, opens: "g1" },
                { tag: "given object", id: "g2", opens: "g2" },
                { tag: "null", id: null, opens: "" },
                { tag: "empty", id: "", opens: "" },
                { tag: "unknown", id: "nowhere", opens: "" }
            ]
        }
        function test_toolOpenerTakesTheGivenObject(data) {
            scene3dFixture.node("g1", "G1", Qt.vector3d(0, 0, 0), "NOD", 8)
            scene3dFixture.node("g2", "G2", Qt.vector3d(5, 0, 0), "NOD", 8)
            var properties = { toolScreenKey: "View3d::NodeCoordinatesScreen",
                               initialState: "nodeCoordinates", enabled: true,
                               renderableAcceptanceDetailedCondition: function(entity) {
                                   return entity.type === "node"
                               } }
            if (data.id !== undefined)
                properties.renderableId = data.id
            var command = createTemporaryObject(Qt.createComponent(
                    "../../../src/corvane2/qml/view3d/tools/OpenStructureManipulationToolsCommand.qml"),
                    root, properties)
            verify(command)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("g1"))
            compare(command.executionEnabled, data.opens !== "")
            if (data.opens === "")
                return
            command.execute()
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.properties.structureRenderable.guid, data.opens)
        }

        // A floor's plan from the drive: the import button of row 3 brings the file, the floor
        // plan loader loads it for floor index 2, which becomes current, and the screen closes.
        function test_floorPlanFromTheDrive() {
            verify(scene3dFixture.picture(drives.drivePath + "/second floor.png", 320, 200))
            var screen = open(floorsComponent, { model: [
                { rowId: 0, labelText: "Floor 1", inputText: "0" },
                { rowId: 1, labelText: "Floor 2", inputText: "3" },
                { rowId: 2, labelText: "Floor 3", inputText: "3" },
                { rowId: 3, labelText: "Floor 4", inputText: "3" }] })
            waitForRendering(screen)
            var buttons = []
            var collect = function(item) {
                if (item.objectName === "planImportButton")
                    buttons.push(item)
                for (var i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(screen)
            compare(buttons.length, 4)
            save(screen, "floors")
            mouseClick(buttons[2])
            lastBox().finish(1)
            answerShown("Input::FileDialogScreen", [drives.drivePath + "/second floor.png"])
            compare(driveLock.calls, ["lock " + drives.drivePath, "unlock"])
            verify(waitingBox_Main.visible)
            compare(waitingBox_Main.textTitle, "Loading Plan File\nsecond floor.png")
            tryVerify(function() { return screenManager.closes === 1 }, 30000)
            verify(!waitingBox_Main.visible)
            verify(FloorNav.hasFloorPlan(2))
            compare(FloorNav.current, 2)
            compare(FloorNav.getFloorPlan(2).planFullPath.indexOf(files.tempDirPath()), 0)
        }

        // The tools panel offers the pipe tools only while a pipe is selected.
        function test_toolsPanelFollowsTheSelection() {
            scene3dFixture.node("w1", "W1", Qt.vector3d(0, 0, 0), "NOD", 8)
            var pipe = scene3dFixture.pipe("w2", "W2", "", "", Qt.vector3d(0, 0, 0),
                                           Qt.vector3d(0, 0, 5))
            var holder = createTemporaryObject(toolsPanelComponent, root)
            holder.panel.expanded = true
            tryVerify(function() { return holder.panel.height === holder.panel.fullHeight }, 2000)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid("w1"))
            verify(holder.panel.xyPositioningButton.enabled)
            verify(!holder.panel.pipeRotationButton.visible)
            verify(!holder.panel.pipeInclinationButton.visible)
            verify(scene3dFixture.sceneRoot.selectOneByDomainGuid(pipe.guid))
            verify(holder.panel.pipeRotationButton.visible)
            mouseClick(holder.panel.pipeInclinationButton)
            var shown = screenManager.shown[screenManager.shown.length - 1]
            compare(shown.key, "View3d::StartPipeRotationScreen")
            compare(shown.properties.structureRenderable, pipe)
            compare(shown.properties.startAsNorthDirection, false)
        }

        // The bottom row of each tool screen: its buttons side by side from the left edge, the
        // information box after them, the jumps and view switch on or off as the screen wants;
        // a panel that opens closes the one it would cover.
        function test_bottomRowOfTheToolScreens_data() {
            return [
                { tag: "node selection", component: selectionComponent, properties: {
                        firstNodeProperties: { id: "", name: "N9", wkt: "", anyNodePlaced: true,
                                               hasPosition: function() { return false },
                                               nodeType: "NOD" },
                        secondNodeProperties: null },
                    shown: ["editOrAddNodeButton", "operationToolsPopupButton",
                            "layersPopupButton", "goToTargetPopupButton", "switchViewPopupButton"],
                    goTo: true, views: true },
                { tag: "triangulation", component: triangulationComponent, properties: {},
                    shown: ["layersPopupButton", "goToTargetPopupButton", "switchViewPopupButton"],
                    goTo: true, views: false },
                { tag: "xy positioning", component: coordinatesComponent, node: true,
                    properties: { initialState: "nodeCoordinates" },
                    shown: ["layersPopupButton", "goToTargetPopupButton", "switchViewPopupButton"],
                    goTo: false, views: true },
                { tag: "plan settings", component: planSettingsComponent, properties: {},
                    shown: ["planOperationToolsButton", "layersPopupButton",
                            "goToTargetPopupButton", "switchViewPopupButton"],
                    goTo: false, views: true }
            ]
        }
        function test_bottomRowOfTheToolScreens(data) {
            var properties = data.properties
            if (data.node) {
                properties.structureRenderable = scene3dFixture.node("b1", "B1",
                                                                     Qt.vector3d(0, 0, 0), "NOD",
                                                                     8)
            }
            var screen = open(data.component, properties)
            var bottom = screen.bottomPanel
            waitForRendering(screen)
            save(screen, "bottom-row-" + data.tag.replace(" ", "-"))
            var all = ["editOrAddNodeButton", "operationToolsPopupButton",
                       "planOperationToolsButton", "layersPopupButton", "goToTargetPopupButton",
                       "switchViewPopupButton"]
            var right = 0
            for (var i = 0; i < all.length; ++i) {
                var button = findChild(bottom, all[i])
                verify(button, all[i])
                var index = data.shown.indexOf(all[i])
                compare(button.visible, index >= 0, all[i])
                if (index < 0)
                    continue
                // Its own cell, with its command's icon.
                var at = button.mapToItem(bottom, 0, 0)
                compare(Math.round(at.x), index * Raster.rasterSize, all[i])
                verify(button.icon, all[i])
                right = Math.max(right, at.x + button.width)
            }
            verify(Math.round(bottom.infoBox.mapToItem(bottom, 0, 0).x) >= Math.round(right))
            compare(findChild(bottom, "goToTargetPopupButton").enabled, data.goTo)
            compare(findChild(bottom, "switchViewPopupButton").enabled, data.views)

            var row = bottom.controlButtons3d
            var layers = openRowPanel(screen, "layersPopupButton")
            // Over the 3D view, above the row.
            verify(layers.mapToItem(bottom, 0, 0).y + layers.height <= 1)
            if (data.views) {
                var views = openRowPanel(screen, "switchViewPopupButton")
                verify(views.expanded)
                verify(!layers.expanded)
                compare(findChild(views, "view3dButton").commandObject.text, "3D\nPipe view")
                views.expanded = false
            }
            if (data.goTo) {
                var goTo = openRowPanel(screen, "goToTargetPopupButton")
                var address = findChild(goTo, "goToAddressButton")
                verify(address.visible)
                // The second command of the address button is the command set's go-to address.
                verify(row.commands3d.gpsAddressAdd)
                compare(address.commandObject2, row.commands3d.gpsAddressAdd)
                verify(findChild(goTo, "goToPositionButton").visible)
                verify(!findChild(goTo, "goToCameraButton").visible)
                verify(!findChild(goTo, "goToGpsButton").visible)
                goTo.expanded = false
            }
            if (screen.cancel)
                screen.cancel()
        }

        // The node selection tool's row: its add button while no node is being made, its delete
        // button then; its structure tools in the operation tools panel, without deleting or
        // connecting project nodes; no add button where adding is not offered.
        function test_nodeSelectionRowCarriesTheScreensCommands() {
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            scene3dFixture.node("r0", "R0", Qt.vector3d(0, 0, 0), "NOD", 8)
            var screen = open(selectionComponent, {
                firstNodeProperties: { id: "", name: "R1", wkt: "", anyNodePlaced: true,
                                       hasPosition: function() { return false },
                                       nodeType: "NOD" },
                secondNodeProperties: null
            })
            var edit = findChild(screen.bottomPanel, "editOrAddNodeButton")
            compare(edit.commandObject, screen.addCommand)
            verify(edit.enabled)
            mouseClick(edit)
            verify(screen.virtualFirstNode)
            compare(edit.commandObject.text, "Delete\nNode")
            var tools = openRowPanel(screen, "operationToolsPopupButton")
            compare(findChild(tools, "triangulationButton").commandObject,
                    screen.toolCommands.triangulation)
            verify(findChild(tools, "xyPositioningButton").enabled)
            verify(!findChild(tools, "nodeDeletionButton").visible)
            verify(!findChild(tools, "pipeConnectionButton").visible)
            save(screen, "bottom-row-operation-tools")
            // The layers panel covers the operation tools' place: opening it closes them.
            var layers = openRowPanel(screen, "layersPopupButton")
            tryVerify(function() { return !tools.expanded }, 2000)
            verify(layers.expanded)
            mouseClick(edit)
            verify(!screen.virtualFirstNode)
            screen.cancel()

            var photo = open(selectionComponent, { state: "take3D2DPhoto", fileIndex: 0 })
            verify(!findChild(photo.bottomPanel, "editOrAddNodeButton").visible)
            compare(Math.round(findChild(photo.bottomPanel, "operationToolsPopupButton")
                               .mapToItem(photo.bottomPanel, 0, 0).x), 0)
        }

        // The GeoTIFF button exports the placed plan without closing the screen.
        function test_geoTiffButtonKeepsTheScreen() {
            var project = scene3dFixture.openProject("Kanal")
            verify(project !== "")
            verify(scene3dFixture.initProjector(500000, 5700000, 100))
            var path = files.uniqueTempDirPath() + "site.png"
            verify(scene3dFixture.picture(path, 400, 300))
            var plan = loadedPlan(scene3dFixture.sceneRoot.planLoader, path)
            SceneEntities.setBackgroundPlan(plan)
            var screen = open(planSettingsComponent, {})
            compare(screen.planState, 1)
            verify(screen.geoTiffCommand.available)
            verify(screen.geoTiffCommand.executionEnabled)
            screen.geoTiffCommand.execute()
            compare(screen.planState, 4)
            tryVerify(function() { return screen.planState === 1 }, 60000)
            compare(screenManager.closes, 0)
            compare(lastBox().body, "GeoTIFF export completed successfully")
            compare(lastBox().title, "Export Complete")
            screen.cancel()
            compare(screenManager.closes, 1)
            SceneEntities.setBackgroundPlan(null)
        }

        // A dragged setter gives its new ground point to the segment.
        function test_pickerSetterDragged() {
            var got = []
            window3d.toggleTwoSectionInterface(TwoSectionMode.oneSection)
            picker.connectToResultPoints(function(a, b, c, d) { got.push([a, b, c, d]) })
            picker.tapAt(300, 300)
            picker.tapAt(600, 300)
            compare(picker.stepState, "confirmation")
            waitForRendering(window3d)
            var setter = picker.setter2
            verify(setter.visible)
            mouseDrag(setter, setter.width / 2, setter.height / 2, 40, -60)
            var centre = setter.centre()
            picker.proceedToNextStep()
            compare(got.length, 1)
            fuzzyVector(got[0][0], ground(300, 300), 1e-3, "south")
            fuzzyVector(got[0][1], ground(centre.x, centre.y), 1e-3, "north")
            verify(ground(centre.x, centre.y).minus(ground(600, 300)).length() > 1)
            compare(got[0][2], Qt.vector3d(0, 0, 0))
        }

        // The crosses on the first segment's ends are drawn once the first segment is no longer
        // being defined: after the second segment starts, never with one segment and a length,
        // also not after a cancelled length input.
        function test_pickerCrossesOnTheFirstSegment_data() {
            return [
                { tag: "two segments, the second started", mode: TwoSectionMode.twoSections,
                  crosses: true },
                { tag: "one segment and a length, cancelled",
                  mode: TwoSectionMode.oneSectionAndValue, crosses: false }
            ]
        }
        function test_pickerCrossesOnTheFirstSegment(data) {
            window3d.toggleTwoSectionInterface(data.mode)
            picker.tapAt(300, 300)
            picker.tapAt(600, 300)
            if (data.mode === TwoSectionMode.twoSections) {
                picker.proceedToNextStep()
                compare(picker.stepState, "noPointerForSecondSection")
            } else {
                picker.proceedToNextStep()
                answerShown("Input::ValueInputScreen", undefined)
                compare(picker.stepState, "selectingFirstSectionEndPoint")
            }
            verify(picker.resultPoints[0] && picker.resultPoints[1])
            // The canvas's own pixels: the drawing alone, without the setters over it.
            var lines = findChild(picker, "pickerLines")
            var painted = false
            var mark = function() { painted = true }
            lines.painted.connect(mark)
            lines.requestPaint()
            tryVerify(function() { return painted }, 5000, "painted")
            lines.painted.disconnect(mark)
            var end = picker.access.toScreen(picker.resultPoints[0])
            // The lower arm of the cross, clear of the line between the points.
            var pixels = lines.getContext("2d").getImageData(Math.round(end.x) - 2,
                                                             Math.round(end.y) + 4, 5, 4).data
            var green = 0
            for (var i = 0; i < pixels.length; i += 4) {
                if (pixels[i + 1] > 200 && pixels[i] < 120 && pixels[i + 2] < 80
                        && pixels[i + 3] > 200)
                    ++green
            }
            save(window3d, "picker-crosses-" + data.mode)
            compare(green > 0, data.crosses, "green pixels on the arm: " + green)
            picker.finish()
        }

        // The photo mode: its caption and tip, no nodes added, the frame of the photo shown while
        // the screen is in front, and OK takes the photo through the photo command.
        function test_photoMode() {
            var photos = []
            var photo = Qt.createQmlObject("import QtQuick 2.15; QtObject { property bool enabled: true;"
                                           + " property var calls: []; function execute() {"
                                           + " calls = calls.concat(['photo']) } }", root)
            var results = []
            var screen = open(selectionComponent, {
                state: "take3D2DPhoto", photoCommand: photo, fileIndex: 2,
                screenCallback: function(result) { results.push(result) }
            })
            compare(screen.caption, "3D/2D photo tool")
            verify(screen.photoMode)
            verify(!screen.addCommand.available)
            verify(window3d.photoAreaDashedRectangleVisible)
            compare(screen.bottomPanel.bodyText,
                    "TIP: To take a photo press 'TAKE 3D/2D PHOTO' button")
            verify(screen.okCommand.executionEnabled)
            screen.ok()
            compare(photo.calls, ["photo"])
            screen.photoTaken()
            compare(results, [true])
            verify(!window3d.photoAreaDashedRectangleVisible)
            photo.destroy()
        }
    }
}