import QtQuick 2.15
import utils 1.0

// Opens the address book with all its tabs.
CommandBase {
    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenContactManagementScreenCommand"
    }

    text: translator.txt("TxtCommandContactManagement", "Contact Management")
    icon: design.icons.contactManagement

    function run() {
        screenManager.show("ContactManagement::ContactManagementScreen", {
            activeTab: -1,
            projectParticipantSelectionInProgress: false,
            screenCallback: function() { }
        })
        running = false
    }
}
