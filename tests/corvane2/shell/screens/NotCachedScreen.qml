import QtQuick 2.15

PlainScreen {
    cacheable: false
}
