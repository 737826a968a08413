import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.controls 1.0

// Import/export in a sliding panel and the factory reset.
CommandPanelBase {
    id: panel

    property var screen: null
    property alias importExportPanel: importExport

    Translator { id: translator; translationClassName: "Velk.Corvane.App.SettingsPlusCommandPanel" }
    Translator { id: mdbExportTranslator; translationClassName: "Velk.Corvane.App.ExportMdbFiles" }
    Translator { id: mdbImportTranslator; translationClassName: "Velk.Corvane.App.ImportMdbFiles" }

    Column {
        parent: panel.leftPanel
        CommandButton {
            objectName: "importExportButton"
            commandObject: CommandBase {
                text: translator.txt("TxtImportExportButton", "Import\nExport")
                icon: design.icons.importButton
                active: importExport.expanded
                function run() {
                    running = false
                    importExport.expanded = !importExport.expanded
                }
            }
        }
        CommandButton {
            objectName: "webSettingsButton"
            commandObject: CommandBase {
                text: translator.txt("TxtWebSettingsButton", "Tavrin Web")
                icon: design.icons.openTavrinWeb
                function run() {
                    running = false
                    screenManager.show("Settings::WebSettingsScreen", {})
                }
            }
        }
        CommandButton { }
        CommandButton { }
        CommandButton { }
        CommandButton {
            objectName: "factoryResetButton"
            commandObject: CommandBase {
                text: translator.txt("FactoryReset", "Factory\nReset")
                icon: design.icons.factoryReset
                function run() {
                    running = false
                    panel.screen.factoryReset()
                }
            }
        }
    }

    SlidingPanel {
        id: importExport
        objectName: "importExportPanel"
        parent: panel.leftPanel
        width: 0
        height: panel.rasterWidth
        fullWidth: 4 * panel.rasterWidth
        Row {
            CommandButton {
                objectName: "exportUserSettingsButton"
                commandObject: CommandBase {
                    text: translator.txt("ExportUserSettings", "Export\nUser\nSettings")
                    icon: design.icons.exportButton
                    function run() { running = false; panel.screen.exportUserSettings() }
                }
            }
            CommandButton {
                objectName: "importUserSettingsButton"
                commandObject: CommandBase {
                    text: translator.txt("ImportUserSettings", "Import\nUser\nSettings")
                    icon: design.icons.importButton
                    function run() { running = false; panel.screen.importUserSettings() }
                }
            }
            CommandButton {
                objectName: "exportMdbButton"
                commandObject: CommandBase {
                    available: panel.screen ? panel.screen.externalDrivesAllowed : false
                    executionEnabled: available
                    text: mdbExportTranslator.txt("ExportMdbFiles", "Export\nMDB\nFiles")
                    icon: design.icons.exportButton
                    function run() { running = false; panel.screen.exportMdb() }
                }
            }
            CommandButton {
                objectName: "importMdbButton"
                commandObject: CommandBase {
                    available: panel.screen ? panel.screen.externalDrivesAllowed : false
                    executionEnabled: available
                    text: mdbImportTranslator.txt("ImportMdbFiles", "Import\nMDB\nFiles")
                    icon: design.icons.importButton
                    function run() { running = false; panel.screen.importMdb() }
                }
            }
        }
    }
}
