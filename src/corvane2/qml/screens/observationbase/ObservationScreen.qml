import QtQuick 2.15
import Tavrin.App.Controllers 1.0
import Tavrin.Catalogs.Models 1.0
import Tavrin.Database 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import observation 1.0
import screens.screens 1.0
import utils 1.0
import utils 1.0 as Utils
import velk.commands 1.0
import velk.controls 1.0

// The observation entry: a new observation of an inspection coded through the catalog menus and
// parameters, or a stored one edited; with photos, distance, quick code input and the last code.
// Leaving through home keeps the unfinished entry for the next opening.
ScreenBase {
    id: screen

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property var globals: Globals
    property var stateData: _merivane ? _merivane.appStateData : null
    property var velk: typeof Velk !== "undefined" ? Velk : null

    property var inspectionObject: DomainObjectProvider.invalidObject
    property var observationObject: DomainObjectProvider.invalidObject
    property var initialObservationHint: undefined
    property var photoHandler: null
    property var playbackObservationContext: ({})

    property bool newObservation: false
    property bool createObservationClickedFirstTime: false
    property int timeDelay: 500
    property bool saveDraftObservation: false
    property var pendingDistance: undefined
    // A created observation's entry waits timeDelay before it closes.
    readonly property bool closePending: closeTimer.running
    readonly property var activePhotoHandler: photoHandler ? photoHandler : ownPhotoHandler
    readonly property alias editModel: entryModel
    readonly property alias list: list
    readonly property alias createCommand: createCommand
    readonly property alias createWithPhotoCommand: createWithPhotoCommand
    readonly property alias saveCommand: saveCommand
    readonly property alias usbCommand: usbCommand
    readonly property alias quickInputCommand: quickInputCommand
    readonly property alias lastCodeCommand: lastCodeCommand
    // A new observation sets a counter (the satellite one on a lateral that has it); an edit
    // types the observation's own distance.
    readonly property var distanceCommand: !newObservation ? editDistanceCommand
                                                           : _useSatellite() ? satelliteCounterCommand
                                                                             : sectionCounterCommand
    readonly property alias observationListCtrl: listCtrl
    readonly property alias cancelCommand: cancelCommand
    readonly property alias homeCommand: homeCommand
    readonly property alias playback: playbackContext

    // Fixed catalog items of the hint words, for the two catalogs that have them.
    readonly property var _hintItems: ({
        "c401b0a9-b664-45d6-8612-69d536a157ce": {
            "{CRACK}": "4ba0d6ec-fe71-477c-bda7-bf4b8dad06df",
            "{BEND}": "0ba26a97-8744-4bdc-a616-0448d9a3c231",
            "{LATERAL}": "a09504cb-80c3-48ed-aaae-558f5cd0e994",
            "{REMARK}": "3b94927e-7465-4b52-8465-14208d6ad845" },
        "3cf37363-ee60-4cb4-98e3-0438879fd7b5": {
            "{CRACK}": "a84fd586-fdc7-4ed2-a0b8-08c989412522",
            "{BEND}": "65d43e5a-bc4b-4422-9654-06a266831cac",
            "{LATERAL}": "b9250025-03d4-4078-91d3-b4e3f67ca819",
            "{REMARK}": "c38fee90-7186-4656-b7d1-618e927b6902" }
    })

    caption: newObservation ? tr.txt("TxtCaptionCreateObservation", "Create Observation")
                            : tr.txt("TxtCaptionEditObservation", "Edit Observation")

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObservationInputScreen" }
    Translator { id: formTr; translationClassName: "Velk.Corvane.App.ObservationScreen" }
    FormatHelper { id: formatHelper }

    function _id(handle) {
        return handle && handle.valid ? handle.id() : ""
    }
    function _isNodeInspection() {
        return inspectionObject && inspectionObject.valid
                && inspectionObject.objectType === Database.ObjectTypeNodeInspection
    }
    function _saveFavourites() {
        if (velk && velk.favoriteObsHelper)
            velk.favoriteObsHelper.saveFavoriteObsList()
    }

    function resolveHint(hint, catalogId) {
        if (hint === undefined || hint === null || hint === "")
            return ""
        var fixed = _hintItems[catalogId]
        if (!fixed)
            return ""
        if (hint === "{START}")
            return entryModel.findObservationIdByFlag(2)
        if (hint === "{STOP}")
            return entryModel.findObservationIdByFlag(4)
        return fixed[hint] !== undefined ? fixed[hint] : ""
    }

    function _start(inspectionId, observationId) {
        createObservationClickedFirstTime = false
        pendingDistance = undefined
        entryModel.inspectionId = inspectionId
        entryModel.observationId = observationId
        var parent = inspectionObject && inspectionObject.valid ? inspectionObject.parentObject()
                                                                : null
        entryModel.inspectionParentId = parent && parent.valid ? parent.id() : ""
        newObservation = !(observationObject && observationObject.valid)
        entryModel.isNewObservation = newObservation
        activePhotoHandler.observationModel = entryModel
        activePhotoHandler.newObservation = newObservation
        favourites.catalogId = inspectionObject && inspectionObject.valid
                ? inspectionObject.queryCatalogId() : ""
        favourites.updateFavoriteObsExpanding()
        // A fresh entry holds no input yet; the model keeps the flag across its clean-up, and
        // Cancel would ask to discard the previous entry's input.
        entryModel.dataModified = false
    }

    function _afterStart() {
        activePhotoHandler.syncInitialMeasurementPhoto()
        if (!newObservation)
            return
        var catalogId = inspectionObject && inspectionObject.valid
                ? inspectionObject.queryCatalogId() : ""
        var item = resolveHint(initialObservationHint, catalogId)
        if (initialObservationHint !== undefined && initialObservationHint !== null)
            console.log("observation hint", initialObservationHint, "gives", item)
        if (item !== "")
            entryModel.currentItemId = item
    }

    function init() {
        var inspectionId = _id(inspectionObject)
        var observationId = _id(observationObject)
        if (entryModel.inspectionId !== inspectionId) {
            entryModel.cleanUp()
            saveDraftObservation = false
        }
        if (!saveDraftObservation) {
            _start(inspectionId, observationId)
            _afterStart()
            return
        }
        // The kept entry wins, also over a stored observation asked for.
        saveDraftObservation = false
        newObservation = entryModel.isNewObservation
        activePhotoHandler.observationModel = entryModel
        activePhotoHandler.newObservation = newObservation
        activePhotoHandler.syncInitialMeasurementPhoto()
    }

    property var overlayElements: typeof VideoOverlayElementListModel !== "undefined"
                                  ? VideoOverlayElementListModel : null

    function _hideMeasurementOverlay() {
        var freeText = overlayElements ? overlayElements.freeText : null
        if (!freeText)
            return
        freeText.visible = false
        freeText.text = ""
        freeText.timeoutDisabled = false
    }
    function _showObservationElements() {
        if (overlayElements && inspectionObject && inspectionObject.valid)
            overlayElements.showObservationElements(inspectionObject.objectType)
    }

    function deinit() {
        // A close still pending after a creation would close whatever lies on top later.
        closeTimer.stop()
        if (!saveDraftObservation)
            entryModel.cleanUp()
        else
            entryModel.clearPendingMeasurementPhoto()
        activePhotoHandler.latestMeasurementPhoto = undefined
        activePhotoHandler.observationModel = null
        activePhotoHandler.newObservation = false
        entryModel.livePhotoRequested = false
        pendingDistance = undefined
        playbackObservationContext = ({})
        // A hint is for the opening that passed it: the video player and the photo gallery pass
        // none, and a shortcut's code must not be preselected on their new observation.
        initialObservationHint = undefined
        _hideMeasurementOverlay()
    }

    function _useSatellite() {
        var structure = stateData ? stateData.activeStructure : null
        return structure !== null && structure !== undefined && structure.valid === true
                && structure.objectType === Database.ObjectTypeLateral && _merivane !== null
                && _merivane.satDistanceCounter !== null && velk !== null && velk.reel !== null
                && velk.reel !== undefined && velk.reel.distanceCounterSatAvailable === true
    }
    // The satellite counter on a lateral when the reel has one, else the section counter.
    function _counter() {
        if (_useSatellite())
            return _merivane.satDistanceCounter
        return _merivane ? _merivane.sectionDistanceCounter : null
    }
    function _counterDistance() {
        var counter = _counter()
        return counter ? counter.localizedDistanceValue : 0
    }

    function getCreateObservationDistance() {
        if (pendingDistance !== undefined && pendingDistance !== null)
            return pendingDistance
        if (playbackContext.active && playbackContext.videoFilePath !== "" && _merivane) {
            var value = _merivane.distanceValueForVideoTime(playbackContext.videoFilePath,
                                                            playbackContext.videoTime)
            if (value !== undefined && value !== null)
                return value
        }
        return _counterDistance()
    }

    // A new observation's distance as it will be stored; an edited one's as stored or as set.
    function shownDistanceText() {
        // Read again once an edited observation's values are loaded.
        var loaded = entryModel.observationCode
        var distance = newObservation ? getCreateObservationDistance()
                                      : (pendingDistance !== undefined && pendingDistance !== null
                                         ? pendingDistance : entryModel.distanceValue())
        if (distance === undefined || distance === null || distance === ""
                || typeof formatHelper === "undefined")
            return ""
        return formatHelper.distanceValueToLocalizedString(Number(distance), true)
    }

    // A code the operator picked is input of the entry like a menu choice: Cancel asks before
    // it is dropped.
    function _pickCode(item) {
        entryModel.currentItemId = item
        entryModel.dataModified = true
    }

    function createVideoTime() {
        return playbackContext.active ? playbackContext.videoTime : -1
    }

    function _closeWith(result) {
        screen.result = result
        if (screens)
            screens.close()
    }

    onPlaybackObservationContextChanged: playbackContext.context = playbackObservationContext

    ObservationPlaybackContext {
        id: playbackContext
        newObservation: screen.newObservation
        inspectionObject: screen.inspectionObject
    }

    ObservationEditModel {
        id: entryModel
        onPhotoProcessingError: screen.messageBox.error(error,
                                                        tr.msg("ErrorMessageCaption", "Error"))
    }
    ObservationPhotoHandler { id: ownPhotoHandler }
    ObservationListCtrl { id: listCtrl }

    CreateObservation {
        id: createCommand
        catalogNavigationModel: entryModel
        parentObject: screen.inspectionObject
        distanceProvider: function() { return screen.getCreateObservationDistance() }
        videoTime: screen.createVideoTime()
        entryScreen: screen
        available: screen.newObservation
        // Until the open defects are in, an observation that closes one cannot be coded whole.
        executionEnabled: !closeTimer.running && !entryModel.openDefectsLoading
        // The favourites are saved first, whatever the creation then gives.
        onRunningChanged: if (running) screen._saveFavourites()
        onObservationCreated: {
            screen._closeWith(entryModel.buildObservationPhotoFlowResult(observation, false))
            screen._showObservationElements()
            screen._hideMeasurementOverlay()
        }
        onObservationCreationFailed: screen._closeWith(undefined)
    }
    CreateObservationWithPhoto {
        id: createWithPhotoCommand
        catalogNavigationModel: entryModel
        parentObject: screen.inspectionObject
        distanceProvider: function() { return screen.getCreateObservationDistance() }
        videoTime: screen.createVideoTime()
        entryScreen: screen
        available: screen.newObservation
        executionEnabled: entryModel.livePhotoAttachAllowed && !closeTimer.running
                          && !entryModel.openDefectsLoading
        onRunningChanged: if (running) screen._saveFavourites()
        onObservationCreated: {
            var flow = entryModel.buildObservationPhotoFlowResult(observation, true)
            if (screen.playback.active && flow && flow.executionPlan) {
                for (var i = 0; i < flow.executionPlan.length; ++i) {
                    if (flow.executionPlan[i].source === "video") {
                        flow.executionPlan[i].mediaSource = "player"
                        break
                    }
                }
            }
            screen.result = flow
            screen._showObservationElements()
            closeTimer.start()
        }
        onObservationCreationFailed: screen._closeWith(undefined)
    }
    // Closes the entry once it is on top: a screen opened over it in the meantime stays.
    Timer {
        id: closeTimer
        interval: screen.timeDelay
        onTriggered: {
            if (screen.screens && screen.screens.topScreenKey
                    && screen.screens.topScreenKey() !== screen._key) {
                restart()
                return
            }
            if (screen.screens)
                screen.screens.close()
            screen._hideMeasurementOverlay()
        }
    }
    SaveObservation {
        id: saveCommand
        catalogNavigationModel: entryModel
        observationObject: screen.observationObject
        distance: screen.pendingDistance
        entryScreen: screen
        available: !screen.newObservation
        // A closing observation's defect is known once the open defects are in.
        executionEnabled: !entryModel.openDefectsLoading
        onObservationSaved: {
            var flow = entryModel.buildObservationPhotoFlowResult(observation, false)
            if (!flow || !flow.executionPlan || flow.executionPlan.length === 0) {
                screen._closeWith(flow)
                return
            }
            screen.result = flow
            if (!screen.activePhotoHandler.handleObservationResult(flow))
                screen._closeWith(flow)
        }
        onObservationSavingFailed: screen._closeWith(undefined)
    }
    Connections {
        target: screen.activePhotoHandler
        ignoreUnknownSignals: true
        function onCompleted() {
            if (!screen.newObservation && screen.visible) {
                screen._hideMeasurementOverlay()
                if (screen.screens)
                    screen.screens.close()
            }
        }
    }
    CreateObservationWithPhotoUSB { id: usbCommand; catalogNavigationModel: entryModel }
    Cancel {
        id: cancelCommand
        // Once created, nothing is left to discard.
        discardInputQuery: entryModel.dataModified && !closeTimer.running
        onRunningChanged: if (running) screen._saveFavourites()
    }
    FilterMandatoryFields { id: filterCommand; parentContextKey: "ObservationScreen" }
    CommandBase {
        id: homeCommand
        text: tr.txt("GoBackToHomeScreenButton", "Home screen")
        icon: typeof design !== "undefined" ? design.icons.home : null
        available: screen.newObservation
        function run() {
            // A created observation is no unfinished entry to offer again.
            screen.saveDraftObservation = !closeTimer.running
            screen._saveFavourites()
            running = false
            if (typeof globalCommands !== "undefined" && globalCommands.goToHome)
                globalCommands.goToHome.execute()
        }
    }
    SetDistanceCounter1 {
        id: sectionCounterCommand
        screens: screen.screens
        format: formatHelper
        onDistanceChanged: screen.pendingDistance = distance
    }
    SetDistanceCounterSat {
        id: satelliteCounterCommand
        screens: screen.screens
        format: formatHelper
        onDistanceChanged: screen.pendingDistance = distance
    }
    // An edited observation's distance: its own value, no counter touched.
    CommandBase {
        id: editDistanceCommand
        text: tr.txt("TxtCommandSetMeterCounter", "Set Distance Counter")
        icon: typeof design !== "undefined" ? design.icons.setDistanceCounter1 : null
        function run() {
            var current = screen.pendingDistance !== undefined ? screen.pendingDistance
                                                                 : entryModel.distanceValue()
            var shown = screen.screens ? screen.screens.show("Input::ValueInputScreen", {
                caption: tr.txt("TxtSetObservationCounterCaption", "Set Distance Counter"),
                text: tr.txt("TxtSetObservationCounter", "New Distance Value"),
                defaultValue: formatHelper.distanceValueToLocalizedString(
                                  current === undefined || current === null ? 0 : Number(current),
                                  false),
                minimumValue: -9999.99,
                maximumValue: 9999.99,
                // Cancel clears the typed distance; the offered one, handed back, would store the
                // observation's distance rounded to its two shown decimals.
                cancelGivesNothing: true,
                screenCallback: function(value) {
                    if (value === undefined || value === null || String(value) === "")
                        screen.pendingDistance = undefined
                    // The input screen lets a lone sign or separator through, which the
                    // conversion would read as 0: the typed distance stays as it was.
                    else if (!isNaN(Utils.Validators.typedNumber(value)))
                        screen.pendingDistance = formatHelper.distanceValueFromLocalizedString(
                                    String(value))
                    editDistanceCommand.running = false
                }
            }) : false
            if (!shown)
                running = false
        }
    }
    CommandBase {
        id: quickInputCommand
        text: tr.txt("QuickCodeInput", "Quick Input")
        executionEnabled: screen.inspectionObject && screen.inspectionObject.valid === true
        function run() {
            var shown = screen.screens ? screen.screens.show("Observation::CodeListViewScreen", {
                catalogId: screen.inspectionObject.queryCatalogId(),
                screenCallback: function(item) {
                    if (item !== undefined && item !== null && item !== "")
                        screen._pickCode(item)
                    quickInputCommand.running = false
                }
            }) : false
            if (!shown)
                running = false
        }
    }
    CommandBase {
        id: lastCodeCommand
        readonly property bool _usable: screen.globals.obsLastCode !== "undefined"
                                        && !screen._isNodeInspection()
        text: _usable ? screen.globals.obsLastShortCode : "..."
        executionEnabled: _usable
        function run() {
            favourites.expanded = false
            screen._pickCode(screen.globals.obsLastCode)
            running = false
        }
    }

    ToggleSlidingPanel {
        id: favouritesCommand
        panel: favourites
        text: tr.txt("ObsFavoritesPopup", "Obs\nFavorites\nPopup")
        icon: typeof design !== "undefined" ? design.icons.openFavoriteObsPopup : null
    }
    Connections {
        target: entryModel
        function onObservationCodeChanged() {
            favourites.expanded = false
            favourites.updateFavoriteObsOption()
        }
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent

        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "filterButton"; commandObject: filterCommand }
            CommandButton { objectName: "distanceButton"; commandObject: screen.distanceCommand }
            CommandButton { objectName: "quickInputButton"; commandObject: quickInputCommand }
            CommandButton { objectName: "lastCodeButton"; commandObject: lastCodeCommand }
            CommandButton { objectName: "favouritesButton"; commandObject: favouritesCommand }
        }
        Column {
            parent: panel.rightPanel
            CommandButton {
                objectName: "homeEntryButton"
                commandObject: homeCommand
                alwaysVisible: true
                enabled: screen.newObservation
            }
            // Hidden while editing: a button stays tappable when its command is unavailable,
            // and this one would store a second observation.
            CommandButton {
                objectName: "createWithPhotoButton"
                commandObject: createWithPhotoCommand
                alwaysVisible: false
            }
            CommandButton {
                objectName: screen.newObservation ? "createButton" : "saveButton"
                commandObject: screen.newObservation ? createCommand : saveCommand
            }
            CommandButton { objectName: "usbPhotoButton"; commandObject: usbCommand }
            CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        }

        Rectangle {
            anchors.fill: parent
            color: "white"

            ListView {
                id: list
                objectName: "observationRows"
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
                clip: true
                model: entryModel
                // The open-defect row comes first once the open defects are read: no row is
                // offered to a tap before then, so none moves under the finger.
                visible: !entryModel.openDefectsLoading
                // The menu row whose choice was just made, until its rebuilt list is shown.
                property int menuRowToOpen: -1
                delegate: Item {
                    id: wrapper
                    width: list.width
                    height: rowItem.height
                    ObservationItemDelegate {
                        id: rowItem
                        view: list
                        editModel: entryModel
                        mandatoryFilterActive: filterCommand.active
                        createClickedFirstTime: screen.createObservationClickedFirstTime
                        rowIndex: index
                    }
                    ObservationMeasurementComponent {
                        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                        editModel: entryModel
                        inputType: model.modelData_InputType
                        inputStep: model.modelData_InputStep !== undefined ? model.modelData_InputStep : 0
                        measurementType: model.modelData_MeasurementType !== undefined
                                         ? model.modelData_MeasurementType : 0
                    }
                }
            }
            // The favourite codes open over the list beside their button.
            FavoriteObsPanel {
                id: favourites
                objectName: "favouritesPanel"
                x: 0
                y: 4 * panel.rasterWidth
                height: panel.rasterWidth
                fullWidth: parent.width
                z: 2
                clip: true
                observationEditModel: entryModel
            }
            Rectangle {
                id: footer
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 44
                color: "#E0E0E0"
                Row {
                    anchors { fill: parent; leftMargin: 12 }
                    spacing: 40
                    Text {
                        objectName: "observationTextLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.5
                        elide: Text.ElideRight
                        font.pixelSize: 20
                        text: formTr.txt("TxtLabelObservationText", "Text: ") + entryModel.observationText
                    }
                    Text {
                        objectName: "observationCodeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 20
                        text: formTr.txt("TxtLabelObservationCode", "Code: ") + entryModel.observationCode
                    }
                    // The distance the observation is stored at, so that the operator sees it
                    // before storing.
                    Text {
                        objectName: "observationDistanceLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 20
                        text: formTr.txt("TxtLabelObservationDistance", "Distance: ")
                              + screen.shownDistanceText()
                    }
                }
            }
        }
    }

    Utils.Loader {
        objectName: "loadingCover"
        anchors.fill: parent
        isLoading: listCtrl.isLoading
    }
}
