import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"

// The element tables in nine tabs. The inspection tabs are covered unless a project with a
// catalog is active. A preview closes the screen and hands the element's row to the overview.
ScreenBase {
    id: screen

    // The inspection texts need a project with a catalog: an active one that is not simple.
    readonly property var _state: typeof merivane !== "undefined" && merivane
                                  ? merivane.appStateData : null
    property bool projectWithCatalog: !!(_state && _state.activeProject
                                         && _state.activeProject.valid
                                         && !_state.simpleProjectActive)
    property int currentTab: 0
    property var screens: screenManager
    property var profiles: typeof VideoOverlayProfiles !== "undefined" ? VideoOverlayProfiles : null
    readonly property var tabDefinitions: [
        { key: "TxtOsdSettingsTableTabSystemText", text: "System Text", type: "^SystemText$",
          tableKey: "", kind: "system" },
        { key: "TxtOsdSettingsTableTabStaticText", text: "Static Text", type: "^StaticText",
          tableKey: "", kind: "static", deletable: true },
        { key: "TxtOsdSettingsTableTabInspectionText", text: "Inspection Text", type: "^InspText$",
          tableKey: "SEC*", kind: "inspection", inspection: true },
        { key: "TxtOsdSettingsTableTabInspectionStaticText", text: "Insp. Text Static",
          type: "^InspStaticText$", tableKey: "SEC*", kind: "inspectionStatic", inspection: true },
        { key: "TxtOsdSettingsTableTabNodeInspectionText", text: "Node Insp. Text",
          type: "^InspText$", tableKey: "NOD*", kind: "inspection", inspection: true },
        { key: "TxtOsdSettingsTableTabNodeInspectionStaticText", text: "Node Insp. Static",
          type: "^InspStaticText$", tableKey: "NOD*", kind: "inspectionStatic", inspection: true },
        { key: "TxtOsdSettingsTableTabFreePicture", text: "Free Picture", type: "^FreePicture$",
          tableKey: "", kind: "picture", deletable: true },
        { key: "TxtOsdSettingsTableTabFreeText", text: "Free Text", freeText: true },
        { key: "TxtOsdSettingsTableTabGeneral", text: "General", general: true }
    ]

    signal previewRequested(var element)

    readonly property alias picker: picker
    readonly property alias fileDialog: fileDialog

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsTabs" }
    Translator { id: overviewTr
                 translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }

    caption: overviewTr.txt("TxtCaption", "OSD Settings") + " "
             + (profiles && profiles.currentProfile ? " / " + profiles.currentProfile.caption : "")
    cacheable: true

    function table(index) { return pages.itemAt(index).item }

    function enter() { pages.loaded = true }

    // Dropped while the profiles screen is open; built again on the next visit.
    function unloadTabs() { pages.loaded = false }

    function returnToOverview(value) {
        result = value
        if (screens)
            screens.close()
    }

    Rectangle {
        anchors.fill: parent
        color: "#202020"
    }

    // Home and menu first let the profile saver ask about unsaved changes, as on the overview;
    // back returns to the overview without a choice.
    component LeavingCommand: CommandBase {
        property CommandBase navigation: null
        text: navigation ? navigation.text : ""
        icon: navigation ? navigation.icon : null
        active: navigation ? navigation.active : false
        function run() {
            running = false
            var target = navigation
            var saver = typeof OsdProfileSaver !== "undefined" ? OsdProfileSaver : null
            if (saver)
                saver.saveOnLeave(function() { target.execute() })
            else
                target.execute()
        }
    }
    LeavingCommand { id: leaveHome; navigation: globalCommands.goToHome }
    LeavingCommand { id: leaveMenu; navigation: globalCommands.toggleDashboardMenu }
    CommandBase {
        id: backToOverview
        text: globalCommands.goBack.text
        icon: globalCommands.goBack.icon
        function run() {
            running = false
            screen.returnToOverview(undefined)
        }
    }

    CommandPanelBase {
        id: commandPanel
        Component.onCompleted: {
            homeButton.commandObject = leaveHome
            menuButton.commandObject = leaveMenu
            backButton.commandObject = backToOverview
        }
    }

    // Between the command columns.
    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: commandPanel.rasterWidth
        anchors.rightMargin: commandPanel.rasterWidth

        Row {
            id: tabs
            width: parent.width
            height: 48
            Repeater {
                model: screen.tabDefinitions
                Rectangle {
                    width: tabs.width / screen.tabDefinitions.length
                    height: tabs.height
                    color: index === screen.currentTab ? "#4a6a9a" : "#303030"
                    border.color: "#202020"
                    Text {
                        anchors.fill: parent
                        anchors.margins: 2
                        color: "white"
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        text: tr.txt(modelData.key, modelData.text)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.currentTab = index
                    }
                }
            }
        }

        StackLayoutItem {
            id: pages
            anchors.top: tabs.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            currentIndex: screen.currentTab
            definitions: screen.tabDefinitions
            projectWithCatalog: screen.projectWithCatalog
            screens: screen.screens
            picker: picker
            fileDialog: fileDialog
            onPreviewRequested: {
                screen.previewRequested(element)
                screen.returnToOverview(sourceRow)
            }
            onFreeTextPreviewRequested: screen.returnToOverview({ row: sourceRow, text: text })
        }
    }

    OsdColorPicker { id: picker }

    UsbDriveFileDialog { id: fileDialog }
}
