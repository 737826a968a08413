import QtQuick 2.15
import controls 1.0 as Controls

// The layout of the project overview: tabs, search field and structure list on the left, the
// observations of the selection on the right, the full-size photo over everything.
Item {
    id: form

    property alias tabBar: tabBar
    property alias sectionsSearch: sectionsSearch
    property alias lateralsSearch: lateralsSearch
    property alias nodesSearch: nodesSearch
    property alias sectionsList: sectionsList
    property alias lateralsList: lateralsList
    property alias nodesList: nodesList
    property alias sectionObservations: sectionObservations
    property alias lateralObservations: lateralObservations
    property alias nodeObservations: nodeObservations
    property alias observationsHeader: observationsHeader.text
    property alias noObservationsText: noObservations.text
    property alias preview: preview
    property alias previewImage: previewImage
    property alias previewArea: previewArea
    property alias waiting: waiting
    property int shownTab: 0
    // The shown observation list is being read: not yet known to be empty.
    property bool observationsLoading: false
    readonly property var shownObservationList: shownTab === 0 ? sectionObservations
                                                : shownTab === 1 ? lateralObservations
                                                                 : nodeObservations

    Item {
        id: left
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width / 2

        Controls.TabControl {
            id: tabBar
            objectName: "overviewTabs"
            anchors { left: parent.left; right: parent.right; top: parent.top }
        }
        SearchBox {
            id: sectionsSearch
            objectName: "sectionsSearch"
            anchors { left: parent.left; right: parent.right; top: tabBar.bottom; margins: 6 }
            visible: form.shownTab === 0
        }
        SearchBox {
            id: lateralsSearch
            objectName: "lateralsSearch"
            anchors { left: parent.left; right: parent.right; top: tabBar.bottom; margins: 6 }
            visible: form.shownTab === 1
        }
        SearchBox {
            id: nodesSearch
            objectName: "nodesSearch"
            anchors { left: parent.left; right: parent.right; top: tabBar.bottom; margins: 6 }
            visible: form.shownTab === 2
        }
        Item {
            id: lists
            anchors { left: parent.left; right: parent.right; top: sectionsSearch.bottom
                      topMargin: 6; bottom: parent.bottom }
            Controls.ListView {
                id: sectionsList
                objectName: "sectionsList"
                anchors.fill: parent
                visible: form.shownTab === 0
                spacing: 0
            }
            Controls.ListView {
                id: lateralsList
                objectName: "lateralsList"
                anchors.fill: parent
                visible: form.shownTab === 1
                spacing: 0
            }
            Controls.ListView {
                id: nodesList
                objectName: "nodesList"
                anchors.fill: parent
                visible: form.shownTab === 2
                spacing: 0
            }
        }
    }
    Rectangle {
        anchors { left: left.right; top: parent.top; bottom: parent.bottom }
        width: 2
        color: design.colors.backgroundDark
    }
    Item {
        id: right
        anchors { left: left.right; leftMargin: 2; right: parent.right; top: parent.top
                  bottom: parent.bottom }
        Rectangle {
            id: headerBox
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: design.controls.tabControl.height
            color: design.colors.backgroundDark
            Text {
                id: observationsHeader
                anchors { fill: parent; leftMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                font.bold: true
                font.pixelSize: 24
                color: design.colors.white
            }
        }
        Item {
            anchors { left: parent.left; right: parent.right; top: headerBox.bottom
                      bottom: parent.bottom }
            Controls.ListView {
                id: sectionObservations
                objectName: "sectionObservations"
                anchors.fill: parent
                visible: form.shownTab === 0
                spacing: 0
                // One section per inspection; no headers are drawn.
                section.property: "modelData_ParentObjectSortKey"
                section.criteria: ViewSection.FullString
            }
            Controls.ListView {
                id: lateralObservations
                objectName: "lateralObservations"
                anchors.fill: parent
                visible: form.shownTab === 1
                spacing: 0
                // One section per inspection; no headers are drawn.
                section.property: "modelData_ParentObjectSortKey"
                section.criteria: ViewSection.FullString
            }
            Controls.ListView {
                id: nodeObservations
                objectName: "nodeObservations"
                anchors.fill: parent
                visible: form.shownTab === 2
                spacing: 0
                // One section per inspection; no headers are drawn.
                section.property: "modelData_ParentObjectSortKey"
                section.criteria: ViewSection.FullString
            }
            Text {
                id: noObservations
                objectName: "noObservations"
                anchors.centerIn: parent
                visible: form.shownObservationList.count === 0 && !form.observationsLoading
                font.pixelSize: 22
                color: design.colors.white
            }
        }
    }
    Rectangle {
        id: preview
        objectName: "photoPreview"
        anchors.fill: parent
        visible: false
        z: 4
        color: "#E0000000"
        Image {
            id: previewImage
            anchors { fill: parent; margins: 10 }
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: false
        }
        Controls.WaitingAnimation {
            anchors.centerIn: parent
            visible: previewImage.status === Image.Loading
        }
        MouseArea { id: previewArea; anchors.fill: parent }
    }
    Controls.WaitingAnimation {
        id: waiting
        anchors.centerIn: parent
        visible: false
        z: 5
    }
}
