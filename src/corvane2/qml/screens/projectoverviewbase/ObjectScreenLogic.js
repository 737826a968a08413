.pragma library

// What the object creation and editing screens decide from the object types: their tabs, the
// word of a type in the mandatory filter's context key, and their captions. Types are the
// database manager's numbers.

var Type = { Section: 3, Lateral: 4, PipeInspection: 5, Node: 7, NodeInspection: 8 }

function isPipe(type) {
    return type === Type.Section || type === Type.Lateral
}

// The tab kinds in their order.
function tabKinds(primaryType, hasSecondary, nodeDetailsOn) {
    var kinds = ["primary"]
    if (hasSecondary)
        kinds.push("secondary")
    if (primaryType === Type.Node) {
        kinds.push("parts")
        kinds.push("connections")
    } else if (isPipe(primaryType) && nodeDetailsOn) {
        kinds.push("upstream")
        kinds.push("downstream")
    }
    return kinds
}

// The type of the object whose fields a tab shows: the node tabs and a node's parts and
// connections belong to a node.
function tabObjectType(kind, primaryType, secondaryType) {
    switch (kind) {
    case "secondary": return secondaryType
    case "upstream":
    case "downstream":
    case "parts":
    case "connections": return Type.Node
    default: return primaryType
    }
}

var tabTexts = {
    primary: ["TxtTabStructureData", "Structure Data"],
    secondary: ["TxtTabInspectionData", "Inspection Data"],
    parts: ["TxtTabParts", "Parts"],
    connections: ["TxtTabConnections", "Connections"],
    upstream: ["TxtTabUpstreamNodeData", "Upstream Node Data"],
    downstream: ["TxtTabDownstreamNodeData", "Downstream Node Data"]
}

function typeWord(type) {
    switch (type) {
    case Type.Section: return "Section"
    case Type.Lateral: return "Lateral"
    case Type.PipeInspection: return "PipeInspection"
    case Type.Node: return "Node"
    case Type.NodeInspection: return "NodeInspection"
    default: return "Error_unknown_object_type"
    }
}

function creationCaption(type) {
    switch (type) {
    case Type.Section: return ["TxtCaptionNewSection", "New Section"]
    case Type.Lateral: return ["TxtCaptionNewLateral", "New Lateral"]
    case Type.PipeInspection: return ["TxtCaptionNewInspection", "New Inspection"]
    case Type.Node: return ["TxtCaptionNewNode", "New Node"]
    case Type.NodeInspection: return ["TxtCaptionNewNodeInspection", "New Node Inspection"]
    default: return null
    }
}

function editCaption(type) {
    switch (type) {
    case Type.Section: return ["TxtCaptionEditSection", "Edit Section"]
    case Type.Lateral: return ["TxtCaptionEditLateral", "Edit Lateral"]
    case Type.Node: return ["TxtCaptionEditManhole", "Edit Manhole"]
    case Type.PipeInspection: return ["TxtCaptionEditInspection", "Edit Inspection"]
    case Type.NodeInspection: return ["TxtCaptionEditNodeInspection", "Edit Node Inspection"]
    default: return null
    }
}

// Values carried over replace defaults only when they hold something.
function carriesValue(value) {
    return value !== undefined && value !== null && value !== "" && value !== 0 && value !== false
            && value !== "0" && String(value).toLowerCase() !== "false"
}

function mergeCarried(values, carried) {
    for (var column in carried) {
        if (carried.hasOwnProperty(column) && carriesValue(carried[column]))
            values[column] = carried[column]
    }
    return values
}

function present(value) {
    return value !== undefined && value !== null && value !== ""
}

// The inspector and vehicle of a stored object, remembered for the next one: the first form
// with a value for the column wins. `boundColumnRole` is the forms' bound column role.
function rememberInspectorAndVehicle(settings, models, boundColumnRole) {
    if (!settings)
        return
    var remembered = function(column) {
        for (var i = 0; i < models.length; ++i) {
            var value = models[i].getValueByRoleValue(boundColumnRole, column)
            if (present(value))
                return value
        }
        return undefined
    }
    var inspector = remembered("INS_Operator_REF")
    if (inspector !== undefined)
        settings.currentInspector = inspector
    var vehicle = remembered("INS_Equipment_REF")
    if (vehicle !== undefined)
        settings.currentVehicle = vehicle
}

// Shows the tab of the form that failed and its field.
function focusFailure(screen, model, index) {
    var list = null
    if (model === screen.structureModel) {
        screen.showTab("primary")
        list = screen.form.primaryList
    } else if (model === screen.inspectionModel) {
        screen.showTab("secondary")
        list = screen.form.secondaryList
    } else if (screen.partsTab.ownsModel(model)) {
        screen.showTab("parts")
        screen.partsTab.focusValidationModel(model, index)
    } else if (screen.connectionsTab.ownsModel(model)) {
        screen.showTab("connections")
        screen.connectionsTab.focusValidationModel(model, index)
    } else if (model === screen.upstreamDetails.model) {
        screen.showTab("upstream")
    } else if (model === screen.downstreamDetails.model) {
        screen.showTab("downstream")
    }
    if (list && index >= 0) {
        list.positionViewAtIndex(index, 4) // ListView.Contain
        list.currentIndex = index
    }
}
