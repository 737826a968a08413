import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import "../EditorListLogic.js" as Logic

// The connections of a node: one item per stored entry and per connection added here, the list
// on the left and the selected connection's fields on the right. Nothing is written here.
Item {
    id: tab

    property var nodeObject: DomainObjectProvider.invalidObject
    property var projectObject: DomainObjectProvider.invalidObject
    property var connectionItems: []
    property var visibleConnectionItems: []
    property int selectedConnectionIndex: -1
    readonly property var selectedConnectionItem:
        selectedConnectionIndex >= 0 && selectedConnectionIndex < visibleConnectionItems.length
        ? visibleConnectionItems[selectedConnectionIndex] : null
    property bool hasUnsavedChanges: false
    property alias reorderMode: listPanel.reorderMode
    property bool _loaded: false
    property var _animated: []

    readonly property bool _nodeValid: nodeObject && nodeObject.valid
                                       && nodeObject.objectType === DatabaseManager.ObjectTypeNode

    function ownsModel(model) {
        for (var i = 0; i < connectionItems.length; ++i) {
            if (connectionItems[i].contentModel === model)
                return true
        }
        return false
    }

    function focusValidationModel(model, index) {
        for (var i = 0; i < visibleConnectionItems.length; ++i) {
            if (visibleConnectionItems[i].contentModel === model) {
                selectedConnectionIndex = i
                detailsPanel.focusIndex(index)
                return true
            }
        }
        return false
    }

    function _makeItem() {
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        var item = itemComponent.createObject(null, { projectObject: tab.projectObject,
                                                      parentNodeObject: tab.nodeObject })
        item.contentModel.dataModifiedChanged.connect(tab.refreshState)
        item.listCaptionChanged.connect(tab._refreshVisible)
        return item
    }

    function _destroyAll() {
        for (var i = 0; i < connectionItems.length; ++i)
            connectionItems[i].destroy()
        connectionItems = []
        visibleConnectionItems = []
        selectedConnectionIndex = -1
        hasUnsavedChanges = false
    }

    function loadStored() {
        if (_loaded || !_nodeValid || !storedEntries.loaded)
            return
        var root = storedEntries.dbObject
        if (!root || !root.valid || root.objectType !== DatabaseManager.ObjectTypeNode
                || root.id() !== nodeObject.id())
            return
        _destroyAll()
        var items = []
        for (var i = 0; i < storedEntries.count; ++i) {
            var object = storedEntries.objectAt(i)
            if (!object || !object.valid)
                continue
            var item = _makeItem()
            item.initializeExistingConnection(object)
            items.push(item)
        }
        connectionItems = items
        _loaded = true
        refreshState()
    }

    function _refreshVisible() {
        visibleConnectionItems = Logic.visibleItems(connectionItems)
    }

    function refreshState() {
        _refreshVisible()
        hasUnsavedChanges = Logic.hasUnsavedChanges(connectionItems)
        selectedConnectionIndex = Logic.clampSelection(selectedConnectionIndex,
                                                       visibleConnectionItems.length)
    }

    function _renumber(items) {
        for (var i = 0; i < items.length; ++i)
            items[i].setSortOrder(i + 1)
    }

    function addConnection() {
        var item = _makeItem()
        item.initializeNewConnection()
        // Behind the shown items, ahead of those marked for deletion, which stay last.
        connectionItems = Logic.visibleItems(connectionItems).concat([item],
                                                                     Logic.markedItems(connectionItems))
        refreshState()
        _renumber(visibleConnectionItems)
        selectedConnectionIndex = visibleConnectionItems.length - 1
    }

    function deleteSelectedConnection() {
        var item = selectedConnectionItem
        if (!item)
            return
        if (item.isNew) {
            connectionItems = connectionItems.filter(function(other) { return other !== item })
            item.destroy()
        } else {
            item.markedForDeletion = true
            connectionItems = Logic.visibleItems(connectionItems).concat(Logic.markedItems(connectionItems))
        }
        refreshState()
        _renumber(visibleConnectionItems)
    }

    function toggleReorderMode() {
        if (visibleConnectionItems.length > 1)
            reorderMode = !reorderMode
    }

    function moveConnection(fromIndex, offset) {
        var order = Logic.moved(visibleConnectionItems, fromIndex, offset)
        if (!order)
            return false
        var toIndex = fromIndex + offset
        var rowHeight = design.misc.structureListItem.height
        var moving = visibleConnectionItems[fromIndex]
        moving.reorderAnimationOffset = -offset * rowHeight
        var animated = [moving]
        for (var i = Math.min(fromIndex, toIndex); i <= Math.max(fromIndex, toIndex); ++i) {
            if (order[i] !== moving) {
                order[i].reorderAnimationOffset = offset * rowHeight
                animated.push(order[i])
            }
        }
        connectionItems = order.concat(Logic.markedItems(connectionItems))
        _renumber(order)
        refreshState()
        selectedConnectionIndex = toIndex
        _animated = _animated.concat(animated)
        resetTimer.restart()
        return true
    }

    onNodeObjectChanged: {
        _destroyAll()
        _loaded = false
    }
    Component.onCompleted: loadStored()

    ObjectListModel {
        id: storedEntries
        dbObject: tab._nodeValid ? tab.nodeObject : DomainObjectProvider.invalidObject
        displayOptions: ObjectListModel.DisplayOptionShowNodeEntries
        autoFetch: true
        onLoadedChanged: if (loaded) tab.loadStored()
    }
    Component {
        id: itemComponent
        ConnectionItemModel { }
    }
    Timer {
        id: resetTimer
        interval: 1
        onTriggered: {
            for (var i = 0; i < tab._animated.length; ++i)
                tab._animated[i].reorderAnimationOffset = 0
            tab._animated = []
        }
    }

    ConnectionsListPanel {
        id: listPanel
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 320
        items: tab.visibleConnectionItems
        selectedIndex: tab.selectedConnectionIndex
        onItemSelected: tab.selectedConnectionIndex = index
        onMoveUp: tab.moveConnection(index, -1)
        onMoveDown: tab.moveConnection(index, 1)
    }
    ConnectionsDetailsPanel {
        id: detailsPanel
        anchors { left: listPanel.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        selectedItem: tab.selectedConnectionItem
        onFieldEdited: if (tab.selectedConnectionItem) tab.selectedConnectionItem.updateListCaption()
    }
}
