import QtQuick 2.15
import VideoOverlay 1.0
import velk.controls 1.0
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
    property bool hiddenOnce: false
    property bool emptyFreeTextShown: false

    readonly property alias selectionLayer: layer
    readonly property alias details: details
    readonly property alias simulation: simulation
    readonly property alias picker: picker
    readonly property alias commandPanel: commandPanel
    readonly property alias timeoutSimulation: timeoutSimulation
    readonly property var selectedElement: layer.selectedElement
    readonly property string topKey: screens && screens.pageStack.currentItem
                                     ? screens.pageStack.currentItem._key : ""
    readonly property bool onTop: topKey === "" || topKey === screenKey
    readonly property var freeText: elementModel.freeText

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.OsdSettingsPreviewScreen" }

    caption: tr.txt("TxtCaption", "OSD Settings") + " "
             + (profiles && profiles.currentProfile ? " / " + profiles.currentProfile.caption : "")
    cacheable: true

    onScreenEntered: {
        elementModel.clearInspectionPreview()
        simulation.reset()
        if (!hiddenOnce) {
            hiddenOnce = true
            elementModel.hideNotPermanentElements()
        }
    }

    onScreenLeft: {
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

    // Home, menu and back first let the profile saver ask about unsaved changes.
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

    CommandPanelBase {
        id: commandPanel
        anchors.fill: parent

        onHomeClicked: screen.leaveBy(goHome)
        onMenuClicked: screen.leaveBy(goMenu)
        onBackClicked: screen.leaveBy(goBack)

        leftPanel: [
            OsdDetailsPanel {
                id: details
                width: 150
                element: layer.selectedElement
                picker: picker
                videoScreenWidth: screen.raster.videoScreenWidth
                videoScreenHeight: screen.raster.videoScreenHeight
                emptyFreeTextShown: screen.emptyFreeTextShown
                visibilityAvailable: !timeoutSimulation.running
                onVisibilityToggled: screen.startTimeoutSimulation(element)
            }
        ]

        rightPanel: [
            CommandButton {
                objectName: "profilesButton"
                text: panelTr.txt("OsdSettingsProfiles", "Osd Settings Profiles")
                active: screen.topKey === screen.profilesKey
                onClicked: screen.toggleProfiles()
            },
            CommandButton {
                objectName: "poolButton"
                text: panelTr.txt("OsdSettingsPool", "Osd Settings Pool")
                active: screen.topKey === screen.tableKey
                onClicked: screen.togglePool()
            },
            CommandButton {
                objectName: "nodeSimulationButton"
                text: panelTr.txt("OsdNodeInspectionElements", "Node Inspection Simulation")
                enabled: screen.projectActive && screen.onTop
                active: simulation.mode === "node"
                onClicked: simulation.toggle("node")
            },
            CommandButton {
                objectName: "sectionSimulationButton"
                text: panelTr.txt("OsdSectionInspectionElements", "Section Inspection Simulation")
                enabled: screen.projectActive && screen.onTop
                active: simulation.mode === "section"
                onClicked: simulation.toggle("section")
            },
            CommandButton {
                objectName: "freeTextBoxButton"
                text: panelTr.txt("OsdSettingsPoolButtonFreeTextSimulation",
                                  "Free Text Box Simulation")
                enabled: screen.onTop
                active: screen.freeText !== null && screen.freeText.visible
                onClicked: screen.toggleFreeTextBox()
            }
        ]

        Rectangle {
            id: video
            anchors.centerIn: parent
            width: screen.raster.videoContentWidth
            height: screen.raster.videoContentHeight
            color: "black"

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
