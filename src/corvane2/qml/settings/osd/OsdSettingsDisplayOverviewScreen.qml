import QtQuick 2.15
import VideoOverlay 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../../utils"
import "OsdSettingsLogic.js" as Logic

// The live picture with the selectable elements, the selected element's details and the
// commands of the overlay settings.
ScreenBase {
    id: screen

    readonly property string screenKey: "OsdSettings::OsdSettingsDisplayOverviewScreen"
    readonly property string tableKey: "OsdSettings::OsdSettingsTableScreen"
    readonly property string profilesKey: "OsdSettings::OsdSettingsProfilesScreen"

    property var elementModel: VideoOverlayElementListModel
    property var raster: Raster
    property var screens: screenManager
    property var profileSaver: OsdProfileSaver
    property var profiles: typeof VideoOverlayProfiles !== "undefined" ? VideoOverlayProfiles : null
    // The application state's active project, where the shell publishes one.
    property bool projectActive: merivane.appStateData !== undefined && merivane.appStateData
                                 ? merivane.appStateData.activeProject.valid : false
    // Passed by the menu and the dashboard at every show; a cached screen must have it, or the
    // second show fails on the assignment.
    property bool hideElementsOnStart: false
    property bool hiddenOnce: false
    property bool emptyFreeTextShown: false

    readonly property alias selectionLayer: layer
    readonly property alias details: details
    readonly property alias simulation: simulation
    readonly property alias picker: picker
    readonly property alias commandPanel: commandPanel
    readonly property alias timeoutSimulation: timeoutSimulation
    readonly property var selectedElement: layer.selectedElement
    // The program's screen manager holds its page stack as `_stackView`.
    readonly property var _stack: !screens ? null
                                           : screens.pageStack !== undefined ? screens.pageStack
                                                                             : screens._stackView
    readonly property string topKey: _stack && _stack.currentItem ? _stack.currentItem._key : ""
    readonly property bool onTop: topKey === "" || topKey === screenKey
    readonly property var freeText: elementModel.freeText

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.OsdSettingsPreviewScreen" }

    caption: tr.txt("TxtCaption", "OSD Settings") + " "
             + (profiles && profiles.currentProfile ? " / " + profiles.currentProfile.caption : "")
    cacheable: true

    function enter() {
        // The live picture, with the overlay the painter draws into it, lies under the
        // selection layer while this screen is shown; home takes it back.
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
        elementModel.clearInspectionPreview()
        simulation.reset()
        if (!hiddenOnce) {
            hiddenOnce = true
            elementModel.hideNotPermanentElements()
        }
    }

    function leave() {
        layer.selectedElement = null
        timeoutSimulation.stop()
        elementModel.hideNotPermanentElements()
        elementModel.clearInspectionPreview()
        simulation.reset()
        emptyFreeTextShown = false
    }

    // A visible element with a time-out stays selected for that long.
    function startTimeoutSimulation(element) {
        timeoutSimulation.stop()
        if (!element || !element.visible || element.timeout <= 0)
            return
        timeoutSimulation.element = element
        timeoutSimulation.interval = element.timeout * 1000
        timeoutSimulation.start()
        element.startTimer()
    }

    function elementAtRow(row) {
        return elementModel.data(elementModel.index(row, 0), 0)
    }

    function showEmptyFreeText() {
        var element = freeText
        if (!element)
            return
        element.text = Logic.emptyFreeTextBox(element.maxlinenumber)
        element.caption = Array(19).join(" ") + "\n"
        element.baseVisible = true
        emptyFreeTextShown = true
    }

    function hideFreeText() {
        var element = freeText
        if (!element)
            return
        element.text = ""
        element.baseVisible = false
        emptyFreeTextShown = false
    }

    // What the table screen hands back: an element's row, or a row with a free text.
    function takeTableResult(result) {
        if (result === undefined || result === null)
            return
        if (typeof result === "object") {
            if (result.text.length === 0) {
                showEmptyFreeText()
            } else {
                freeText.text = result.text
                freeText.baseVisible = true
                emptyFreeTextShown = false
            }
            layer.selectedElement = elementAtRow(result.row)
            return
        }
        var element = elementAtRow(result)
        if (!element)
            return
        layer.selectedElement = element
        if (element.enabled)
            element.baseVisible = true
        startTimeoutSimulation(element)
        simulation.countElement(element)
    }

    function toggleProfiles() {
        if (topKey === profilesKey) {
            screens.close()
            return
        }
        var table = screens._screens[tableKey]
        if (table && table.unloadTabs)
            table.unloadTabs()
        if (topKey === tableKey)
            screens.close()
        screens.show(profilesKey, {})
    }

    function togglePool() {
        if (topKey === tableKey) {
            screens.close()
            return
        }
        if (topKey === profilesKey)
            screens.close()
        screens.show(tableKey, { screenCallback: takeTableResult })
    }

    function toggleFreeTextBox() {
        if (freeText && freeText.visible)
            hideFreeText()
        else
            showEmptyFreeText()
    }

    function leaveBy(navigate) {
        profileSaver.saveOnLeave(navigate)
    }

    OsdInspectionSimulation {
        id: simulation
        elementModel: screen.elementModel
    }

    Timer {
        id: timeoutSimulation
        property var element: null
        onTriggered: {
            if (layer.selectedElement === element)
                layer.selectedElement = null
            element = null
        }
    }

    // Home, menu and back first let the profile saver ask about unsaved changes.
    component LeavingCommand: CommandBase {
        property CommandBase navigation: null
        text: navigation ? navigation.text : ""
        icon: navigation ? navigation.icon : null
        active: navigation ? navigation.active : false
        function run() {
            running = false
            var target = navigation
            screen.leaveBy(function() { target.execute() })
        }
    }
    LeavingCommand { id: leaveHome; navigation: globalCommands.goToHome }
    LeavingCommand { id: leaveMenu; navigation: globalCommands.toggleDashboardMenu }
    LeavingCommand { id: leaveBack; navigation: globalCommands.goBack }

    CommandPanelBase {
        id: commandPanel
        anchors.fill: parent

        Component.onCompleted: {
            homeButton.commandObject = leaveHome
            menuButton.commandObject = leaveMenu
            backButton.commandObject = leaveBack
        }

        Column {
            parent: commandPanel.leftPanel
            CommandButton {
                objectName: "profilesButton"
                commandObject: CommandBase {
                    text: panelTr.txt("OsdSettingsProfiles", "Osd Settings Profiles")
                    active: screen.topKey === screen.profilesKey
                    function run() {
                        running = false
                        screen.toggleProfiles()
                    }
                }
            }
            CommandButton {
                objectName: "poolButton"
                commandObject: CommandBase {
                    text: panelTr.txt("OsdSettingsPool", "Osd Settings Pool")
                    active: screen.topKey === screen.tableKey
                    function run() {
                        running = false
                        screen.togglePool()
                    }
                }
            }
            CommandButton {
                objectName: "nodeSimulationButton"
                commandObject: CommandBase {
                    text: panelTr.txt("OsdNodeInspectionElements", "Node Inspection Simulation")
                    executionEnabled: screen.projectActive && screen.onTop
                    active: simulation.mode === "node"
                    function run() {
                        running = false
                        simulation.toggle("node")
                    }
                }
            }
            CommandButton {
                objectName: "sectionSimulationButton"
                commandObject: CommandBase {
                    text: panelTr.txt("OsdSectionInspectionElements",
                                      "Section Inspection Simulation")
                    executionEnabled: screen.projectActive && screen.onTop
                    active: simulation.mode === "section"
                    function run() {
                        running = false
                        simulation.toggle("section")
                    }
                }
            }
            CommandButton {
                objectName: "freeTextBoxButton"
                commandObject: CommandBase {
                    text: panelTr.txt("OsdSettingsPoolButtonFreeTextSimulation",
                                      "Free Text Box Simulation")
                    executionEnabled: screen.onTop
                    active: screen.freeText !== null && screen.freeText.visible
                    function run() {
                        running = false
                        screen.toggleFreeTextBox()
                    }
                }
            }
        }

        // Beside the left column, over the picture's edge.
        OsdDetailsPanel {
            id: details
            z: 2
            width: 150
            element: layer.selectedElement
            picker: picker
            videoScreenWidth: screen.raster.videoScreenWidth
            videoScreenHeight: screen.raster.videoScreenHeight
            emptyFreeTextShown: screen.emptyFreeTextShown
            visibilityAvailable: !timeoutSimulation.running
            onVisibilityToggled: screen.startTimeoutSimulation(element)
        }

        Rectangle {
            id: video
            anchors.centerIn: parent
            width: screen.raster.videoContentWidth
            height: screen.raster.videoContentHeight
            color: "black"

            Item {
                id: videoHolder
                objectName: "videoHolder"
                anchors.fill: parent
                clip: true
            }

            OsdSelectionLayer {
                id: layer
                anchors.fill: parent
                elementModel: screen.elementModel
                videoScreenWidth: screen.raster.videoScreenWidth
                videoScreenHeight: screen.raster.videoScreenHeight
            }
        }
    }

    OsdColorPicker { id: picker }
}
