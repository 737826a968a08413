import QtQuick 2.15
// The utilities bring a loading indicator named Loader.
import QtQuick 2.15 as QQ
import QtQuick.Window 2.15
import QtQuick.VirtualKeyboard 2.1
import QtQuick.VirtualKeyboard.Settings 2.1
import Tavrin.Shared.FileIO 1.0
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import Tavrin.UiTools.Models 1.0
import Tavrin.Web.TavrinWebApi 1.0
import commandobjects 1.0 as Commands
import controls 1.0 as StandardControls
import screens.screens 1.0
import settings.osd 1.0 as OsdSettings
import utils 1.0
import utils.contactmanagement 1.0
import velk.commands 1.0
import velk.connections 1.0
import velk.controls 1.0 as VelkControls
import velk.dashboard 1.0
import velk.design 1.0
import velk.screens 1.0
import velk.statusbar 1.0
import velk.systemcontrol 1.0
import view3d 1.0

// The main window: live video, page stack with the screens, status bar, virtual keyboard and
// the program-wide QML objects.
Window {
    id: appWindow_Root

    readonly property bool extraInfoScreenVisibility: pageStack.currentItem !== null
                                                      && (pageStack.currentItem._key === "Screens::InspectionScreen"
                                                          || pageStack.currentItem._key === "Measurement::TorvikScreen")
    // The 3D window as a screen shows it; parked, it waits out of sight.
    readonly property bool view3dShown: window3d.visible && window3d.parent !== window3d.parkingParent
    property alias videoOutput: videoOutputLoader
    // The form the operator works in: the screen on top, message boxes aside. Form rows read
    // its job, a logo choice sets its save hook.
    readonly property Item screenController: {
        var stack = pageStack._stack
        for (var i = stack.length - 1; i >= 0; --i) {
            if (stack[i]._key !== "MessageBox")
                return stack[i]
        }
        return null
    }
    readonly property int _displayOrientation: Velk.setting ? Velk.setting.displayOrientation : 0
    readonly property int _hdmiState: Velk.setting ? Velk.setting.hdmiState : 0
    readonly property bool _turned: _displayOrientation === 2
                                    || (_displayOrientation === 0 && Velk.controlPanel !== null
                                        && Velk.controlPanel.bPanelOrientationReverse)

    width: Raster.screenWidth
    height: Raster.screenHeight
    color: design.screens.generic.backgroundColor

    contentItem.rotation: _turned ? 180 : 0
    contentItem.transformOrigin: Item.Center

    Behavior on contentItem.rotation {
        RotationAnimation {
            duration: 400
            direction: RotationAnimation.Clockwise
        }
    }

    Rectangle {
        id: viewport
        objectName: "viewport"
        width: Raster.screenWidth
        height: Raster.screenHeight
        // The window is cleared to the same colour: the screen is not filled twice in every
        // frame. The mirror for the second screen takes a layer of it, which needs its own.
        color: appWindow_Root._hdmiState === 2 ? design.screens.generic.backgroundColor
                                               : "transparent"
        layer.enabled: appWindow_Root._hdmiState === 2
        layer.smooth: appWindow_Root._hdmiState === 2

        // The checks before the 3D view, and the one cloud API object of the screens.
        Commands.ManualPipeRotationCheck { id: manualPipeRotationCheck }
        Commands.StartNode3dPositionCheck { id: startNode3dPositionCheck }
        TavrinWebApi {
            id: tavrinWebApiController
            property int lastRequestType: -1
        }
        QtObject {
            id: domainObjectValuesContainer
            property var contextDomainObject
            function rememberValidObject(object) {
                if (object && object.valid)
                    contextDomainObject = object
            }
            // What was entered belongs to its project: another one starts with nothing to copy.
            property Connections _projectChange: Connections {
                target: merivane.appStateData
                function onActiveProjectChanged() {
                    domainObjectValuesContainer.contextDomainObject = undefined
                }
            }
        }
        VelkConnections { id: velk_connections }

        Rectangle {
            id: shutDownRect
            anchors.fill: parent
            z: 5
            visible: false
            color: design.screens.generic.backgroundColor
            Text {
                anchors.centerIn: parent
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: design.misc.messageBoxScreen.fontSize
                text: translator.txt("TxtShutDown", "The system is going to shut down now...")
            }
        }
        Rectangle {
            id: shutDownRectBatteryEmpty
            anchors.fill: parent
            z: 5
            visible: false
            color: design.screens.generic.backgroundColor
            Text {
                anchors.centerIn: parent
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: design.misc.messageBoxScreen.fontSize
                text: translator.txt("TxtShutDownBatteryEmpty",
                                     "Battery empty,\nthe system is going to shut down now...")
            }
        }

        Translator {
            id: translator
            translationClassName: "Tavrin.Merivane.App.SoftShutdownCommand"
        }

        PopupArea {
            id: popUpArea
            objectName: "popUpArea"
            type: "PopupArea"
            anchors.fill: parent
            visible: true
        }

        Item {
            id: videoOutputContainer
            objectName: "videoOutputContainer"
            anchors.fill: parent
            anchors.leftMargin: Raster.rasterSize + Raster.horizontalMargin
            anchors.rightMargin: Raster.rasterSize + Raster.horizontalMargin

            // The zoomable holder of the video; the home screen takes it into its layout.
            VelkControls.FlickableZoom {
                id: flickable_VideoOutput
                objectName: "flickableVideoOutput"
                anchors.centerIn: parent
                width: parent ? parent.width : 0
                height: parent && parent.width > 0
                        && parent.height / parent.width > Raster.videoRatioSd
                        ? Raster.videoRatioSd * width : Raster.videoContentHeight
                // A screen that held the video and is gone leaves it without a place: it
                // comes back here.
                onParentChanged: if (!parent) parent = videoOutputContainer

                Rectangle {
                    id: videoOutputLoader
                    objectName: "videoOutput"
                    width: flickable_VideoOutput.width
                    height: flickable_VideoOutput.height
                    color: "black"

                    QQ.Loader {
                        anchors.fill: parent
                        source: isEmbeddedBuild ? "VideoItemGL.qml" : "VideoItem.qml"
                    }
                }
            }
        }

        Timer {
            id: periodicMouseCheck
            interval: 5000
            repeat: true
            triggeredOnStart: false
            onTriggered: cursor.visible = false
        }

        Image {
            id: cursor
            width: 20
            height: 20
            z: 3
            visible: false
            source: design.icons.cursorIcon.enabled
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            hoverEnabled: true
            z: 3
            onPressed: mouse.accepted = false
            onPositionChanged: {
                cursor.visible = appWindow_Root._hdmiState === 2
                periodicMouseCheck.restart()
                cursor.x = mouse.x
                cursor.y = mouse.y
            }
        }

        ExtraInfoRegionLeftSide {
            id: extraInfoRegionLeftSide
            objectName: "extraInfoRegionLeftSide"
            x: Raster.calcRelativeX(1, extraInfoRegionLeftSide) - 10
            y: 0
            z: -1
            visible: !appWindow_Root.view3dShown && globalCommands.toggleExtraInfoRegions.active
                     && appWindow_Root.extraInfoScreenVisibility
        }
        ExtraInfoRegionRightSide {
            id: extraInfoRegionRightSide
            objectName: "extraInfoRegionRightSide"
            x: Raster.calcRelativeX(9, extraInfoRegionRightSide) - 10
            y: 0
            z: -1
            visible: !appWindow_Root.view3dShown && appWindow_Root.extraInfoScreenVisibility
                     && (globalCommands.toggleExtraInfoRegions.active
                         || (Velk.crawler !== null && Velk.crawler.crawlerAntiRollState === 1))
        }

        Item {
            id: view3dOutputContainer
            anchors.horizontalCenter: parent.horizontalCenter
            // Parked here the window is one pixel wide: its top bar would wrap its floor buttons
            // down over the screens in front.
            clip: true

            // The home screen takes it into its layout; it follows the container it is in.
            Window3d {
                id: window3d
                objectName: "window3d"
                parkingParent: view3dOutputContainer
                width: Math.max(1, parent ? parent.width : 1)
                height: Math.max(1, parent ? parent.height : 1)
            }
        }

        FontLoader {
            id: font_Regular
            name: merivane.appSettings.languageCode === "zh_CN" ? "SimSun" : "DejaVu Sans"
        }
        FontLoader {
            id: font_SemiBold
            name: merivane.appSettings.languageCode === "zh_CN" ? "SimSun" : "DejaVu Sans Bold"
        }

        Design { id: design }
        FormatHelper { id: formatHelper }
        FileSystemHelper { id: fileSystemHelper }
        UrlHelper { id: urlHelper }
        Global { id: globalCommands }
        FileCopyController { id: globalFileCopyController }
        OsdSettings.OsdProfileSaverQuestion { id: osdProfileSaverQuestion }

        PageStack {
            id: pageStack
            objectName: "pageStack"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Raster.horizontalMargin
            anchors.rightMargin: Raster.horizontalMargin
            anchors.top: statusBar.bottom
            anchors.bottom: virtualKeyboard.top
            anchors.bottomMargin: Raster.bottomMargin
        }

        StatusBar {
            id: statusBar
            objectName: "statusBar"
            y: -3
            anchors.left: parent.left
            anchors.right: parent.right
        }

        ScreenManager {
            id: screenManager
            hidePreviousScreen: function(screen) {
                return ["UpdateSettings::StartingUpdateScreen",
                        "UpdateSettings::ShowReleaseNotesScreen",
                        "MessageBox"].indexOf(screen._key) < 0
            }
        }

        InputPanel {
            id: virtualKeyboard
            property bool isOpen: Qt.inputMethod.visible && Velk.system !== null
                                  && !Velk.system.isHardwareKeyboardAvailable()
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 120
            y: appWindow_Root.height
            z: 4
            states: State {
                name: "StateVisible"
                when: virtualKeyboard.isOpen
                PropertyChanges {
                    target: virtualKeyboard
                    y: appWindow_Root.height - virtualKeyboard.height
                }
            }

            Component.onCompleted: VirtualKeyboardSettings.styleName = "corvane2"

            Connections {
                target: merivane.appSettings
                function onLanguageCodeChanged() {
                    var code = merivane.appSettings.languageCode
                    VirtualKeyboardSettings.locale = KeyboardLocales.keyboardLocale(code)
                    VirtualKeyboardSettings.activeLocales = KeyboardLocales.activeLocales(code)
                }
            }
        }

        QtObject {
            id: view3dConstants
            readonly property int maxWidth: 1120
            readonly property int maxHeight: 576
        }

        RegExpValidator {
            id: specialCharacterValidator
            regExp: Validators.specialCharacters
        }

        StandardControls.WaitingBox {
            id: waitingBox_Main
            objectName: "waitingBox_Main"
            visible: false
            z: 10
            onVisibleChanged: console.log("# WAIT " + visible)
        }

        Component {
            id: component_ModelDataAccessor
            ModelDataAccessor { }
        }
    }

    Component.onCompleted: {
        StandardControls.UiControlsPlugin.createModelDataAccessor = function() {
            // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
            // object. What holds it keeps it.
            return component_ModelDataAccessor.createObject(null)
        }
        Raster.rootItem = pageStack
        screenManager.init(pageStack)
        MessageBox.init(screenManager, UiMessenger)
        screenManager.show("Screens::InspectionScreen", {})
        appWindow_Root.visibility = Window.Windowed
        // The unit's only window takes the keyboard focus, which the virtual keyboard needs to
        // stay open under an X server without a window manager.
        appWindow_Root.requestActivate()
        if (Velk.controlPanel) {
            SdCardCheck.check(Velk.controlPanel.sdcardStatus, {
                                  controlPanel: Velk.controlPanel,
                                  power: Velk.power,
                                  uiHelper: Velk.uiHelper
                              }, {
                                  messageBox: MessageBox,
                                  messenger: UiMessenger,
                                  translator: translator
                              })
        }
        MetaModels.init()
        MetaModels.initEditModel()
    }
}
