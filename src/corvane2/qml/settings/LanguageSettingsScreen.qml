import QtQuick 2.15
// The utilities bring a loading indicator named Loader.
import QtQuick 2.15 as QQ
import controls 1.0 as StandardControls
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import Tavrin.UiMessenger 1.0

// Language, unit system, time and date of the unit.
ScreenBase {
    id: screen

    property var settings: merivane.appSettings
    property var osSettings: typeof OsSettings !== "undefined" ? OsSettings : null
    // The participant models; null where the database types are missing.
    property var metaModels: metaModelsLoader.item ? metaModelsLoader.item.models : null
    readonly property bool projectActive: merivane.appStateData && merivane.appStateData.activeProject
                                          ? merivane.appStateData.activeProject.valid === true : false
    readonly property bool waiting: metaModels !== null && metaModels.templateLoading === true
    property alias languageList: languageList
    property alias localeList: localeList

    caption: translator.txt("LanguageAndTimeSupport", "Language & Time Support")

    function chooseLanguage(row) {
        if (row < 0 || row >= LocaleSettingsModel.count)
            return
        var entry = LocaleSettingsModel.get(row)
        settings.languageCode = entry.localeCode
        if (!projectActive && entry.defaultTemplateId !== "" && metaModels) {
            metaModels.templateId = ""
            metaModels.templateId = entry.defaultTemplateId
        }
    }
    function chooseLocale(row) {
        if (row < 0 || row >= localeModel.length)
            return
        settings.localeCode = localeModel[row].code
    }
    function localeRow(code) {
        for (var i = 0; i < localeModel.length; ++i) {
            if (localeModel[i].code === code)
                return i
        }
        return -1
    }
    function selectStored() {
        languageList.currentIndex = LocaleSettingsModel.getModelIndexByLanguageCode(settings.languageCode)
        localeList.currentIndex = localeRow(settings.localeCode)
    }

    // The clock announces no ticks and the screen is kept between visits: each visit shows the
    // time and date of now, and the time wheels start from the time they open at, or a confirmed
    // wheel would set the clock back.
    function showClock() {
        timeInput.currentTime = osSettings ? osSettings.time : new Date()
        dateInput.currentDate = osSettings ? osSettings.date : new Date()
    }

    onVisibleChanged: {
        if (visible) {
            selectStored()
            showClock()
        }
    }
    Component.onCompleted: {
        selectStored()
        showClock()
    }

    Translator { id: translator; translationClassName: "Tavrin.Merivane.App.LanguageAndTimeSupportScreen" }
    // A refused clock change: the operator is told, and the time field, which shows what was
    // entered, shows the clock again.
    Connections {
        target: screen.osSettings
        ignoreUnknownSignals: true
        function onClockNotSet() {
            timeInput.currentTime = Qt.binding(function() {
                return screen.osSettings ? screen.osSettings.time : new Date()
            })
            UiMessenger.send(clockMessageComponent.createObject(screen))
        }
    }
    Component {
        id: clockMessageComponent
        UiMessage {
            title: translator.txt("TxtClockNotSetTitle", "Date and time")
            body: translator.txt("TxtClockNotSet", "The date and time of the unit could not be set.")
            category: 0
            level: 0
            msgButtons: UiMessage.ButtonOk
        }
    }
    QQ.Loader {
        id: metaModelsLoader
        source: "MetaModelsAccess.qml"
    }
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
                    Row {
                        width: parent.width
                        height: 50
                        // Over their columns, 20 in like the rows' texts.
                        leftPadding: 20
                        StandardControls.Label { width: parent.width * 0.3; text: translator.txt("TxtLabelTopics", "Topics") }
                        StandardControls.Label { width: parent.width * 0.7 - 40; text: translator.txt("TxtLabelDetails", "Details") }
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
                            onItemSelected: screen.chooseLanguage(index)
                            onCurrentIndexChanged: {
                                if (LocaleSettingsModel.count > 0 && currentIndex >= 0
                                        && LocaleSettingsModel.get(currentIndex).localeCode !== screen.settings.languageCode)
                                    screen.chooseLanguage(currentIndex)
                            }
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
                            onCurrentIndexChanged: {
                                if (currentIndex >= 0 && localeModel[currentIndex].code !== screen.settings.localeCode)
                                    screen.chooseLocale(currentIndex)
                            }
                        }
                    }
                    SettingsRow {
                        rowIndex: 2
                        title: translator.txt("TxtLabelTime", "Time:")
                        TimeInput {
                            id: timeInput
                            objectName: "timeInput"
                            width: parent.width
                            height: 60
                            anchorParent: screen
                            onPressedChanged: {
                                if (pressed && !dialogVisible)
                                    currentTime = screen.osSettings ? screen.osSettings.time : new Date()
                            }
                            onEditingFinished: {
                                if (screen.osSettings)
                                    screen.osSettings.time = currentTime
                            }
                        }
                    }
                    SettingsRow {
                        rowIndex: 3
                        title: translator.txt("TxtLabelDate", "Date:")
                        DateInput {
                            id: dateInput
                            objectName: "dateInput"
                            width: parent.width
                            height: 60
                            anchorParent: screen
                            onEditingFinished: {
                                if (screen.osSettings)
                                    screen.osSettings.date = newDate
                            }
                        }
                    }
                }
            }
            StandardControls.WaitingAnimation {
                anchors.fill: parent
                visible: screen.waiting
            }
        }
    }
}
