import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    property Translator translator: null

    text: translator ? translator.txt("txtRestartLiveVideo", "Restart\nLive\nVideo")
                     : "Restart\nLive\nVideo"

    function run() {
        console.info("Restart live video!")
        if (typeof Velk !== "undefined" && Velk.videoInputController)
            Velk.videoInputController.restartPipeline()
        running = false
    }
}
