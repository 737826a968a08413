import QtQuick 2.15
import QtQuick.Controls 1.4 as C1
import QtQuick.Controls.Styles 1.4

// Month calendar for the touch screen, with a year keypad; proportions from the golden ratio.
Rectangle {
    id: root

    property alias calendar: calendar
    property int dayRectWidth: 80
    property real dayRectHeight: dayRectWidth * 0.7639320225
    property color borderColor: design.colors.white
    property real marginWidth: 0.236 * dayRectWidth
    property bool yearButtonSelected: false
    property int editedYearDigitIndex: 0
    property string editedYearString: _fourDigits(calendar.visibleYear)
    property var locale: Qt.locale()
    signal okClicked()
    signal cancelClicked()

    readonly property real fi: 1.6180339887
    readonly property real fibo162: fi
    readonly property real fibo62: fibo162 - 1
    readonly property real fibo38: 1 - fibo62
    readonly property real fibo23: fibo62 * fibo38
    readonly property real fibo76: 1 - fibo23
    readonly property real fibo123: 1 + fibo23
    readonly property real fibo262: fibo162 * fibo162

    function _fourDigits(year) {
        var text = String(Math.max(0, Math.min(9999, year)))
        while (text.length < 4)
            text = "0" + text
        return text
    }
    // Sundays by the day of the week itself: a day name of the system locale never equals the
    // application locale's name of Sunday when the two languages differ, and no Sunday would
    // be marked.
    function isSunday(date) {
        return date.getDay() === 0
    }

    function enterYearMode() {
        editedYearString = _fourDigits(calendar.visibleYear)
        yearButtonSelected = true
    }
    function leaveYearMode(apply) {
        if (apply) {
            var year = parseInt(editedYearString, 10)
            var selected = calendar.selectedDate
            var date = new Date(selected.getTime())
            date.setFullYear(year)
            calendar.selectedDate = date
            calendar.visibleYear = year
        }
        yearButtonSelected = false
    }
    function toggleYearMode() {
        if (yearButtonSelected)
            leaveYearMode(true)
        else
            enterYearMode()
    }
    function typeYearDigit(digit) {
        var chars = editedYearString.split("")
        chars[editedYearDigitIndex] = String(digit)
        editedYearString = chars.join("")
        editedYearDigitIndex = (editedYearDigitIndex + 1) % 4
    }
    function nextYearDigit() {
        editedYearDigitIndex = (editedYearDigitIndex + 1) % 4
    }
    function previousYearDigit() {
        if (editedYearDigitIndex > 0)
            editedYearDigitIndex = editedYearDigitIndex - 1
    }
    function stepYear(delta) {
        editedYearString = _fourDigits(parseInt(editedYearString, 10) + delta)
    }
    function previous() {
        if (yearButtonSelected)
            stepYear(-1)
        else
            calendar.showPreviousMonth()
    }
    function next() {
        if (yearButtonSelected)
            stepYear(1)
        else
            calendar.showNextMonth()
    }
    function ok() {
        if (yearButtonSelected) {
            leaveYearMode(true)
            return
        }
        okClicked()
    }
    function cancel() {
        if (yearButtonSelected) {
            leaveYearMode(false)
            return
        }
        cancelClicked()
    }

    width: 7 * dayRectWidth + 2 * marginWidth
    height: column.height + 2 * marginWidth
    color: "white"

    MouseArea { anchors.fill: parent }

    Column {
        id: column
        x: root.marginWidth
        y: root.marginWidth

        Rectangle {
            id: navigationBar
            width: 7 * root.dayRectWidth
            height: root.dayRectHeight
            color: root.borderColor
            Row {
                CalendarButton {
                    objectName: "previousButton"
                    cellWidth: root.dayRectWidth
                    cellHeight: root.dayRectHeight
                    iconSource: design.icons.previousPage.enabled
                    onClicked: root.previous()
                }
                Item { width: root.dayRectWidth * root.fibo23; height: 1 }
                CalendarButton {
                    objectName: "monthButton"
                    cellWidth: root.dayRectWidth * root.fibo262
                    cellHeight: root.dayRectHeight
                    selected: !root.yearButtonSelected
                    label.text: root.locale.standaloneMonthName(calendar.visibleMonth)
                    onClicked: root.toggleYearMode()
                }
                Item { width: root.dayRectWidth * root.fibo23 + 2; height: 1 }
                CalendarButton {
                    id: yearButton
                    objectName: "yearButton"
                    cellWidth: root.dayRectWidth * root.fibo162
                    cellHeight: root.dayRectHeight
                    selected: root.yearButtonSelected
                    label.visible: !root.yearButtonSelected
                    label.text: calendar.visibleYear
                    onClicked: root.toggleYearMode()
                    Row {
                        anchors.centerIn: parent
                        visible: root.yearButtonSelected
                        Repeater {
                            model: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                font.bold: true
                                font.pixelSize: Math.max(1, root.dayRectHeight
                                                         * (index === root.editedYearDigitIndex ? root.fibo62 : root.fibo38))
                                color: design.colors.backgroundDark
                                text: root.editedYearString.charAt(index)
                            }
                        }
                    }
                }
                Item { width: root.dayRectWidth * root.fibo23; height: 1 }
                CalendarButton {
                    objectName: "nextButton"
                    cellWidth: root.dayRectWidth
                    cellHeight: root.dayRectHeight
                    iconSource: design.icons.nextPage.enabled
                    onClicked: root.next()
                }
            }
        }

        Item {
            width: 7 * root.dayRectWidth
            height: 7 * root.dayRectHeight

            C1.Calendar {
                id: calendar
                objectName: "calendar"
                anchors.fill: parent
                navigationBarVisible: false
                frameVisible: false
                locale: root.locale
                onDoubleClicked: root.okClicked()

                style: CalendarStyle {
                    gridVisible: false
                    background: Rectangle { color: root.borderColor }
                    dayOfWeekDelegate: Rectangle {
                        implicitHeight: root.dayRectHeight * root.fibo62
                        color: root.borderColor
                        Text {
                            anchors.centerIn: parent
                            font.bold: true
                            font.pixelSize: Math.max(1, root.dayRectHeight * root.fibo38)
                            color: styleData.dayOfWeek === Locale.Sunday ? design.colors.backgroundRed
                                                                         : design.colors.backgroundDark
                            text: root.locale.dayName(styleData.dayOfWeek, Locale.ShortFormat)
                        }
                    }
                    dayDelegate: Rectangle {
                        readonly property bool sunday: root.isSunday(styleData.date)
                        readonly property bool inMonth: styleData.valid && styleData.visibleMonth
                        color: styleData.selected ? design.colors.markedListItemBackground
                                                  : inMonth ? design.colors.backgroundClearGrey
                                                            : design.colors.backgroundGrey
                        Text {
                            anchors.centerIn: parent
                            font.bold: parent.sunday
                            font.pixelSize: Math.max(1, parent.height * root.fibo38)
                            color: parent.sunday ? design.colors.backgroundRed
                                                 : styleData.selected ? design.colors.backgroundDark
                                                                      : parent.inMonth ? design.colors.white
                                                                                       : design.colors.backgroundClearGrey
                            text: styleData.date.getDate()
                        }
                    }
                }
            }

            // In year mode the day names are covered in the frame's colour and the days by the
            // year keypad.
            Rectangle {
                id: dayNamesCover
                objectName: "dayNamesCover"
                width: parent.width
                height: root.dayRectHeight * root.fibo62
                visible: root.yearButtonSelected
                color: root.borderColor
                MouseArea { anchors.fill: parent }
            }
            Rectangle {
                objectName: "yearKeypad"
                anchors.fill: parent
                anchors.topMargin: dayNamesCover.height
                visible: root.yearButtonSelected
                color: design.colors.backgroundGrey
                MouseArea { anchors.fill: parent }
                Grid {
                    anchors.centerIn: parent
                    columns: 3
                    spacing: 4
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "0", ">"]
                        CalendarButton {
                            objectName: "yearKey" + modelData
                            cellWidth: root.dayRectWidth * root.fibo162
                            cellHeight: root.dayRectHeight * root.fibo123
                            iconSource: modelData === "<" ? design.icons.previousPage.enabled
                                                          : modelData === ">" ? design.icons.nextPage.enabled : ""
                            label.text: modelData === "<" || modelData === ">" ? "" : modelData
                            onClicked: {
                                if (modelData === "<")
                                    root.previousYearDigit()
                                else if (modelData === ">")
                                    root.nextYearDigit()
                                else
                                    root.typeYearDigit(modelData)
                            }
                        }
                    }
                }
            }
        }

        Item { width: 1; height: root.marginWidth }

        Row {
            DateVerticalSeparator { cellHeight: root.dayRectHeight }
            CalendarButton {
                objectName: "calendarCancelButton"
                cellWidth: root.dayRectWidth
                cellHeight: root.dayRectHeight
                iconSource: design.icons.cancel.enabled
                onClicked: root.cancel()
            }
            DateVerticalSeparator { cellHeight: root.dayRectHeight }
            Item { width: 7 * root.dayRectWidth - 2 * root.dayRectWidth - 4; height: 1 }
            DateVerticalSeparator { cellHeight: root.dayRectHeight }
            CalendarButton {
                objectName: "calendarOkButton"
                cellWidth: root.dayRectWidth
                cellHeight: root.dayRectHeight
                iconSource: design.icons.ok.enabled
                onClicked: root.ok()
            }
            DateVerticalSeparator { cellHeight: root.dayRectHeight }
        }
        Rectangle { width: 7 * root.dayRectWidth; height: 1; color: root.borderColor }
    }
}
