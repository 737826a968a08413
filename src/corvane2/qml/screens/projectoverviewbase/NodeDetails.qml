import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import projectoverview 1.0

// The fields of the node at one end of a pipe: the stored node as stored, a node still to be
// created as the values it will be created with, the key typed in the pipe's form included.
// The pipe's form and this one stay in step through the section-to-node sync.
Item {
    id: details

    property alias model: contentModel
    property var masterDataAccessor: null
    property var project: DomainObjectProvider.invalidObject
    property var nodeId: ({})
    property var templateLoader: null
    property int parentObjectType: DatabaseManager.ObjectTypeInvalid
    property string referenceKey: "OBJ_FromNode_REF"
    readonly property bool isNewNode: _isNew(nodeId)
    // The pipe names a node at this end: one still to be created, or a stored one.
    readonly property bool namesNode: isNewNode
                                      || (nodeId !== undefined && nodeId !== null
                                          && _present(nodeId.id))
    readonly property alias list: list

    function _isNew(map) {
        return map !== undefined && map !== null && map.isNew === true
    }
    function _present(value) {
        return value !== undefined && value !== null && String(value) !== ""
    }

    function applyDefaults(defaults) {
        var values = defaultProvider.queryDefaultValues()
        var keys = ["OBJ_Key", "OBJ_AssetNumber", "OBJ_Group"]
        for (var i = 0; i < keys.length; ++i) {
            if (defaults && _present(defaults[keys[i]]))
                values[keys[i]] = defaults[keys[i]]
        }
        virtualAccessor.initializeObjectData(DatabaseManager.ObjectTypeNode, values,
                                             details.parentObjectType, [])
    }

    function _givenKeys(map) {
        return { OBJ_Key: map.OBJ_Key, OBJ_AssetNumber: map.OBJ_AssetNumber, OBJ_Group: map.OBJ_Group }
    }

    // From the map itself: `isNewNode` is re-evaluated only after this handler.
    onNodeIdChanged: {
        if (_isNew(nodeId))
            applyDefaults(_givenKeys(nodeId))
    }

    VirtualDomainObjectDataAccessor {
        id: virtualAccessor
        projectObject: details.project
    }
    DomainObjectDataAccessor {
        id: objectAccessor
        dbObject: !details.isNewNode && details.project && details.project.valid && details.nodeId
                  && details._present(details.nodeId.id)
                  ? details.project.getChildObjectById(DatabaseManager.ObjectTypeNode, details.nodeId.id)
                  : DomainObjectProvider.invalidObject
    }
    ObjectDefaultValueProvider {
        id: defaultProvider
        objectType: DatabaseManager.ObjectTypeNode
        templateLoader: details.templateLoader
        // A template ready after the key was typed keeps the key.
        onDefaultValuesChanged: {
            if (details.isNewNode)
                details.applyDefaults(details._givenKeys(details.nodeId))
        }
    }
    ObjectContentListModel {
        id: contentModel
        templateLoader: details.templateLoader
        dataAccessor: details.isNewNode ? virtualAccessor : objectAccessor
    }
    SectionToNodeSync {
        masterDataAccessor: details.masterDataAccessor
        detailsDataAccessor: contentModel.dataAccessor
        masterKeyName: "OBJ_Key"
        referenceKey: details.referenceKey
    }

    ObjectContentListView {
        id: list
        objectName: "nodeDetailsList"
        anchors.fill: parent
        model: contentModel
        itemViewName: "nodeDetails"
    }
}
