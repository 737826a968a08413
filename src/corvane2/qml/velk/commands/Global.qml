import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import utils 1.0

// The commands shared by all screens; the main window creates it once as `globalCommands`.
// Commands of the project, recording, observation and device work are stand-ins that are not
// offered until that work provides them.
QmlObject {
    id: global

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.DashboardCenterPage"
    }

    // Navigation.
    property CommandBase goBack: GoBack { }
    property CommandBase goToHome: GoToHome { }
    property CommandBase toggleHelp: ToggleHelp { }
    property CommandBase toggleDashboardMenu: ToggleDashboardMenu { }
    property CommandBase toggleExtraInfoRegions: ToggleExtraInfoRegions { }

    // Recording, photo and observation, and the project commands.
    property CommandBase startVideoRecording: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.startVideoRecording
    }
    property CommandBase openPhotoManagement: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newPhoto
    }
    property CommandBase openObservationInput: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newObservation
    }
    property CommandBase startSimpleVideoRecording: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.startVideoRecording
    }
    property CommandBase stopVideoRecording: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.stopVideoRecording
    }
    property CommandBase pauseVideoRecording: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.pauseVideoRecording
    }
    property CommandBase resumeVideoRecording: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.startVideoRecording
    }
    property CommandBase setDistanceCounter1: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setDistanceCounter1
    }
    property CommandBase setDistanceCounter2: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setDistanceCounter2
    }
    property CommandBase takePhotoFromLiveVideo: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newPhoto
    }
    property CommandBase setDistanceCounterAutostop: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setAutostopDistanceCounter
    }
}
