import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.screens 1.0

// The operator's favourite observation codes of the current catalog: a tap chooses one; the
// first button adds the chosen code to them or removes it.
SlidingPanel {
    id: panel

    property var observationEditModel: null
    property string catalogId: ""
    property var helper: typeof Velk !== "undefined" && Velk ? Velk.favoriteObsHelper : null
    readonly property string currentCode: observationEditModel && observationEditModel.observationCode
                                          ? observationEditModel.observationCode : ""
    readonly property var codes: helper ? helper.favoriteObsList : []
    readonly property bool isFavourite: helper !== null && helper.isFavoriteObsDisplayed
    readonly property string favoriteObsDescriptionCore: tr.txt("FavoriteObsDescriptionCore",
                                                                "\nFAVORITE\nOBS") + "\n"
    readonly property var favoriteObsDescriptionsList: [
        tr.txt("FavoriteObsDescriptionFirst", "FIRST") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionSecond", "SECOND") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionThird", "THIRD") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionFourth", "FOURTH") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionFifth", "FIFTH") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionSixth", "SIXTH") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionSeventh", "SEVENTH") + favoriteObsDescriptionCore,
        tr.txt("FavoriteObsDescriptionEighth", "EIGHTH") + favoriteObsDescriptionCore
    ]
    property alias addButton: addButtonItem
    property alias deleteButton: deleteButtonItem

    fullWidth: Raster.calcWidth(1 + codes.length)
    height: Raster.rasterSize

    onCatalogIdChanged: if (helper) helper.catalogId = catalogId

    // The code the add button offers; a full list takes no more, so the button greys out.
    property string _offeredCode: ""
    function updateFavoriteObsOption() {
        _offeredCode = currentCode
        if (helper)
            helper.updateIsFavoriteObsDisplayed(currentCode)
    }
    function updateFavoriteObsExpanding() {
        if (currentCode !== "")
            expanded = false
        else
            expanded = codes.length > 0
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FavoriteObsPanel" }

    CommandBase {
        id: addCommand
        text: tr.txt("addFavoriteObs", "ADD\nNEW\nFAVORITE")
        icon: design.icons.favoriteAdd
        executionEnabled: panel._offeredCode !== "" && panel.helper !== null
                          && panel.codes.length < panel.helper.maxNumberOfFavoriteObs
        function run() {
            panel.helper.addToFavoriteObsList(panel.currentCode,
                                              String(panel.observationEditModel.currentItemId))
            running = false
        }
    }
    CommandBase {
        id: deleteCommand
        text: tr.txt("DeleteFavoriteObs", "DELETE\nOBS\nCODE")
        icon: design.icons.favoriteDelete
        executionEnabled: panel.helper !== null
        function run() {
            panel.helper.deleteFromFavoriteObsList(panel.currentCode)
            running = false
        }
    }

    Row {
        CommandButton {
            id: addButtonItem
            objectName: "addFavoriteObs"
            visible: !panel.isFavourite
            commandObject: addCommand
        }
        CommandButton {
            id: deleteButtonItem
            objectName: "deleteFavoriteObs"
            visible: panel.isFavourite
            commandObject: deleteCommand
        }
        Repeater {
            model: panel.codes
            CommandButton {
                objectName: "favoriteObs" + index
                typeTextWithAdditionalText: true
                iconText: modelData
                commandObject: CommandBase {
                    text: panel.favoriteObsDescriptionsList[Math.min(index, 7)]
                    icon: design.icons.favoriteObsQuickAccess
                    function run() {
                        panel.observationEditModel.currentItemId = panel.helper.getObservationId(modelData)
                        panel.expanded = false
                        running = false
                    }
                }
            }
        }
    }
}
