import QtQuick 2.15

// One participant model in three columns. The models sort without resetting, so the cells are
// read again on every model update rather than bound to the rows' roles.
ListView {
    id: list

    property var participants: null
    property var columns: []
    property int revision: 0
    property string selectedKey: ""

    signal selected(var record)
    // No row is selected any more: the list has no rows.
    signal cleared()
    signal activated(var record)

    model: participants
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    currentIndex: -1

    function cell(row, roleName, revision) {
        var value = participants ? participants.modelDataByRoleNameString(row, roleName) : ""
        return value === undefined || value === null ? "" : String(value)
    }

    function recordAt(row) {
        return row >= 0 && participants ? participants.data(participants.index(row, 0), 4)
                                        : undefined
    }

    function select(row) {
        currentIndex = row
        var record = recordAt(row)
        if (record !== undefined)
            selected(record)
    }

    // After a reload or an update the remembered entry is selected again, else the row that was
    // selected, else the first row. The selection always names the record its row now shows: an
    // entry that left the list (deleted, or moved to another type) is never acted on from here.
    function reselect() {
        revision += 1
        if (!participants)
            return
        var row = selectedKey !== "" ? participants.indexByKey(selectedKey) : -1
        if (row < 0)
            row = currentIndex < 0 ? (count > 0 ? 0 : -1) : Math.min(currentIndex, count - 1)
        if (row >= 0) {
            select(row)
        } else {
            currentIndex = -1
            cleared()
        }
    }

    Connections {
        target: list.participants
        ignoreUnknownSignals: true
        function onModelUpdateRequest() { list.reselect() }
        function onPendingModelReloadChanged() {
            if (!list.participants.pendingModelReload)
                list.reselect()
        }
    }
    onParticipantsChanged: reselect()

    header: Row {
        height: 36
        Repeater {
            model: list.columns
            Text {
                width: list.width * modelData.ratio
                height: 36
                leftPadding: 8
                verticalAlignment: Text.AlignVCenter
                color: "#c0c0c0"
                font.bold: true
                text: modelData.title
            }
        }
    }

    delegate: Rectangle {
        id: row
        objectName: "participantRow" + index
        width: list.width
        height: 44
        color: ListView.isCurrentItem ? "#4a6a9a" : index % 2 ? "#2a2a2a" : "#303030"
        Row {
            anchors.fill: parent
            Repeater {
                model: list.columns
                Text {
                    width: list.width * modelData.ratio
                    height: row.height
                    leftPadding: 8
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    text: list.cell(row.rowIndex, modelData.role, list.revision)
                }
            }
        }
        property int rowIndex: index
        MouseArea {
            anchors.fill: parent
            onClicked: list.select(row.rowIndex)
            onDoubleClicked: {
                list.select(row.rowIndex)
                list.activated(list.recordAt(row.rowIndex))
            }
        }
    }
}
