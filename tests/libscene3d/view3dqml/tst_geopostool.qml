import QtQuick 2.15
import QtTest 1.2
import "../../../src/corvane2/qml/view3d/GeoPosToolLogic.js" as Logic

// The texts of the geo position tool and the projection map: house numbers, the street with its
// number, the geocoding error shown, the short country codes.
TestCase {
    name: "GeoPosTool"

    QtObject {
        id: keysTr
        function txt(key, text) { return key + "|" + text }
    }

    function test_houseNumber_data() {
        return [
            { tag: "second part", text: "Lindenweg, 12, Musterstadt", number: "12" },
            { tag: "first part", text: "12, Lindenweg, Musterstadt", number: "12" },
            { tag: "with letter", text: "Lindenweg, 12a, Musterstadt", number: "12a" },
            { tag: "number in a word is none", text: "A7Strasse, Musterstadt, D", number: "" },
            { tag: "only the first three parts", text: "a, b, c, 4", number: "" },
            { tag: "none", text: "Lindenweg, Musterstadt", number: "" },
            { tag: "empty", text: "", number: "" },
            { tag: "undefined", text: undefined, number: "" }
        ]
    }
    function test_houseNumber(data) {
        compare(Logic.houseNumber(data.text), data.number)
    }

    function test_streetWithNumber() {
        compare(Logic.streetWithNumber("Lindenweg", "Lindenweg, 12, Musterstadt"), "Lindenweg 12")
        compare(Logic.streetWithNumber("Lindenweg", "Lindenweg, Musterstadt"), "Lindenweg")
    }

    function test_errorText() {
        compare(Logic.errorText(3, 2, keysTr),
                "GeoPosToolScreenNetworkError|Internet connection error")
        compare(Logic.errorText(3, 1, keysTr),
                "GeoPosToolScreenOtherErrors|Error during map position request handling")
        compare(Logic.errorText(1, 0, keysTr), undefined)
        compare(Logic.errorText(2, 0, keysTr), undefined)
    }

    function test_convertToShortCode_data() {
        return [
            { tag: "de", code: "de", short: "D" }, { tag: "DEU", code: "DEU", short: "D" },
            { tag: "at", code: "at", short: "A" }, { tag: "GBR", code: "GBR", short: "UK" },
            { tag: "gb", code: "gb", short: "UK" }, { tag: "PRT", code: "PRT", short: "P" },
            { tag: "pt", code: "pt", short: "P" }, { tag: "MEX", code: "MEX", short: "MX" },
            { tag: "mx", code: "mx", short: "MX" }, { tag: "419", code: "419", short: "LATAM" },
            { tag: "SVN", code: "SVN", short: "SLO" }, { tag: "CHN", code: "CHN", short: "RC" },
            { tag: "ca", code: "ca", short: "CDN" }, { tag: "Kosovo", code: "XK", short: "Unknown code" },
            { tag: "Kosovo3", code: "XKX", short: "Unknown code" },
            { tag: "empty", code: "", short: "Unknown code" },
            { tag: "undefined", code: undefined, short: "Unknown code" },
            { tag: "prototype name", code: "constructor", short: "Unknown code" }
        ]
    }
    function test_convertToShortCode(data) {
        compare(Logic.convertToShortCode(data.code), data.short)
    }

    function test_locationRecord() {
        var location = { address: { street: "Lindenweg", text: "12, Lindenweg, Musterstadt",
                                    city: "Musterstadt", country: "Deutschland", countryCode: "DEU" } }
        var record = Logic.locationRecord(location)
        compare(record.OBJ_Street, "Lindenweg 12")
        compare(record.OBJ_City, "Musterstadt")
        compare(record.OBJ_Country, "Deutschland")
        compare(record.countryCode, "D")
        compare(Logic.locationRecord(undefined).OBJ_Street, "")
    }
}
