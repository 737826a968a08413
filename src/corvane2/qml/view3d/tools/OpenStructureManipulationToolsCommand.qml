import QtQuick 2.15
import commandobjects 1.0

// Opens a structure tool screen for the scene's selected entity, or for the entity of the given
// object id, when the condition accepts it. Disabled unless its user enables it.
CommandBase {
    id: command

    property string toolScreenKey: ""
    property string initialState: ""
    // The rotation screen's opening mode; undefined for the positioning screen.
    property var startAsNorthDirection: undefined
    property var renderableAcceptanceDetailedCondition: function(renderable) { return false }
    // Undefined: the selected entity; null or empty: none (the tool cannot open); else the
    // domain id of the entity to open the tool for.
    property var renderableId: undefined
    property var access: Window3dAccess { }
    property int _revision: 0
    readonly property var structure: {
        var root = _revision >= 0 ? access.sceneRoot : null
        var entity = null
        if (root && renderableId === undefined)
            entity = root.selectedRenderable
        else if (root && renderableId !== null && String(renderableId) !== "")
            entity = root.getRenderableByDomainGuid(String(renderableId))
        return entity && renderableAcceptanceDetailedCondition(entity) ? entity : null
    }

    enabled: false
    executionEnabled: access.sceneExists && structure !== null
                      && (typeof screenManager === "undefined"
                          || screenManager.topScreenKey() !== toolScreenKey)

    function run() {
        var properties = { structureRenderable: structure }
        if (startAsNorthDirection !== undefined)
            properties.startAsNorthDirection = startAsNorthDirection
        else
            properties.initialState = initialState
        screenManager.show(toolScreenKey, properties)
        running = false
    }

    property Connections _selection: Connections {
        target: command.access.sceneRoot
        ignoreUnknownSignals: true
        function onSelectedRenderableChanged() { command._revision += 1 }
    }
}
