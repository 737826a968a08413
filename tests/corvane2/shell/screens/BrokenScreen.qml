import QtQuick 2.15
import no.such.module 1.0

NoSuchType {
}
