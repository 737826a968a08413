import QtQuick 2.15

PlainScreen {
    autoCloseOnLeave: true
}
