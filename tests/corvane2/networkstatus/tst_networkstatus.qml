import QtQuick 2.15
import QtTest 1.2
import settings 1.0

// Off the unit: no network module, fixed status values and an empty page.
TestCase {
    id: testCase
    name: "NetworkStatusOffUnit"

    Component {
        id: pageComponent
        NetworkSettings {}
    }

    function test_fixedStatusValues() {
        compare(NetworkStatus.isNetworkOnline, true)
        compare(NetworkStatus.wireConnectionActive, true)
        compare(NetworkStatus.wifiConnectionActive, false)
        compare(NetworkStatus.wifiConnectionLevel, 3)
    }

    function test_pageIsEmpty() {
        var page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        compare(page.content, null)
    }
}
