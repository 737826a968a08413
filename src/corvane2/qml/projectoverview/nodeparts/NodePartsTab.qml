import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.FileLoaders 1.0
import Tavrin.Database.Models 1.0
import projectoverview 1.0
import "../EditorListLogic.js" as Logic

// The parts of a node: one editor per stored part and per part added here; the list on the
// left, the selected part's fields on the right, the type selector between them. Nothing is
// written here: the screen's create or save command walks `nodePartEditors`.
Item {
    id: tab

    property var nodeObject: DomainObjectProvider.invalidObject
    property var projectObject: DomainObjectProvider.invalidObject
    property var nodePartEditors: []
    property var visiblePartEditors: []
    property alias reorderMode: listPanel.reorderMode
    property bool hasUnsavedChanges: false
    property int selectedPartIndex: -1
    property bool showTypeSelector: false
    property bool persistedEditorsLoaded: false
    property var pendingReorderAnimationEditors: []
    readonly property var selectedEditor: selectedPartIndex >= 0
                                          && selectedPartIndex < visiblePartEditors.length
                                          ? visiblePartEditors[selectedPartIndex] : null
    readonly property alias partTypeModel: typeModel

    readonly property bool _nodeValid: nodeObject && nodeObject.valid
                                       && nodeObject.objectType === DatabaseManager.ObjectTypeNode

    function toggleTypeSelector() { showTypeSelector = !showTypeSelector }
    function openTypeSelector() { showTypeSelector = true }
    function closeTypeSelector() { showTypeSelector = false }

    function toggleReorderMode() {
        if (visiblePartEditors.length > 1)
            reorderMode = !reorderMode
    }

    function ownsModel(model) {
        for (var i = 0; i < nodePartEditors.length; ++i) {
            if (nodePartEditors[i].contentModel === model)
                return true
        }
        return false
    }

    function focusValidationModel(model, index) {
        for (var i = 0; i < visiblePartEditors.length; ++i) {
            if (visiblePartEditors[i].contentModel === model) {
                selectedPartIndex = i
                detailsPanel.focusIndex(index)
                return true
            }
        }
        return false
    }

    function _createEditor() {
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        var editor = editorComponent.createObject(null, { projectObject: tab.projectObject,
                                                          parentNodeObject: tab.nodeObject,
                                                          partTypeModel: typeModel })
        editor.contentModel.dataModifiedChanged.connect(tab.refreshEditorsState)
        return editor
    }

    function createExistingEditor(object) {
        var editor = _createEditor()
        editor.initializeExistingPart(object)
        return editor
    }

    function createNewEditor(partCode) {
        var editor = _createEditor()
        editor.initializeNewPart(partCode)
        return editor
    }

    function clearEditors() {
        for (var i = 0; i < nodePartEditors.length; ++i)
            nodePartEditors[i].destroy()
        nodePartEditors = []
        visiblePartEditors = []
        hasUnsavedChanges = false
        selectedPartIndex = -1
    }

    function loadPersistedEditors() {
        if (!_nodeValid || !persistedPartsModel.loaded || persistedEditorsLoaded)
            return
        var root = persistedPartsModel.dbObject
        if (!root || !root.valid || root.objectType !== DatabaseManager.ObjectTypeNode
                || root.id() !== nodeObject.id())
            return
        clearEditors()
        var editors = []
        for (var i = 0; i < persistedPartsModel.count; ++i) {
            var object = persistedPartsModel.objectAt(i)
            if (object && object.valid)
                editors.push(createExistingEditor(object))
        }
        nodePartEditors = editors
        persistedEditorsLoaded = true
        refreshEditorsState()
    }

    function refreshEditorsState() {
        visiblePartEditors = Logic.visibleItems(nodePartEditors)
        hasUnsavedChanges = Logic.hasUnsavedChanges(nodePartEditors)
        selectedPartIndex = Logic.clampSelection(selectedPartIndex, visiblePartEditors.length)
    }

    function syncVisiblePartSortOrder(editors) {
        var list = editors !== undefined ? editors : visiblePartEditors
        for (var i = 0; i < list.length; ++i)
            list[i].setSortOrder(i + 1)
    }

    function addPart(partCode) {
        nodePartEditors = nodePartEditors.concat([createNewEditor(partCode)])
        refreshEditorsState()
        syncVisiblePartSortOrder()
        selectedPartIndex = visiblePartEditors.length - 1
    }

    function deleteSelectedPart() {
        var editor = selectedEditor
        if (!editor)
            return
        if (editor.isNew) {
            var kept = []
            for (var i = 0; i < nodePartEditors.length; ++i) {
                if (nodePartEditors[i] !== editor)
                    kept.push(nodePartEditors[i])
            }
            nodePartEditors = kept
            editor.destroy()
        } else {
            editor.markedForDeletion = true
        }
        refreshEditorsState()
        syncVisiblePartSortOrder()
    }

    function moveVisiblePart(fromIndex, offset) {
        var order = Logic.moved(visiblePartEditors, fromIndex, offset)
        if (!order)
            return false
        var toIndex = fromIndex + offset
        var rowHeight = design.misc.structureListItem.height
        var animated = []
        var moving = visiblePartEditors[fromIndex]
        moving.reorderAnimationOffset = -offset * rowHeight
        animated.push(moving)
        for (var i = Math.min(fromIndex, toIndex); i <= Math.max(fromIndex, toIndex); ++i) {
            if (order[i] !== moving) {
                order[i].reorderAnimationOffset = offset * rowHeight
                animated.push(order[i])
            }
        }
        nodePartEditors = order.concat(Logic.markedItems(nodePartEditors))
        syncVisiblePartSortOrder(order)
        refreshEditorsState()
        selectedPartIndex = toIndex
        queueReorderAnimation(animated)
        return true
    }

    function queueReorderAnimation(editors) {
        pendingReorderAnimationEditors = pendingReorderAnimationEditors.concat(editors)
        reorderAnimationResetTimer.restart()
    }

    function clearReorderAnimationOffsets() {
        for (var i = 0; i < pendingReorderAnimationEditors.length; ++i)
            pendingReorderAnimationEditors[i].reorderAnimationOffset = 0
        pendingReorderAnimationEditors = []
    }

    onNodeObjectChanged: {
        clearEditors()
        persistedEditorsLoaded = false
    }
    Component.onCompleted: loadPersistedEditors()
    // The editors have no parent to go with: they go with the tab, their unsaved values too.
    Component.onDestruction: {
        for (var i = 0; i < nodePartEditors.length; ++i)
            nodePartEditors[i].destroy()
    }

    ObjectListModel {
        id: persistedPartsModel
        dbObject: tab._nodeValid ? tab.nodeObject : DomainObjectProvider.invalidObject
        displayOptions: ObjectListModel.DisplayOptionShowNodeParts
        autoFetch: true
        onLoadedChanged: if (loaded) tab.loadPersistedEditors()
    }
    TemplateLoader {
        id: typeSelectionTemplateLoader
        templateId: tab.projectObject && tab.projectObject.valid
                    ? tab.projectObject.defaultNodeTemplateId() : ""
    }
    NodePartTypeListModel {
        id: typeModel
        templateLoader: typeSelectionTemplateLoader
    }
    Component {
        id: editorComponent
        NodePartEditor { property real reorderAnimationOffset: 0 }
    }
    Timer {
        id: reorderAnimationResetTimer
        interval: 1
        onTriggered: tab.clearReorderAnimationOffsets()
    }

    NodePartsListPanel {
        id: listPanel
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 320
        partsModel: tab.visiblePartEditors
        selectedPartIndex: tab.selectedPartIndex
        onPartSelected: tab.selectedPartIndex = index
        onMovePartUp: tab.moveVisiblePart(index, -1)
        onMovePartDown: tab.moveVisiblePart(index, 1)
    }
    NodePartsTypeSelector {
        id: typeSelector
        anchors { left: listPanel.right; top: parent.top; bottom: parent.bottom }
        expanded: tab.showTypeSelector
        optionsModel: typeModel
        onOptionSelected: {
            tab.addPart(partCode)
            tab.closeTypeSelector()
        }
    }
    NodePartsDetailsPanel {
        id: detailsPanel
        anchors { left: typeSelector.right; right: parent.right; top: parent.top
                  bottom: parent.bottom }
        selectedEditor: tab.selectedEditor
    }
}
