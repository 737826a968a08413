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
    OfflinePositionListModel { id: reader }

    TestCase {
        name: "SavedPositions"
        when: windowShown

        function test_save_then_manage() {
            var save = createTemporaryObject(saveComponent, root, { latLong: Qt.point(47.5, 8.25) })
            save.enter()
            save.nameInput.text = "Depot"
            save.save()
            compare(screenManager.closed, 1)
            save.enter()
            save.nameInput.text = "Depot"
            save.save()
            // Refused with the message; the screen stays.
            compare(screenManager.closed, 1)
            compare(boxes.shown.length, 1)
            compare(String(save.nameInput.color), "#ff0000")
            save.latLong = Qt.point(-33.125, 151)
            save.nameInput.text = "Yard"
            verify(String(save.nameInput.color) !== "#ff0000")
            save.save()
            compare(screenManager.closed, 2)

            var manage = createTemporaryObject(manageComponent, root)
            manage.enter()
            compare(manage.positions.rowCount(), 2)
            manage.list.rowCheckToggled(1, true)
            compare(manage.positions.selectedNum, 1)
            manage.list.allToggled(true)
            verify(manage.list.allChecked)
            manage.list.allToggled(false)
            manage.list.rowCheckToggled(0, true)
            compare(manage.rememberedLat, 47.5)
            // Delete asks first, then rewrites the file with the rest.
            boxes.answer = 1
            manage.positions.deleteSelectedPositions()
            reader.loadOfflinePositions()
            compare(reader.rowCount(), 1)
            compare(reader.data(reader.index(0, 0), OfflinePositionListModel.RoleName), "Yard")
            // With none ticked a tapped name is remembered for loading.
            manage.list.rowNameClicked(0)
            compare(manage.list.currentIndex, 0)
            compare(manage.rememberedLat, -33.125)
            compare(manage.rememberedLong, 151)
        }
    }
}
