import QtQuick 2.15
import QtTest 1.15
import velk.controls 1.0
import velk.design 1.0

// The calibration constants on the service panels' button: first from the crack calibration,
// then as the camera reports them.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }

    QtObject {
        id: calibration
        property real cameraLaserCalibrationSlopeConstant: 1.2345
        property real cameraLaserCalibrationYintConstant: 10.5
    }
    // The camera's report as its front emits it.
    QtObject {
        id: camera
        signal laserCalibrationParamReceived(real slope, real yIntersection)
    }

    CommandButton {
        id: valueButton
        y: 600
        commandObject: CalibrationValueDisplay {
            id: display
            calibration: calibration
            camera: camera
            button: valueButton
        }
    }

    TestCase {
        name: "ServicePanels"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_constantsFromCalibrationThenFromCamera() {
            var label = find(valueButton, "buttonText")
            verify(label)
            compare(valueButton.text, "CALIBRATION \n Y=MX+C\n M_SLOPE: \n1.23\n C_YINT: \n10.5")
            compare(label.text, valueButton.text)
            calibration.cameraLaserCalibrationSlopeConstant = 2.5
            compare(valueButton.text, "CALIBRATION \n Y=MX+C\n M_SLOPE: \n2.5\n C_YINT: \n10.5")

            camera.laserCalibrationParamReceived(1.6, 10.4)
            compare(valueButton.text, "Calibration \n y=mx+c\n m_Slope: \n1.6\n c_yInt: \n10.4")
            compare(label.text, valueButton.text)

            // From the report on, the crack calibration's constants no longer show.
            calibration.cameraLaserCalibrationSlopeConstant = 7.77
            compare(valueButton.text, "Calibration \n y=mx+c\n m_Slope: \n1.6\n c_yInt: \n10.4")
        }
    }
}
