import QtQuick

// The line between two sidebar entries of the wizard; green once the entry above is done.
Item {
    id: connector

    property bool done: false

    implicitWidth: 38
    implicitHeight: 18
    Rectangle {
        x: 10 + 18
        width: 2
        height: parent.height
        radius: 1
        color: connector.done ? Theme.success : Qt.rgba(1, 1, 1, 0.25)
    }
}
