import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0 as VelkControls
import "../../utils"

// The plan preview's buttons, in the left column: with the options box hidden the plan commands,
// with it shown the legend profiles and the box's OK and Cancel. Home, menu and back stay.
VelkControls.CommandPanelBase {
    id: panel

    property bool optionsShown: false
    property bool idle: true
    property bool hasPhoto: false
    property bool data3DIncluded: true

    signal optionsToggled()
    signal takeNewPhoto()
    signal changePhoto()
    signal legendProfiles()
    signal optionsAccepted()
    signal optionsCancelled()
    signal createDocument()
    signal printToUsb()
    signal abortChanges()
    signal cancelOperation()

    Translator { id: tr; translationClassName: "Velk.Corvane.App.PlanPreviewCommandPanel" }

    readonly property var _icons: typeof design !== "undefined" ? design.icons : null

    component PanelCommand: CommandBase {
        property var action: null
        function run() {
            running = false
            if (action)
                action()
        }
    }

    PanelCommand {
        id: optionsCommand
        text: tr.txt("TxtAsBuiltPlanOptions", "As Built Plan\noptions")
        icon: panel._icons ? panel._icons.settingsPlus : null
        available: !panel.optionsShown && panel.data3DIncluded
        // Also while a report is made: their OK asks for a new preview after it.
        executionEnabled: available
        action: function() { panel.optionsToggled() }
    }
    PanelCommand {
        id: takePhotoCommand
        text: tr.txt("TxtButtonTakeNew3DPhoto", "Take New\n3D photo")
        icon: panel._icons ? panel._icons.button3D2DTakePhoto : null
        available: !panel.optionsShown
        executionEnabled: available && panel.idle
        action: function() { panel.takeNewPhoto() }
    }
    PanelCommand {
        id: legendCommand
        text: tr.txt("TxtButtonLegendProfileManager", "Legend Profile Manager")
        icon: panel._icons ? panel._icons.osdTables : null
        available: panel.optionsShown
        executionEnabled: available
        action: function() { panel.legendProfiles() }
    }
    PanelCommand {
        id: changePhotoCommand
        text: tr.txt("TxtButtonChange3DPhoto", "Change\n3D photo")
        icon: panel._icons ? panel._icons.button3DSwitchView : null
        available: !panel.optionsShown
        executionEnabled: available && panel.idle && panel.hasPhoto
        action: function() { panel.changePhoto() }
    }
    PanelCommand {
        id: okCommand
        text: tr.txt("TxtButtonAsBuiltOk", "OK")
        icon: panel._icons ? panel._icons.ok : null
        available: panel.optionsShown
        executionEnabled: available
        action: function() { panel.optionsAccepted() }
    }
    PanelCommand {
        id: createDocumentCommand
        text: tr.txt("TxtBtnAsBuiltPlanCreateDocument", "Create document")
        icon: panel._icons ? panel._icons.printToDocument : null
        available: !panel.optionsShown
        executionEnabled: available && panel.idle
        action: function() { panel.createDocument() }
    }
    PanelCommand {
        id: printToUsbCommand
        text: tr.txt("TxtBtnPrintToUSB", "Print To\nUSB")
        icon: panel._icons ? panel._icons.printToUSB : null
        available: !panel.optionsShown
        executionEnabled: available && panel.idle
        action: function() { panel.printToUsb() }
    }
    PanelCommand {
        id: cancelCommand
        text: panel.optionsShown ? tr.txt("TxtButtonAsBuiltCancel", "Cancel")
                                 : tr.txt("TxtButtonAsBuiltAbortChagnes", "Abort changes")
        icon: panel._icons ? panel._icons.cancel : null
        executionEnabled: panel.optionsShown || panel.idle
        action: function() {
            if (panel.optionsShown)
                panel.optionsCancelled()
            else
                panel.abortChanges()
        }
    }
    PanelCommand {
        id: cancelOperationCommand
        text: tr.txt("TxtBtnCancelOperation", "Cancel Operation")
        icon: panel._icons ? panel._icons.stop : null
        available: !panel.idle
        executionEnabled: available
        action: function() { panel.cancelOperation() }
    }

    Column {
        parent: panel.leftPanel
        VelkControls.CommandButton { objectName: "optionsButton"; commandObject: optionsCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "legendProfilesButton"; commandObject: legendCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "okButton"; commandObject: okCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "takePhotoButton"; commandObject: takePhotoCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "changePhotoButton"; commandObject: changePhotoCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "createDocumentButton"; commandObject: createDocumentCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "printToUsbButton"; commandObject: printToUsbCommand; alwaysVisible: false }
        VelkControls.CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        VelkControls.CommandButton { objectName: "cancelOperationButton"; commandObject: cancelOperationCommand; alwaysVisible: false }
    }
}
