import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0

// Opens the creation screen of a section, lateral or node of the project, or of one more
// inspection of a section, lateral or node, with the second object the new one gets.
StateScreenOpener {
    id: command

    property var messageBox: MessageBox
    // The last valid object the main window showed; its values may be copied into the form.
    property var valuesContainer: typeof domainObjectValuesContainer !== "undefined"
                                  ? domainObjectValuesContainer : null
    property var projectObject: DomainObjectProvider.invalidObject
    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeInvalid
    readonly property int secondObjectType: _secondType(resolvedNewObjectType)
    readonly property int resolvedNewObjectType: newObjectType === DatabaseManager.ObjectTypePipeInspection
                                                 && _parentType === DatabaseManager.ObjectTypeNode
                                                 ? DatabaseManager.ObjectTypeNodeInspection
                                                 : newObjectType
    signal objectCreated(var result)

    readonly property int _parentType: _valid(parentObject) ? parentObject.objectType
                                                            : DatabaseManager.ObjectTypeInvalid
    readonly property bool _pipeOrNode: _parentType === DatabaseManager.ObjectTypeSection
                                        || _parentType === DatabaseManager.ObjectTypeLateral
                                        || _parentType === DatabaseManager.ObjectTypeNode

    translationClassName: "Tavrin.Merivane.App.OpenObjectCreationScreen"
    text: {
        switch (newObjectType) {
        case DatabaseManager.ObjectTypeSection:
            return tr.txt("TxtButtonCreateSection", "Create Section")
        case DatabaseManager.ObjectTypeLateral:
            return tr.txt("TxtButtonCreateLateral", "Create Lateral")
        case DatabaseManager.ObjectTypeNode:
            return tr.txt("TxtButtonCreateManhole", "Create Manhole")
        case DatabaseManager.ObjectTypePipeInspection:
            return tr.txt("TxtButtonAddExtraInspection", "Add Extra Inspection")
        default:
            return tr.txt("TxtButtonCreateObject", "Create...")
        }
    }
    icon: typeof design === "undefined" ? null
                                        : newObjectType === DatabaseManager.ObjectTypePipeInspection
                                          ? design.icons.newInspection : design.icons.newButton
    executionEnabled: (_parentType === DatabaseManager.ObjectTypeProject
                       && (newObjectType === DatabaseManager.ObjectTypeSection
                           || newObjectType === DatabaseManager.ObjectTypeLateral
                           || newObjectType === DatabaseManager.ObjectTypeNode))
                      || (_pipeOrNode && newObjectType === DatabaseManager.ObjectTypePipeInspection)

    function _secondType(type) {
        if (type === DatabaseManager.ObjectTypeSection || type === DatabaseManager.ObjectTypeLateral)
            return DatabaseManager.ObjectTypePipeInspection
        if (type === DatabaseManager.ObjectTypeNode)
            return DatabaseManager.ObjectTypeNodeInspection
        return DatabaseManager.ObjectTypeInvalid
    }

    // A type's name for the panels.
    function objectTypeString(type) {
        switch (type) {
        case DatabaseManager.ObjectTypeSection:
            return tr.txt("TxtSection", "section")
        case DatabaseManager.ObjectTypeLateral:
            return tr.txt("TxtLateral", "lateral")
        case DatabaseManager.ObjectTypeNode:
            return tr.txt("TxtManhole", "manhole")
        case DatabaseManager.ObjectTypePipeInspection:
        case DatabaseManager.ObjectTypeNodeInspection:
            return tr.txt("TxtInspection", "inspection")
        default:
            console.error("ERROR: WRONG OBJECT TYPE PASSED")
            return tr.txt("TxtUknownType", "error_unknown_object_type")
        }
    }

    function run() {
        var context = valuesContainer ? valuesContainer.contextDomainObject : null
        if (!_valid(context)) {
            _open(false)
            return
        }
        messageBox.question(tr.msg("MsgRestoreFields",
                                   "Do you want to copy values previously entered or selected ?"),
                            tr.msg("MsgRestoreFieldsQuestionCaption", "Question"),
                            function(answer) { command._open(answer === MessageBox.Action.Yes) })
    }

    function _open(restore) {
        openScreen("ProjectOverview::CreateObjectScreen", {
            allowRestoreFields: restore,
            projectObject: projectObject,
            parentObject: parentObject,
            newObjectType: resolvedNewObjectType,
            newObjectType2: secondObjectType
        }, function(result) {
            if (result)
                command.objectCreated(result)
        })
    }
}
