import QtQuick 2.15
import QtQuick.Shapes 1.15
import com.tavrin.view3d 1.0 as Tavrin3d
import utils 1.0 as Utils
import "tools" as Tools

// The 3D network view: the street map under the Qt 3D scene, with the compass, the zoom, mode
// and split-view buttons, the connect and floor buttons, the grid scale and the banners.
Item {
    id: window3d

    readonly property alias mode3dTypes: modes
    property alias sceneLoader: loader
    property alias twoSectionInterface: twoSection
    readonly property var cameraController: scene3d ? scene3d.cameraController : undefined
    property var screenPointer
    property var screenShootArea
    readonly property bool mode3d: !!scene3d && scene3d.mode3d === true
    property bool splitViewMode: false
    property int mode3dType: Tavrin3d.CameraController.Translate
    property bool rotationIsTurnedOn: mode3dType === Tavrin3d.CameraController.Rotate
    property bool disableModeTypeSwitch: false
    property bool rotationTranslationButtonEnabled: true
    property var scene3d
    property var map
    property var compass
    readonly property real cameraNorthRotation: compass ? compass.rotation : 0.0
    property bool photoAreaDashedRectangleVisible: false
    property bool mapVisible: true
    property bool obsVisible: true
    property bool labelsVisible: true
    property bool manholeFullInfoVisible: false
    property bool screenshotPending: false
    readonly property real sceneTransparency: map && map.shown ? 0 : 1.0
    property real cameraFOV: 3
    property var toggleSplitViewCallback
    property bool gridVisible: true
    property bool gridDisabled: false
    property bool gridIsFarAwayFromCamera: false
    readonly property real gridVisibilityLimit: 3500
    property bool connectedState: false
    property bool floorPlanUIVisible: true
    property var floorModel: []

    // Where the window waits while no screen shows it, its scene hidden.
    property Item parkingParent: null
    // The band of its top that the screen showing it lays under its own bars.
    readonly property real coveredTop: parent && parent.coveredTop !== undefined
                                       ? parent.coveredTop : 0

    signal resized()
    signal beforeSplitViewModeChanged()

    Utils.Translator { id: tr; translationClassName: "Tavrin.Merivane.App.Window3d" }

    function park() {
        if (!visible && loader.active && parkingParent && parent !== parkingParent)
            parent = parkingParent
    }
    onVisibleChanged: {
        if (!visible)
            Qt.callLater(park)
    }
    // Makes the scene on demand. Where the window's own place is hidden it waits in the parking
    // place, where the scene can draw its first frames.
    function makeScene() {
        if (loader.active)
            return
        if (!visible && parkingParent)
            parent = parkingParent
        loader.active = true
    }
    onWidthChanged: resized()
    onHeightChanged: resized()

    function switchMode(mode) {
        if (mode === mode3dType)
            return
        if (!mode3d && (mode === modes.zoom || mode === modes.tilt))
            return
        mode3dType = mode
    }
    function toggleMap() {
        mapVisible = !mapVisible
        return mapVisible
    }
    function toggleGrid() {
        gridVisible = !gridVisible
        return gridVisible
    }
    // The middle of the 3D photo's dashed frame across the shoot area.
    function photoFrameCentre() {
        return screenShootArea ? screenShootArea.photoFrameCentre() : width / 2
    }
    // The red frame over the view that says a 3D photo was taken.
    function flashPhotoFrame() {
        if (screenShootArea)
            screenShootArea.flashPhotoFrame()
    }
    function gotoAddress(address) {
        if (map)
            map.gotoAddress(address)
    }
    function gotoPosition(position) {
        if (map)
            map.gotoPosition(position)
    }
    function pipeViewBiggerThan40Percentage() {
        return width > 420
    }
    function isOnMain3DScreen() {
        return scene3d && scene3d.camera ? scene3d.camera.isInspectionScreen() : true
    }
    function toggleTwoSectionInterface(oprationMode) {
        twoSection.enabled = !twoSection.enabled
        twoSection.oprationMode = oprationMode
    }
    readonly property var sceneRoot: scene3d ? scene3d.sceneRoot : null

    function openFloorsInput() {
        var rows = []
        // The heights in force, so that OK keeps them; a ground floor and three of 3 m until
        // heights are set. Floors beyond the heights in force stay empty and are not added.
        var defaults = ["0.0", "3.0", "3.0", "3.0"]
        var current = floorModel && floorModel.length > 0 ? floorModel : null
        for (var i = 0; i < 4; ++i) {
            var text = !current ? defaults[i] : i < current.length ? String(current[i]) : ""
            rows.push({ labelText: "Floor " + (i + 1), inputText: text })
        }
        screenManager.show("View3d::FloorsInputScreen", {
                               model: rows,
                               inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                                 | Qt.ImhNoPredictiveText,
                               screenCallback: function(result) {
                                   if (!result || !result.floorsModel)
                                       return
                                   window3d.floorModel = result.floorsModel
                                   FloorNav.floorValues = result.floorsModel
                               }
                           })
    }
    function _sceneRoot() {
        return scene3d ? scene3d.sceneRoot : null
    }

    Binding { target: GlobalNav; property: "obsVisible"; value: window3d.obsVisible }
    Binding { target: GlobalNav; property: "labelsVisible"; value: window3d.labelsVisible }
    Binding {
        target: GlobalNav
        property: "manholeFullInfoVisible"
        value: window3d.manholeFullInfoVisible
    }

    // The screen being shown: the one a screen opening leaves split view for, else the top one.
    function _openScreenKey() {
        if (typeof screenManager === "undefined" || !screenManager)
            return ""
        if (screenManager.ongoingScreenKey !== undefined && screenManager.ongoingScreenKey !== "")
            return screenManager.ongoingScreenKey
        return typeof screenManager.currentItemName === "function" ? screenManager.currentItemName()
                                                                   : ""
    }
    // Back from split view: the positioning tool's front view stays; on the inspection screen
    // the camera flies back to the full view it had, shortly after the view has grown; anywhere
    // else it is there at once.
    function _leaveSplitView() {
        var camera = scene3d ? scene3d.camera : null
        if (!camera)
            return
        var key = _openScreenKey()
        if (key === "View3d::NodeCoordinatesScreen"
                && camera.viewType === Tavrin3d.CameraController.View2dFront)
            return
        if (key === "Screens::InspectionScreen") {
            returnToFullViewTimer.centerAtLeave = camera.viewCenter
            returnToFullViewTimer.restart()
            return
        }
        camera.position = camera.lastPositionFullView !== undefined ? camera.lastPositionFullView
                                                                    : camera._defaultPosition
        camera.viewCenter = camera.lastViewCenterFullView !== undefined
                ? camera.lastViewCenterFullView : camera._defaultViewCenter
        camera.upVector = camera.lastUpVectorFullView !== undefined ? camera.lastUpVectorFullView
                                                                    : camera._defaultUpVector
    }
    Timer {
        id: returnToFullViewTimer
        // Where the view looked when split view was left: a view the operator has moved since
        // (a go-to under way or done) is not flown back over.
        property vector3d centerAtLeave
        interval: 200
        onTriggered: {
            var scene = window3d.scene3d
            if (!scene || !scene.camera || window3d.splitViewMode)
                return
            var moved = scene.camera.viewCenter.minus(centerAtLeave).length() > 1e-4
            if (moved || (scene.animationsScheduler && scene.animationsScheduler.isAnimationRunning()))
                return
            scene.camera.returnToLastFullView()
        }
    }

    // Set between the announcement of a change from split view and the change itself: the
    // screens announce each time they show their layout, also when the mode stays.
    property bool _leavingSplitView: false
    function _endSplitViewAnnouncement() { _leavingSplitView = false }

    onBeforeSplitViewModeChanged: {
        if (splitViewMode) {
            _leavingSplitView = true
            Qt.callLater(_endSplitViewAnnouncement)
            return
        }
        returnToFullViewTimer.stop()
        connectedState = false
        if (scene3d && scene3d.camera)
            scene3d.camera.rememberCameraFullViewState()
    }
    onSplitViewModeChanged: {
        if (!splitViewMode && _leavingSplitView)
            _leaveSplitView()
        _leavingSplitView = false
        // The pending connection is cancelled below, also on a change nobody announced.
        connectedState = false
        var root = _sceneRoot()
        if (root) {
            root.connectCancel()
            root.deselectAll()
        }
        switchMode(modes.translate)
    }

    QtObject {
        id: modes
        readonly property int none: Tavrin3d.CameraController.None
        readonly property int translate: Tavrin3d.CameraController.Translate
        readonly property int rotate: Tavrin3d.CameraController.Rotate
        readonly property int tilt: Tavrin3d.CameraController.Tilt
        readonly property int zoom: Tavrin3d.CameraController.Zoom
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        asynchronous: true
        sourceComponent: Item {
            id: sceneArea
            anchors.fill: parent

            function photoFrameCentre() {
                return photoFrame.x + photoFrame.width / 2
            }
            function flashPhotoFrame() {
                photoFlash.restart()
            }

            MapBackground {
                id: mapBackground
                Component.onCompleted: window3d.map = mapBackground
            }
            Scene {
                id: sceneItem
                anchors.fill: parent
                hoverEnabled: false
                // Parked once it is complete, the scene is hidden: it stops drawing, which would
                // otherwise draw the whole window again and again on the screens shown meanwhile.
                visible: !sceneItem.completionSent || window3d.parent !== window3d.parkingParent
                Component.onCompleted: window3d.scene3d = sceneItem
            }

            // The frame of the 3D photo.
            Shape {
                id: photoFrame
                readonly property real frameHeight: sceneArea.height - 2
                readonly property real frameWidth: frameHeight * 1.072
                x: (sceneArea.width - frameWidth) / 2
                y: 1
                width: frameWidth
                height: frameHeight
                visible: window3d.photoAreaDashedRectangleVisible
                ShapePath {
                    strokeWidth: 2
                    strokeColor: Qt.rgba(0.4, 0.4, 0.4, 1.0)
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [1, 4]
                    fillColor: "transparent"
                    startX: 0; startY: 0
                    PathLine { x: photoFrame.frameWidth; y: 0 }
                    PathLine { x: photoFrame.frameWidth; y: photoFrame.frameHeight }
                    PathLine { x: 0; y: photoFrame.frameHeight }
                    PathLine { x: 0; y: 0 }
                }
            }

            Rectangle {
                id: photoFlashFrame
                objectName: "photoFlashFrame"
                anchors.fill: parent
                z: 30
                color: "transparent"
                border.color: "red"
                border.width: 3
                opacity: 0
                visible: opacity > 0
                SequentialAnimation {
                    id: photoFlash
                    NumberAnimation { target: photoFlashFrame; property: "opacity"; to: 1; duration: 100 }
                    PauseAnimation { duration: 400 }
                    NumberAnimation { target: photoFlashFrame; property: "opacity"; to: 0; duration: 100 }
                }
            }

            Item {
                id: compassButton
                objectName: "compassButton"
                x: window3d.photoAreaDashedRectangleVisible ? photoFrame.x + photoFrame.width + 4 : 0
                y: window3d.coveredTop
                width: 64
                height: 64
                visible: window3d.width > 420

                Rectangle {
                    anchors.fill: parent
                    color: design.misc.floatingObject.backgroundColor
                    opacity: design.misc.floatingObject.opacity
                }
                Image {
                    id: compassIcon
                    anchors.fill: parent
                    anchors.margins: 4
                    source: design.icons.compass.enabled
                }
                Connections {
                    target: sceneItem.camera
                    function onCameraProjectionChanged() {
                        var camera = sceneItem.camera
                        var v = camera.upVector.plus(camera.viewVector)
                        v = Qt.vector3d(v.x, 0, v.z).normalized()
                        if (isNaN(v.x) || isNaN(v.y) || isNaN(v.z)) {
                            console.error("# Camera has wrong state!")
                            return
                        }
                        var sign = v.x === 0 ? 1 : (v.x > 0 ? 1 : -1)
                        var dot = Math.max(-1, Math.min(1, v.z))
                        compassIcon.rotation = sign * 180 * Math.acos(dot) / Math.PI
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    pressAndHoldInterval: 4000
                    onClicked: sceneItem.camera.setDefaultCamera3dView()
                    onPressAndHold: debugRow.visible = !debugRow.visible
                }
            }

            Row {
                id: debugRow
                property int size: 64
                anchors.left: compassButton.right
                anchors.top: parent.top
                spacing: 1
                visible: false
                DebugButton {
                    caption: "camera\nprops"
                    mouseArea.onClicked: {
                        var camera = sceneItem.camera
                        console.log("# camera pos " + camera.position)
                        console.log("# camera vc " + camera.viewCenter)
                        console.log("# camera up " + camera.upVector)
                    }
                }
            }

            CameraDistanceInfoPanel {
                camera: sceneItem.camera
                anchors.left: compassButton.right
                anchors.right: parent.right
                anchors.top: compassButton.top
                z: 11
            }

            LocationValidInfoPanel {
                id: locationPanel
                objectName: "locationInvalidBanner"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: compassButton.top
            }

            // Up to the zoom button, and on in further lines: where the photo frame pushes the
            // compass right, the floor buttons would otherwise lie under the zoom button and past
            // the view's edge.
            Flow {
                id: topBar
                readonly property bool floorsShown: window3d.floorPlanUIVisible
                                                    && !window3d.screenshotPending
                readonly property real end: zoomIn3dButton.visible
                                            ? window3d.width - zoomIn3dButton.width - 8
                                            : sceneArea.width - 8
                anchors.left: compassButton.right
                anchors.leftMargin: 10
                anchors.top: compassButton.top
                width: Math.max(0, end - x)
                spacing: 8
                visible: !locationPanel.visible

                GreyButton3d {
                    objectName: "floorsButton"
                    radius: 4
                    visible: topBar.floorsShown && !window3d.splitViewMode
                    text: tr.txt("FloorsButton", "Floors")
                    onClicked: window3d.openFloorsInput()
                }
                Repeater {
                    model: 4
                    Item {
                        objectName: "floorButton" + (index + 1)
                        width: 40
                        height: 40
                        visible: topBar.floorsShown
                        Rectangle {
                            anchors.fill: parent
                            radius: 5
                            color: "grey"
                            opacity: 0.6
                            border.width: FloorNav.current === index ? 2.5 : 0
                            border.color: "white"
                        }
                        Text {
                            anchors.centerIn: parent
                            color: "white"
                            font.pixelSize: 20
                            text: String(index + 1)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: FloorNav.current = FloorNav.current === index ? -1 : index
                        }
                    }
                }

                GreyButton3d {
                    objectName: "connectButton"
                    visible: !window3d.splitViewMode && GlobalNav.connectionMode
                             && sceneItem.sceneRoot.selectionsCount === 2
                    text: tr.txt("ConnectButton", "Connect")
                    onClicked: {
                        sceneItem.sceneRoot.connectSelectedObjects()
                        window3d.connectedState = true
                    }
                }
                GreyButton3d {
                    objectName: "connectApplyButton"
                    visible: !window3d.splitViewMode && window3d.connectedState
                    text: tr.txt("ApplyButton", "Apply")
                    textColor: "lime"
                    onClicked: {
                        sceneItem.sceneRoot.connectApply()
                        window3d.connectedState = false
                        sceneItem.sceneRoot.deselectAll()
                    }
                }
                GreyButton3d {
                    objectName: "connectCancelButton"
                    visible: !window3d.splitViewMode && window3d.connectedState
                    text: tr.txt("CancelButton", "Cancel")
                    textColor: "red"
                    onClicked: {
                        sceneItem.sceneRoot.connectCancel()
                        window3d.connectedState = false
                        sceneItem.sceneRoot.deselectAll()
                    }
                }
            }

            Component.onCompleted: {
                window3d.screenShootArea = sceneArea
                window3d.compass = compassIcon
                mapBackground.initGeoProjector()
            }
        }
    }

    // The plan alignment's point picker, switched on by the plan commands;
    // above the scene, so that its point setters take the operator's drags.
    Tools.TwoSectionInterface {
        id: twoSection
        access.window: window3d
    }

    FloorSet {
        id: floorSet
        floorModel: window3d.floorModel
        camera: window3d.scene3d ? window3d.scene3d.camera : null
    }

    GridScaleInfo {
        parentScene: window3d.scene3d
        gridSeaLevel: window3d.scene3d ? window3d.scene3d.sceneRoot.gridSeaLevel : 0
        scaleVisibilityLimit: window3d.gridVisibilityLimit * 10
    }

    Rectangle {
        id: leftPanel
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 70
        z: 99999
        color: Qt.rgba(0.7, 0.7, 0.7, 0.4)
        width: axisButtons.width + 12
        height: axisButtons.height
        visible: axisButtons.visible
        AxisButtons {
            id: axisButtons
            x: 6
        }
    }
    property alias axisButtons: axisButtons

    LateralQuickAccessButton {
        id: lateralButton
        objectName: "lateralQuickAccessButton"
        property bool inProximity: false
        x: GlobalNav.pipeProximityPos.x
        y: GlobalNav.pipeProximityPos.y
        opacity: 0.7
        visible: !!window3d.scene3d && window3d.scene3d.camera.viewVectorLength <= 200.0
                 && inProximity
                 && (window3d.scene3d.camera.viewType === Tavrin3d.CameraController.View3d
                     || window3d.splitViewMode)
        Connections {
            target: GlobalNav
            function onLateralInProximity(lateral) {
                lateralButton.text = lateral.queryName()
                lateralButton.selectedLateral = lateral
                lateralButton.inProximity = true
            }
            function onLateralNotInProximity() {
                lateralButton.text = ""
                lateralButton.selectedLateral = null
                lateralButton.inProximity = false
            }
        }
    }
    property alias lateralQuickAccessButton: lateralButton

    DragZoom3dButton {
        id: zoomIn3dButton
        objectName: "zoomInButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: window3d.coveredTop
        zoomIn: true
        screenPointer: window3d.screenPointer
        icon: design.icons.button3DZoomPlusPipeViewscreen
        visible: window3d.width > 420
    }
    DragZoom3dButton {
        objectName: "zoomOutButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        zoomIn: false
        screenPointer: window3d.screenPointer
        icon: design.icons.button3DZoomMinusPipeViewscreen
        visible: window3d.width > 420
    }

    Column {
        id: menuColumn
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Behavior on height { SmoothedAnimation { duration: 500; velocity: 100 } }

        ButtonView3d {
            objectName: "splitViewButton"
            visible: window3d.isOnMain3DScreen()
            icon: design.icons.buttonToggleFullSplitPipeViewscreen
            forceModeSet: !window3d.splitViewMode
            action: function() {
                if (typeof window3d.toggleSplitViewCallback === "function")
                    window3d.toggleSplitViewCallback()
            }
        }
        ButtonView3d {
            objectName: "modeButton"
            visible: window3d.width > 420 && !window3d.disableModeTypeSwitch
                     && window3d.rotationTranslationButtonEnabled
            icon: design.icons.buttonToggleRotationTranslationPipeViewscreen
            forceModeSet: window3d.mode3dType === Tavrin3d.CameraController.Rotate
            action: function() {
                if (window3d.scene3d)
                    window3d.scene3d.stopDemo()
                window3d.switchMode(window3d.mode3dType === Tavrin3d.CameraController.Rotate
                                    ? Tavrin3d.CameraController.Translate
                                    : Tavrin3d.CameraController.Rotate)
            }
        }
    }
}
