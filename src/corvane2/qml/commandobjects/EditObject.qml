import QtQuick 2.15
import Tavrin.Database 1.0
import utils 1.0

// Opens the edit screen of a section, lateral, node, inspection or observation.
CommandBase {
    id: command

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var dbObject: DomainObjectProvider.invalidObject

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.EditObjectCommand"
    }

    readonly property int _type: dbObject && dbObject.valid ? dbObject.objectType
                                                           : DatabaseManager.ObjectTypeInvalid
    readonly property var _caption: {
        switch (_type) {
        case DatabaseManager.ObjectTypeSection: return ["TxtButtonEditSection", "Edit Section"]
        case DatabaseManager.ObjectTypeLateral: return ["TxtButtonEditLateral", "Edit Lateral"]
        case DatabaseManager.ObjectTypeNode: return ["TxtButtonEditManhole", "Edit Manhole"]
        case DatabaseManager.ObjectTypePipeInspection:
            return ["TxtButtonEditInspection", "Edit Inspection"]
        case DatabaseManager.ObjectTypeNodeInspection:
            return ["TxtButtonEditNodeInspection", "Edit Node Inspection"]
        case DatabaseManager.ObjectTypePipeObservation:
        case DatabaseManager.ObjectTypeNodeObservation:
            return ["TxtButtonEditObservation", "Edit Observation"]
        default: return ["TxtButtonEditObject", "Edit..."]
        }
    }

    text: tr.txt(_caption[0], _caption[1])
    icon: typeof design !== "undefined" ? design.icons.editButton : null
    executionEnabled: dbObject !== null && dbObject !== undefined && dbObject.valid === true

    // The object's only child of that type, else an invalid handle.
    function onlyChild(type) {
        return dbObject.getChildObjectCount(type) === 1 ? dbObject.getChildObject(type, 0)
                                                         : DomainObjectProvider.invalidObject
    }

    function run() {
        running = false
        var invalid = DomainObjectProvider.invalidObject
        var properties = null
        var key = "ProjectOverview::EditObjectScreen"
        switch (_type) {
        case DatabaseManager.ObjectTypeSection:
        case DatabaseManager.ObjectTypeLateral:
            properties = { primaryObject: dbObject,
                           secondaryObject: onlyChild(DatabaseManager.ObjectTypePipeInspection),
                           upstreamNodeObject: dbObject.upstreamNode() }
            break
        case DatabaseManager.ObjectTypeNode:
            properties = { primaryObject: dbObject,
                           secondaryObject: onlyChild(DatabaseManager.ObjectTypeNodeInspection) }
            break
        case DatabaseManager.ObjectTypePipeInspection:
        case DatabaseManager.ObjectTypeNodeInspection:
            properties = { primaryObject: dbObject, secondaryObject: invalid }
            break
        case DatabaseManager.ObjectTypePipeObservation:
        case DatabaseManager.ObjectTypeNodeObservation:
            key = "Observation::ObservationScreen"
            properties = { inspectionObject: dbObject.queryInspection(), observationObject: dbObject }
            break
        default:
            return
        }
        properties.screenCallback = function() { }
        if (screens)
            screens.show(key, properties)
    }
}
