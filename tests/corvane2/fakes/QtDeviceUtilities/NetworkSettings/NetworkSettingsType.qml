import QtQuick 2.15

QtObject {
    enum Type { Wired = 0, Wifi = 1, Bluetooth = 2, Unknown = 3 }
}
