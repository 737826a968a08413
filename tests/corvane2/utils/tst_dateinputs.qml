import QtQuick 2.15
import QtTest 1.15
import utils 1.0
import velk.design 1.0

// The device locale of this runner is en_US: a 12-hour clock.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    Component {
        id: timeComponent
        TimeInput { width: 300; height: 60; anchorParent: root }
    }
    Component {
        id: dateComponent
        DateInput { width: 300; height: 60; y: 100; anchorParent: root }
    }
    Component {
        id: wheelComponent
        SpinBoxLarge { width: 80; height: 120 }
    }

    TestCase {
        name: "DateAndTimeInputs"
        when: windowShown

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_wheel_data() {
            return [
                { tag: "wrap up", wrap: true, start: 59, step: 1, result: 0 },
                { tag: "wrap down", wrap: true, start: 0, step: -1, result: 59 },
                { tag: "stop up", wrap: false, start: 59, step: 1, result: 59 },
                { tag: "stop down", wrap: false, start: 0, step: -1, result: 0 },
                { tag: "plain", wrap: false, start: 10, step: 1, result: 11 }
            ]
        }
        function test_wheel(data) {
            var wheel = createTemporaryObject(wheelComponent, root,
                                              { minValue: 0, maxValue: 59, wrapValue: data.wrap,
                                                value: data.start })
            mouseClick(findChild(wheel, data.step > 0 ? "upButton" : "downButton"))
            compare(wheel.value, data.result)
            compare(findChild(wheel, "valueText").text, String(data.result))
        }

        function test_twelveHourWheel_data() {
            return [
                { tag: "midnight", hour: 0, shown: "12", amPm: "AM" },
                { tag: "morning", hour: 11, shown: "11", amPm: "AM" },
                { tag: "noon", hour: 12, shown: "12", amPm: "PM" },
                { tag: "afternoon", hour: 13, shown: "1", amPm: "PM" },
                { tag: "last hour", hour: 23, shown: "11", amPm: "PM" }
            ]
        }
        function test_twelveHourWheel(data) {
            var input = createTemporaryObject(timeComponent, root)
            verify(input.twelveHourClock)
            mouseClick(input)
            verify(input.dialogVisible)
            var hours = findChild(root, "hoursWheel")
            hours.value = data.hour
            compare(findChild(hours, "valueText").text, data.shown)
            compare(findChild(root, "amPmText").text, data.amPm)
            var finished = 0
            input.editingFinished.connect(function() { finished += 1 })
            mouseClick(findChild(root, "doneButton"))
            compare(finished, 1)
            verify(!input.dialogVisible)
            // The wheel's own value, not the shown one, makes the hour.
            compare(input.currentTime.getHours(), data.hour)
            var today = new Date()
            compare(input.currentTime.getDate(), today.getDate())
        }

        function test_doneKeepsTheWheelsAndCancelKeepsTheTime() {
            var input = createTemporaryObject(timeComponent, root, {
                currentTime: new Date(2020, 4, 6, 8, 30, 15)
            })
            compare(findChild(input, "timeText").text, "8:30 AM")
            mouseClick(input)
            compare(findChild(root, "hoursWheel").value, 8)
            compare(findChild(root, "minutesWheel").value, 30)
            compare(findChild(root, "secondsWheel").value, 15)
            findChild(root, "minutesWheel").value = 45
            mouseClick(findChild(root, "cancelButton"))
            verify(!input.dialogVisible)
            compare(input.currentTime.getMinutes(), 30)
            mouseClick(input)
            findChild(root, "minutesWheel").value = 45
            mouseClick(findChild(root, "doneButton"))
            compare(input.currentTime.getMinutes(), 45)
            compare(input.currentTime.getFullYear(), new Date().getFullYear())
            compare(findChild(input, "timeText").text, "8:45 AM")
        }

        function test_invalidTimeOpensWithThePresent() {
            var input = createTemporaryObject(timeComponent, root)
            input.currentTime = new Date("not a time")
            var before = new Date()
            mouseClick(input)
            var hours = findChild(root, "hoursWheel").value
            var after = new Date()
            verify(hours === before.getHours() || hours === after.getHours())
            mouseClick(root, 5, 5)
            verify(!input.dialogVisible)
        }

        function test_dateText_data() {
            return [
                { tag: "year alone", value: "1987", format: "yyyy", text: "1987" },
                { tag: "date", value: new Date(2024, 1, 29), format: "dd.MM.yyyy", text: "29.02.2024" },
                { tag: "nothing", value: undefined, format: "dd.MM.yyyy", text: "" },
                // A stored date text is the day it names wherever the unit stands.
                { tag: "date text", value: "2021-03-04", format: "dd.MM.yyyy", text: "04.03.2021" },
                { tag: "date and time text", value: "2021-03-04T23:30:00", format: "dd.MM.yyyy",
                  text: "04.03.2021" }
            ]
        }
        function test_dateText(data) {
            var input = createTemporaryObject(dateComponent, root,
                                              { currentDate: data.value, displayFormat: data.format })
            compare(findChild(input, "dateText").text, data.text)
        }

        function openCalendar(properties) {
            var input = createTemporaryObject(dateComponent, root, properties)
            mouseClick(input)
            tryVerify(function() { return input.calendarItem !== null }, 10000)
            verify(input.calendarVisible)
            // The keypad and the bars are laid out with the next frame.
            var calendar = input.calendarItem
            tryVerify(function() {
                return findChild(calendar, "yearKey0").y > 0 && findChild(calendar, "yearKey3").x > 0
                        && findChild(calendar, "nextButton").x > 0
                        && findChild(calendar, "calendarOkButton").x > 0
            }, 10000)
            return input
        }

        function test_sundaysByDayOfWeek() {
            var input = openCalendar({ currentDate: new Date(2024, 5, 12), displayFormat: "dd.MM.yyyy" })
            var calendar = input.calendarItem
            verify(calendar.isSunday(new Date(2024, 5, 16)))
            verify(!calendar.isSunday(new Date(2024, 5, 17)))
            verify(!calendar.isSunday(new Date(2024, 5, 15)))
        }

        // The operator's language here is German while dates are formatted the US way: the
        // month shown is the German name, in the field's own format the US one.
        function test_calendarNamesInTheOperatorsLanguage() {
            var input = openCalendar({ currentDate: new Date(2024, 2, 12), displayFormat: "MMMM yyyy" })
            var calendar = input.calendarItem
            compare(merivane.translator.locale().name, "de_DE")
            compare(findChild(calendar, "monthButton").label.text, "März")
            compare(findChild(input, "dateText").text, "March 2024")
        }

        function test_yearKeypad() {
            var input = openCalendar({ currentDate: new Date(2010, 2, 3), displayFormat: "yyyy" })
            var calendar = input.calendarItem
            // A year format opens in year mode.
            verify(calendar.yearButtonSelected)
            compare(calendar.editedYearString, "2010")
            // The day names lie under the frame's colour, the days under the keypad.
            var cover = findChild(calendar, "dayNamesCover")
            verify(cover.visible)
            compare(cover.color, calendar.borderColor)
            compare(findChild(calendar, "yearKeypad").y, cover.height)
            var digits = ["2", "0", "2", "4"]
            for (var i = 0; i < digits.length; ++i)
                mouseClick(findChild(calendar, "yearKey" + digits[i]))
            compare(calendar.editedYearString, "2024")
            compare(calendar.editedYearDigitIndex, 0)
            mouseClick(findChild(calendar, "calendarOkButton"))
            verify(!calendar.yearButtonSelected)
            compare(calendar.calendar.selectedDate.getFullYear(), 2024)
            compare(calendar.calendar.selectedDate.getMonth(), 2)
            compare(calendar.calendar.visibleYear, 2024)
            // Out of year mode OK takes the date.
            var chosen = []
            input.editingFinished.connect(function(date) { chosen.push(date) })
            mouseClick(findChild(calendar, "calendarOkButton"))
            compare(chosen.length, 1)
            compare(chosen[0].getFullYear(), 2024)
            verify(!input.calendarVisible)
        }

        function test_yearSteppingIsClamped_data() {
            return [
                { tag: "top", start: "9999", button: "nextButton", result: "9999" },
                { tag: "bottom", start: "0000", button: "previousButton", result: "0000" },
                { tag: "up", start: "0999", button: "nextButton", result: "1000" }
            ]
        }
        function test_yearSteppingIsClamped(data) {
            var input = openCalendar({ currentDate: new Date(2000, 0, 1), displayFormat: "yyyy" })
            var calendar = input.calendarItem
            calendar.editedYearString = data.start
            mouseClick(findChild(calendar, data.button))
            compare(calendar.editedYearString, data.result)
        }

        function test_cancelInYearModeKeepsTheDate() {
            var input = openCalendar({ currentDate: new Date(2015, 6, 9), displayFormat: "dd.MM.yyyy" })
            var calendar = input.calendarItem
            verify(!calendar.yearButtonSelected)
            mouseClick(findChild(calendar, "yearButton"))
            verify(calendar.yearButtonSelected)
            mouseClick(findChild(calendar, "yearKey1"))
            mouseClick(findChild(calendar, "calendarCancelButton"))
            verify(!calendar.yearButtonSelected)
            verify(input.calendarVisible)
            compare(calendar.calendar.selectedDate.getFullYear(), 2015)
            compare(calendar.calendar.selectedDate.getDate(), 9)
            mouseClick(findChild(calendar, "calendarCancelButton"))
            verify(!input.calendarVisible)
        }
    }
}
