import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiTools.Models 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/screens/inputscreensbase"

// The saved map position screens over the real list model and its file in the settings folder.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    QtObject { id: font_Regular; property string name: "" }
    QtObject {
        id: globalCommands
        property var goToHome: null
        property var toggleDashboardMenu: null
        property var goBack: null
        property var toggleHelp: null
    }
    QtObject {
        id: screenManager
        property int closed: 0
        function close() { closed += 1 }
    }
    QtObject {
        id: boxes
        property var shown: []
        property int answer: 1
        function info(text, caption, callback) { shown = shown.concat([text]) }
        function error(text, caption, callback) { shown = shown.concat([text]) }
        function question(text, caption, callback) { shown = shown.concat([text]); callback(answer) }
    }
    QtObject {
        id: map
        property var moved: []
        function gotoPosition(lat, longitude) { moved = [lat, longitude] }
    }
    Component {
        id: saveComponent
        SaveOfflinePositionScreen { anchors.fill: parent; messageBox: boxes }
    }
    Component {
        id: manageComponent
        OfflinePositionManagementScreen { anchors.fill: parent; messageBox: boxes; mapView: map }
    }
    Component { id: readerComponent; OfflinePositionListModel { } }

    TestCase {
        name: "SavedPositions"
        when: windowShown

        // As the screen manager opens a screen: init once, then enter.
        function open(component, properties) {
            var screen = createTemporaryObject(component, root, properties || {})
            screen.init()
            screen.enter()
            return screen
        }

        // The names the file holds, in file order.
        function storedNames() {
            var reader = createTemporaryObject(readerComponent, root)
            reader.loadOfflinePositions()
            var names = []
            for (var row = 0; row < reader.rowCount(); ++row)
                names.push(reader.data(reader.index(row, 0), OfflinePositionListModel.RoleName))
            return names
        }

        // Each test starts from an empty file and counts from none.
        function init() {
            var clear = createTemporaryObject(manageComponent, root, { messageBox: boxes })
            clear.init()
            clear.list.allToggled(true)
            clear.positions.deleteSelectedPositions()
            compare(storedNames(), [])
            screenManager.closed = 0
            boxes.shown = []
        }

        function test_save_then_manage() {
            var save = open(saveComponent, { latLong: Qt.point(47.5, 8.25) })
            save.nameInput.text = "Depot"
            save.save()
            compare(screenManager.closed, 1)
            save = open(saveComponent, { latLong: Qt.point(47.5, 8.25) })
            save.nameInput.text = "Depot"
            save.save()
            // Refused with the message; the screen stays.
            compare(screenManager.closed, 1)
            compare(boxes.shown.length, 1)
            compare(String(save.nameInput.color), "#ff0000")
            // The box closes: the screen is entered again and keeps the name, red, and its list.
            save.enter()
            compare(save.nameInput.text, "Depot")
            compare(String(save.nameInput.color), "#ff0000")
            compare(save.positions.rowCount(), 1)
            save.latLong = Qt.point(-33.125, 151)
            save.nameInput.text = "Yard"
            verify(String(save.nameInput.color) !== "#ff0000")
            save.save()
            compare(screenManager.closed, 2)
            compare(storedNames(), ["Depot", "Yard"])

            var manage = open(manageComponent)
            compare(manage.positions.rowCount(), 2)
            manage.enter()
            compare(manage.positions.rowCount(), 2)
            manage.list.rowCheckToggled(1, true)
            compare(manage.positions.selectedNum, 1)
            manage.list.allToggled(true)
            verify(manage.list.allChecked)
            manage.list.allToggled(false)
            manage.list.rowCheckToggled(0, true)
            compare(manage.rememberedLat, 47.5)
            // Delete asks first, then rewrites the file with the rest; the question's box
            // closing enters the screen again, which neither brings back nor doubles a row.
            boxes.answer = 1
            manage.positions.deleteSelectedPositions()
            manage.enter()
            compare(manage.positions.rowCount(), 1)
            compare(storedNames(), ["Yard"])
            // With none ticked a tapped name is remembered for loading.
            manage.list.rowNameClicked(0)
            compare(manage.list.currentIndex, 0)
            compare(manage.rememberedLat, -33.125)
            compare(manage.rememberedLong, 151)
        }

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // Ticking all and then none leaves the first row current: loading goes to that row,
        // not to the row whose name was tapped before.
        function test_loadAfterTheHeaderBoxGoesToTheCurrentRow() {
            var save = open(saveComponent, { latLong: Qt.point(10.5, 20.5) })
            save.nameInput.text = "North"
            save.save()
            save = open(saveComponent, { latLong: Qt.point(30.5, 40.5) })
            save.nameInput.text = "South"
            save.save()
            compare(storedNames(), ["North", "South"])

            var manage = open(manageComponent)
            manage.list.rowNameClicked(1)
            compare(manage.rememberedLat, 30.5)
            manage.list.allToggled(true)
            manage.list.allToggled(false)
            compare(manage.positions.selectedNum, 0)
            compare(manage.list.currentIndex, 0)
            var load = findChild(manage, "loadButton").commandObject
            verify(load.executionEnabled)
            map.moved = []
            load.execute()
            compare(map.moved, [10.5, 20.5])
        }
    }
}
