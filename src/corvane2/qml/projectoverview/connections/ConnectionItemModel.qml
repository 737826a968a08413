import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import Tavrin.FileLoaders 1.0
import utils 1.0

// One connection of a node (a node entry) while the node's screen is open: its fields, whether
// it is new or marked for deletion, its sort order and caption. Never shown itself.
QtObject {
    id: item

    property var projectObject: DomainObjectProvider.invalidObject
    property var parentNodeObject: DomainObjectProvider.invalidObject
    property var persistedObject: DomainObjectProvider.invalidObject
    property bool isNew: true
    property bool markedForDeletion: false
    property string listCaption: ""
    property int sortOrder: 0
    property real reorderAnimationOffset: 0
    readonly property string templateId: {
        var stored = persistedObject && persistedObject.valid ? persistedObject.queryTemplateId() : ""
        if (stored)
            return stored
        var node = parentNodeObject && parentNodeObject.valid ? parentNodeObject.queryTemplateId() : ""
        if (node)
            return node
        return projectObject && projectObject.valid ? projectObject.defaultNodeTemplateId() : ""
    }
    readonly property var contentModel: model

    property Translator tr: Translator { translationClassName: "Velk.Corvane.App.ConnectionItemModel" }
    property TemplateLoader _loader: TemplateLoader { templateId: item.templateId }
    property VirtualDomainObjectDataAccessor _virtualAccessor: VirtualDomainObjectDataAccessor {
        projectObject: item.projectObject
    }
    property DomainObjectDataAccessor _storedAccessor: DomainObjectDataAccessor { }
    property ObjectDefaultValueProvider _defaults: ObjectDefaultValueProvider {
        objectType: DatabaseManager.ObjectTypeNodeEntry
        templateLoader: item._loader
        onDefaultValuesChanged: if (item.isNew) item._reinitializeNew()
    }
    property ObjectContentListModel _model: ObjectContentListModel {
        id: model
        templateLoader: item._loader
        onModelReset: item.updateListCaption()
        onDataChanged: item.updateListCaption()
        onDataAccessorChanged: item.updateListCaption()
    }

    function _row(column) {
        for (var i = 0; i < model.rowCount(); ++i) {
            if (model.data(model.index(i, 0), ObjectContentListModel.RoleBoundColumn) === column)
                return i
        }
        return -1
    }

    function _present(value) {
        return value !== undefined && value !== null && String(value) !== ""
    }

    // The field's input value when present, else the stored entry's value, else empty.
    function effectiveValue(column) {
        var row = _row(column)
        if (row >= 0) {
            var input = model.data(model.index(row, 0), ObjectContentListModel.RoleInputValue)
            if (_present(input))
                return input
        }
        if (persistedObject && persistedObject.valid) {
            var stored = persistedObject.readValue(column)
            if (_present(stored))
                return stored
        }
        return ""
    }

    function updateListCaption() {
        var caption = ""
        if (_row("NOE_ClockPosition") >= 0) {
            caption = tr.txt("TxtConnectionClockCaption", "Clock: ") + effectiveValue("NOE_ClockPosition")
        } else {
            var columns = ["NOE_Key", "NOE_Type", "NOE_Section_REF.SEC_Key",
                           "NOE_Section_REF.OBJ_Key", "NOE_Section_REF"]
            for (var i = 0; i < columns.length && caption === ""; ++i)
                caption = String(effectiveValue(columns[i]))
            if (caption === "" && persistedObject && persistedObject.valid)
                caption = persistedObject.queryName()
            if (caption === "")
                caption = tr.txt("TxtConnectionFallbackCaption", "Connection")
        }
        listCaption = caption
    }

    function _initializeNew() {
        _virtualAccessor.initializeObjectData(DatabaseManager.ObjectTypeNodeEntry,
                                              _defaults.queryDefaultValues(),
                                              [projectObject, stateActiveJob(), parentNodeObject])
    }

    // New defaults (a template that came late) start the entry anew, but keep what it holds
    // already: the fields entered and its place in the list.
    function _reinitializeNew() {
        var kept = []
        for (var i = 0; i < model.rowCount(); ++i) {
            var index = model.index(i, 0)
            var value = model.data(index, ObjectContentListModel.RoleInputValue)
            if (_present(value))
                kept.push([model.data(index, ObjectContentListModel.RoleBoundColumn), value])
        }
        _initializeNew()
        for (var k = 0; k < kept.length; ++k)
            model.setColumn(kept[k][0], kept[k][1])
        if (sortOrder > 0)
            model.setColumn("NOE_SortOrder", sortOrder)
        updateListCaption()
    }

    function stateActiveJob() {
        return typeof merivane !== "undefined" && merivane ? merivane.appStateData.activeJob
                                                           : DomainObjectProvider.invalidObject
    }

    function initializeExistingConnection(object) {
        persistedObject = object
        isNew = false
        markedForDeletion = false
        _storedAccessor.dbObject = object
        model.dataAccessor = _storedAccessor
        var stored = Number(object.readValue("NOE_SortOrder"))
        sortOrder = isNaN(stored) ? 0 : stored
        updateListCaption()
    }

    function initializeNewConnection() {
        persistedObject = DomainObjectProvider.invalidObject
        isNew = true
        sortOrder = 0
        _initializeNew()
        model.dataAccessor = _virtualAccessor
        updateListCaption()
    }

    function setSortOrder(order) {
        sortOrder = order
        model.setColumn("NOE_SortOrder", order)
        updateListCaption()
    }

    function hasMissingRequiredTypeValue() {
        return !_present(effectiveValue("NOE_Type"))
    }

    function queryRequiredTypeValidationIndex() {
        return _row("NOE_Type")
    }

    function queryRequiredTypeValidationMessage() {
        var row = _row("NOE_Type")
        var caption = row >= 0 ? model.data(model.index(row, 0), 256) : "NOE_Type"
        return tr.msg("TxtConnectionTypeRequired", "%1 is required for connections.").arg(caption)
    }
}
