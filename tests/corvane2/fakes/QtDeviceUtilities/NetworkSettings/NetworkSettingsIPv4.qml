import QtQuick 2.15

QtObject {
    enum Method { Dhcp = 0, Manual = 1, Off = 2 }
}
