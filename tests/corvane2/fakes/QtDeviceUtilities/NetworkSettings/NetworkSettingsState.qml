import QtQuick 2.15

// Stand-in for the device utilities' state values.
QtObject {
    enum State { Idle = 0, Failure = 1, Association = 2, Configuration = 3, Ready = 4,
                 Disconnect = 5, Online = 6, Undefined = 7 }
}
