import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0

// Opens the creation screen of a section, lateral or node of the project, or of an inspection
// of a structure; a new structure comes with its first inspection.
CommandBase {
    id: command

    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property var contextObjects: typeof domainObjectValuesContainer !== "undefined"
                                 ? domainObjectValuesContainer : null
    property var projectObject: DomainObjectProvider.invalidObject
    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeInvalid
    readonly property int _parentType: parentObject && parentObject.valid
                                       ? parentObject.objectType : DatabaseManager.ObjectTypeInvalid
    readonly property bool _parentIsStructure: _parentType === DatabaseManager.ObjectTypeSection
                                               || _parentType === DatabaseManager.ObjectTypeLateral
                                               || _parentType === DatabaseManager.ObjectTypeNode
    // A pipe inspection under a node is a node inspection.
    readonly property int resolvedNewObjectType:
        newObjectType === DatabaseManager.ObjectTypePipeInspection
        && _parentType === DatabaseManager.ObjectTypeNode ? DatabaseManager.ObjectTypeNodeInspection
                                                          : newObjectType
    readonly property int secondObjectType: {
        switch (newObjectType) {
        case DatabaseManager.ObjectTypeSection:
        case DatabaseManager.ObjectTypeLateral: return DatabaseManager.ObjectTypePipeInspection
        case DatabaseManager.ObjectTypeNode: return DatabaseManager.ObjectTypeNodeInspection
        default: return DatabaseManager.ObjectTypeInvalid
        }
    }
    signal objectCreated(var result)

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenObjectCreationScreen"
    }

    text: {
        switch (newObjectType) {
        case DatabaseManager.ObjectTypeSection: return tr.txt("TxtButtonCreateSection", "Create Section")
        case DatabaseManager.ObjectTypeLateral: return tr.txt("TxtButtonCreateLateral", "Create Lateral")
        case DatabaseManager.ObjectTypeNode: return tr.txt("TxtButtonCreateManhole", "Create Manhole")
        case DatabaseManager.ObjectTypePipeInspection:
            return tr.txt("TxtButtonAddExtraInspection", "Add Extra Inspection")
        default: return tr.txt("TxtButtonCreateObject", "Create...")
        }
    }
    icon: typeof design === "undefined" ? null
          : newObjectType === DatabaseManager.ObjectTypePipeInspection ? design.icons.newInspection
                                                                       : design.icons.newButton
    executionEnabled: (_parentType === DatabaseManager.ObjectTypeProject
                       && (newObjectType === DatabaseManager.ObjectTypeSection
                           || newObjectType === DatabaseManager.ObjectTypeLateral
                           || newObjectType === DatabaseManager.ObjectTypeNode))
                      || (_parentIsStructure && newObjectType === DatabaseManager.ObjectTypePipeInspection)

    function objectTypeString(type) {
        switch (type) {
        case DatabaseManager.ObjectTypeSection: return tr.txt("TxtSection", "section")
        case DatabaseManager.ObjectTypeLateral: return tr.txt("TxtLateral", "lateral")
        case DatabaseManager.ObjectTypeNode: return tr.txt("TxtManhole", "manhole")
        case DatabaseManager.ObjectTypePipeInspection:
        case DatabaseManager.ObjectTypeNodeInspection: return tr.txt("TxtInspection", "inspection")
        default:
            console.log("ERROR: WRONG OBJECT TYPE PASSED")
            return tr.txt("TxtUknownType", "error_unknown_object_type")
        }
    }

    function run() {
        var context = contextObjects ? contextObjects.contextDomainObject : null
        if (context && context.valid) {
            messageBox.question(tr.msg("MsgRestoreFields",
                                       "Do you want to copy values previously entered or selected ?"),
                                tr.msg("MsgRestoreFieldsQuestionCaption", "Question"),
                                function(action) { command._open(action === MessageBox.Action.Yes) })
            return
        }
        _open(false)
    }

    function _open(restore) {
        var shown = screens ? screens.show("ProjectOverview::CreateObjectScreen", {
            allowRestoreFields: restore,
            projectObject: projectObject,
            parentObject: parentObject,
            newObjectType: resolvedNewObjectType,
            newObjectType2: secondObjectType,
            screenCallback: function(result) {
                command.running = false
                if (result)
                    command.objectCreated(result)
            }
        }) : false
        if (!shown)
            running = false
    }
}
