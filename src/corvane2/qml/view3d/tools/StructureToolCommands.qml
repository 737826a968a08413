import QtQuick 2.15
import "../../utils"

// The openers of the structure tools for the selected entity: XY positioning and elevation of a
// node, connection or pipe, direction and inclination of a pipe, and the triangulation tool.
QtObject {
    id: commands

    property bool enabled: true
    // The entities the tools work on, by domain id: undefined for the selected entity, null
    // for none.
    property var pipeRotationRenderableId: undefined
    property var pipeInclinationRenderableId: undefined
    property var nodeCoordinatesRenderableId: undefined
    // Gets the triangulation's final position when nothing was selected.
    property var triangulationResult: null

    function _isStructure(entity) {
        return entity.type === "node" || entity.type === "connection" || entity.type === "section"
    }
    function _isPipe(entity) {
        return entity.type === "section"
    }

    readonly property OpenStructureManipulationToolsCommand nodeCoordinates:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            text: tr.txt("ObjectCoordinatesToolButton", "XY Positioning")
            icon: typeof design !== "undefined" ? design.icons.buttonNodeXYPositionToolEdit : null
            toolScreenKey: "View3d::NodeCoordinatesScreen"
            initialState: "nodeCoordinates"
            renderableId: commands.nodeCoordinatesRenderableId
            renderableAcceptanceDetailedCondition: commands._isStructure
        }
    readonly property OpenStructureManipulationToolsCommand nodeElevation:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            text: tr.txt("ObjectElevationToolButtonPart", "Elevation")
            icon: typeof design !== "undefined" ? design.icons.buttonNodeElevationToolEdit : null
            toolScreenKey: "View3d::NodeCoordinatesScreen"
            initialState: "objectElevation"
            renderableId: commands.nodeCoordinatesRenderableId
            renderableAcceptanceDetailedCondition: commands._isStructure
        }
    readonly property OpenStructureManipulationToolsCommand pipeDirection:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            available: executionEnabled
            text: tr.txt("PipeDirectionButton", "Pipe\ndirection")
            icon: typeof design !== "undefined" ? design.icons.buttonPipeRotationDownstreamNode
                                                : null
            toolScreenKey: "View3d::StartPipeRotationScreen"
            startAsNorthDirection: true
            renderableId: commands.pipeRotationRenderableId
            renderableAcceptanceDetailedCondition: commands._isPipe
        }
    readonly property OpenStructureManipulationToolsCommand pipeInclination:
        OpenStructureManipulationToolsCommand {
            enabled: commands.enabled
            available: executionEnabled
            text: tr.txt("PipeInclinationButton", "Pipe\ninclination")
            icon: typeof design !== "undefined" ? design.icons.buttonPipeInclinationDownstreamNode
                                                : null
            toolScreenKey: "View3d::StartPipeRotationScreen"
            startAsNorthDirection: false
            renderableId: commands.pipeInclinationRenderableId
            renderableAcceptanceDetailedCondition: commands._isPipe
        }
    readonly property OpenTriangulationToolCommand triangulation: OpenTriangulationToolCommand {
        enabled: commands.enabled
        text: tr.txt("TriangulationToolButton", "Triangulation\ntTool")
        icon: typeof design !== "undefined" ? design.icons.button3DTriangulationTool : null
        triangulationResult: commands.triangulationResult
    }

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.Essential3DCommands"
    }
}
