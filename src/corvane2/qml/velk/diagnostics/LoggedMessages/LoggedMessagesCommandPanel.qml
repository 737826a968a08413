import QtQuick 2.15
import Tavrin.Types 1.0
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import velk.controls 1.0
import velk.systemcontrol 1.0
import "../../../utils"
import "LoggedMessagesLogic.js" as Logic

// The filter buttons, the button that removes every filter and the export of the log to a USB
// stick. The buttons follow the filter however it was set (logFilterSet).
CommandPanelBase {
    id: panel

    property var controller: typeof logMsgController !== "undefined" ? logMsgController : null
    // The USB drive file dialog; made on first use when nobody hands one in.
    property var usbDialog: null
    property alias waiting: waitingAnimation.visible
    property alias filterAtexCommand: filterAtex
    property alias filterErrorCommand: filterError
    property alias filterWarningCommand: filterWarning
    property alias filterInfoCommand: filterInfo
    property alias removeFiltersCommand: removeFilters
    property alias exportCommand: exportLog
    default property alias tableData: tableArea.data

    function applyFilterButtons() {
        var filter = Logic.filterFromButtons(filterAtex.active, filterError.active,
                                             filterWarning.active, filterInfo.active,
                                             VelkMessage.Atex,
                                             { error: UiMessageTypes.Error,
                                               warning: UiMessageTypes.Warning,
                                               info: UiMessageTypes.Info })
        if (controller)
            controller.setLogModelFilter(filter.categories, filter.levels, "")
    }

    function dialog() {
        if (!usbDialog)
            usbDialog = Qt.createQmlObject("import commandobjects 1.0; UsbDriveFileDialog { }",
                                           panel, "UsbDriveFileDialog")
        return usbDialog
    }

    function releaseUsb() {
        if (usbDialog && typeof usbDialog.onUSBAccessFinalized === "function")
            usbDialog.onUSBAccessFinalized()
    }

    function closeDialog() {
        if (usbDialog && typeof usbDialog.onDialogClose === "function")
            usbDialog.onDialogClose()
    }

    // The log's controller comes once the database's start-up cleaning has finished.
    function tellLogNotReady() {
        UiMessenger.info(texts.txt("LogExportErrorCaption", "Failed to export the logged messages"),
                         texts.txt("LogNotReadyMessage",
                                   "The logged messages are still being prepared. Please try again in a moment."))
    }

    // A filter button without the log would show a filter that nothing applies.
    function toggleFilter(command) {
        if (!controller) {
            UiMessenger.info(texts.txt("LogNotReadyCaption", "Logged messages not ready"),
                             texts.txt("LogNotReadyMessage",
                                       "The logged messages are still being prepared. Please try again in a moment."))
            return
        }
        command.active = !command.active
        applyFilterButtons()
    }

    function onFolderChosen(paths) {
        var path = Array.isArray(paths) ? (paths.length > 0 ? String(paths[0]) : "")
                                        : (paths ? String(paths) : "")
        if (path !== "" && controller) {
            waitingAnimation.visible = true
            controller.exportLogToUsb(path)
        } else {
            releaseUsb()
            if (path !== "")
                tellLogNotReady()
        }
        closeDialog()
    }

    function startExport() {
        if (!controller) {
            tellLogNotReady()
            return
        }
        var usbDialog = dialog()
        usbDialog.msgBoxCaption = texts.msg("MsgImportUserSettings", "Confirmation required")
        usbDialog.msgBoxText = texts.msg("MsgExportLoggedMessaged",
                                               "Do you want to export the logged messages to your USB stick?")
                + "<ul>" + "<li>"
                + texts.msg("MsgImportUserSettingsLine1",
                            "Please be sure that a USB stick is correctly inserted.")
                + "</li>"
        usbDialog.fileSelection = false
        usbDialog.allowCreateFolder = true
        usbDialog.disallowBrowsingUp = false
        usbDialog.exportMode = true
        usbDialog.fileDialogCallback = onFolderChosen
        usbDialog.run()
    }

    Translator { id: texts; translationClassName: "Velk.Corvane.App.LoggedMessagesCommandPanel" }

    // A new panel's buttons show no filter, so the list starts without one: the view may still
    // hold the filter of a panel that is gone (closing a project clears the screen cache).
    Component.onCompleted: {
        if (controller)
            controller.setLogModelFilter([], [], "")
    }

    Connections {
        target: panel.controller
        ignoreUnknownSignals: true
        function onLogFilterSet(categories, levels, body) {
            removeFilters.enabled = categories.length > 0 || levels.length > 0 || body !== ""
            filterAtex.active = Logic.listHas(categories, VelkMessage.Atex)
            filterError.active = Logic.listHas(levels, UiMessageTypes.Error)
            filterWarning.active = Logic.listHas(levels, UiMessageTypes.Warning)
            filterInfo.active = Logic.listHas(levels, UiMessageTypes.Info)
        }
        function onLogExportFinished(success) {
            waitingAnimation.visible = false
            panel.releaseUsb()
            if (success) {
                UiMessenger.info(texts.txt("ExportSuccessfulCaption", "Export successful"),
                                 texts.txt("TxtInfoExportSuccessful",
                                           "Export successful. Close this dialog and then you can safely remove the USB stick."))
            } else {
                UiMessenger.info(texts.txt("CopyErrorCaption", "Failed to copy crashDump"),
                                 texts.txt("CopyErrorMessage", "A copy error has occured"))
            }
        }
    }

    Item {
        id: tableArea
        anchors.fill: parent
    }

    // The shell's turning wheel; it swallows the taps on the table while exporting.
    Controls.WaitingAnimation {
        id: waitingAnimation
        objectName: "waitingAnimation"
        anchors.fill: tableArea
        visible: false
    }

    CommandBase {
        id: filterAtex
        hasActiveState: true
        icon: design.icons.filterAtex
        text: texts.txt("TxtButtonFilterAtexMessages", "Filter\nATEX\nMessages")
        function run() { panel.toggleFilter(filterAtex); running = false }
    }
    CommandBase {
        id: filterError
        hasActiveState: true
        icon: design.icons.filterError
        text: texts.txt("TxtButtonFilterErrorMessages", "Filter\nError\nMessages")
        function run() { panel.toggleFilter(filterError); running = false }
    }
    CommandBase {
        id: filterWarning
        hasActiveState: true
        icon: design.icons.filterWarning
        text: texts.txt("TxtButtonFilterWarningMessages", "Filter\nWarning\nMessages")
        function run() { panel.toggleFilter(filterWarning); running = false }
    }
    CommandBase {
        id: filterInfo
        hasActiveState: true
        icon: design.icons.filterInfo
        text: texts.txt("TxtButtonFilterInfoMessages", "Filter\nInfo\nMessages")
        function run() { panel.toggleFilter(filterInfo); running = false }
    }
    CommandBase {
        id: removeFilters
        enabled: false
        active: true
        icon: design.icons.resetMessageFilters
        text: texts.txt("TxtButtonRemoveFilters", "Remove\nMessage\nFilters")
        function run() {
            if (panel.controller)
                panel.controller.setLogModelFilter([], [], "")
            enabled = false
            running = false
        }
    }
    CommandBase {
        id: exportLog
        // One export at a time: a second one would take over the first one's end and release
        // the stick while the first still writes.
        executionEnabled: !waitingAnimation.visible
        icon: design.icons.exportButton
        text: texts.txt("TxtExportLoggedMessagesToUSB", "Export\nLogged\nMessages\nto USB")
        function run() { panel.startExport(); running = false }
    }

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "filterAtexButton"; commandObject: filterAtex }
        CommandButton { objectName: "filterErrorButton"; commandObject: filterError }
        CommandButton { objectName: "filterWarningButton"; commandObject: filterWarning }
        CommandButton { objectName: "filterInfoButton"; commandObject: filterInfo }
        CommandButton { objectName: "removeFiltersButton"; commandObject: removeFilters }
        CommandButton { objectName: "exportButton"; commandObject: exportLog }
    }
}
