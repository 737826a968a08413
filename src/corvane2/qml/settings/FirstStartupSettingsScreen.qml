import QtQuick 2.15
import commandobjects 1.0
import controls 1.0 as StandardControls
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0

// Asked once on a fresh unit: language and unit system.
ScreenBase {
    id: screen

    property var settings: merivane.appSettings
    property int languageRow: 0
    property int localeRow: 1
    property alias languageList: languageList
    property alias localeList: localeList

    caption: translator.txt("LanguageAndTimeStartup", "Language & Time Startup")

    function confirm() {
        settings.languageCode = LocaleSettingsModel.get(languageRow).localeCode
        settings.localeCode = localeModel[localeRow].code
        settings.setCustomSetting("FIRST_START", "FALSE")
        screenManager.close()
    }

    Translator { id: translator; translationClassName: "Tavrin.Merivane.App.LanguageAndTimeSupportScreen" }
    // The two unit systems and the locale each stands for.
    readonly property var localeModel: [
        { name: translator.txt("TxtLabelLanguageImperial", "Imperial"), code: "en_US" },
        { name: translator.txt("TxtLabelLanguageMetric", "Metric"), code: "de_DE" }
    ]

    CommandPanelBase {
        id: panel

        Rectangle {
            anchors.fill: parent
            color: design.colors.listViewBackground

            // The open language list reaches far below the screen: the operator flicks to its
            // lower rows.
            Flickable {
                id: flick
                objectName: "settingsFlick"
                anchors.fill: parent
                contentHeight: content.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: content
                    width: flick.width
                    spacing: 10
                    StandardControls.Label {
                        x: 20
                        font.bold: true
                        text: "WELCOME"
                    }
                    StandardControls.Label {
                        x: 20
                        text: "Please select your preferred settings."
                    }
                    SettingsRow {
                        rowIndex: 0
                        z: 3
                        title: translator.txt("TxtLabelLanguage", "Language:")
                        StandardControls.ComboBox {
                            id: languageList
                            objectName: "languageList"
                            width: parent.width
                            model: LocaleSettingsModel
                            textRole: "displayName"
                            currentIndex: screen.languageRow
                            onCurrentIndexChanged: screen.languageRow = Math.max(0, currentIndex)
                        }
                    }
                    SettingsRow {
                        rowIndex: 1
                        z: 2
                        title: translator.txt("TxtLabelLocales", "Locales:")
                        StandardControls.ComboBox {
                            id: localeList
                            objectName: "localeList"
                            width: parent.width
                            model: screen.localeModel
                            textRole: "name"
                            currentIndex: screen.localeRow
                            onCurrentIndexChanged: screen.localeRow = Math.max(0, currentIndex)
                        }
                    }
                }
            }
        }
    }

    Column {
        parent: panel.leftPanel
        CommandButton { }
        CommandButton { }
        CommandButton { }
        CommandButton { }
        CommandButton { }
        CommandButton {
            objectName: "confirmButton"
            commandObject: CommandBase {
                text: translator.txt("TxtConfirmStartSelectionBtn", "Yes")
                icon: design.icons.ok
                function run() {
                    running = false
                    screen.confirm()
                }
            }
        }
    }
}
