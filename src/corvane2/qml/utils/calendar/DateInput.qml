import QtQuick 2.15
import Tavrin.UiTools 1.0

// Date field that opens a large calendar over the window.
Rectangle {
    id: root

    property var currentDate
    property bool pressed: mouseArea.pressed
    property string displayFormat
    property Item anchorParent: parent
    property bool forceUpdate: false
    readonly property alias calendarVisible: overlay.visible
    readonly property var calendarItem: calendarLoader.item
    signal editingFinished(var newDate)

    // A value of four characters is a year alone (years of construction).
    function _asDate(value) {
        if (value === undefined || value === null || value === "")
            return null
        if (String(value).length === 4) {
            var year = parseInt(value, 10)
            return isNaN(year) ? null : new Date(year, 0, 1)
        }
        if (value instanceof Date)
            return isNaN(value.getTime()) ? null : value
        // A stored date text names a day of the unit's own calendar; read as the script reads
        // a bare date, at midnight UTC, it would be the day before west of Greenwich.
        var parts = /^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2}))?)?$/
                .exec(String(value))
        var date = parts ? new Date(parseInt(parts[1], 10), parseInt(parts[2], 10) - 1,
                                    parseInt(parts[3], 10), parts[4] ? parseInt(parts[4], 10) : 0,
                                    parts[5] ? parseInt(parts[5], 10) : 0,
                                    parts[6] ? parseInt(parts[6], 10) : 0)
                         : new Date(value)
        return isNaN(date.getTime()) ? null : date
    }
    function shownText() {
        var date = _asDate(currentDate)
        return date ? formatHelper.dateToString(date, displayFormat) : ""
    }
    function open() {
        Qt.inputMethod.hide()
        overlay.visible = true
        calendarLoader.active = true
    }
    function close() {
        overlay.visible = false
    }

    FormatHelper {
        id: formatHelper
        onCurrentLocaleChanged: root.forceUpdate = !root.forceUpdate
    }

    // Month and day names are in the operator's language, the translator's locale; the field's
    // own text keeps the number and date format of the unit's locale.
    readonly property var _translator: typeof merivane !== "undefined" && merivane
                                       ? merivane.translator : null
    property int _languageRevision: 0
    readonly property var namesLocale: (_languageRevision, _translator ? _translator.locale()
                                                                       : Qt.locale())
    Connections {
        target: root._translator
        function onCurrentLocaleChanged() { root._languageRevision++ }
    }

    Text {
        objectName: "dateText"
        anchors.fill: parent
        anchors.leftMargin: 20
        verticalAlignment: Text.AlignVCenter
        color: "black"
        font.family: font_Regular.name
        font.pixelSize: design.misc.timeInput.regularFontSize
        text: (root.forceUpdate, root.currentDate, root.displayFormat, root.shownText())
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: root.open()
    }

    Rectangle {
        id: overlay
        objectName: "dateOverlay"
        parent: root.anchorParent
        anchors.fill: parent
        visible: false
        color: "#663e3e3e"
        z: 100
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
        // Made once, the first time it opens, and kept.
        Loader {
            id: calendarLoader
            anchors.centerIn: parent
            active: false
            asynchronous: true
            sourceComponent: OkCancelCalendar {
                locale: root.namesLocale
                Component.onCompleted: {
                    var date = root._asDate(root.currentDate)
                    calendar.selectedDate = date ? date : new Date()
                    var format = root.displayFormat.toLowerCase()
                    if (format === "yy" || format === "yyyy")
                        enterYearMode()
                }
                onOkClicked: {
                    root.close()
                    root.editingFinished(calendar.selectedDate)
                }
                onCancelClicked: root.close()
            }
        }
    }
}
