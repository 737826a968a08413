import QtQuick 2.15

PlainScreen {
    locked: true
}
