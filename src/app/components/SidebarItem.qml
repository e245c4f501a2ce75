import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One entry of a sidebar menu.
ItemDelegate {
    id: entry

    property string iconName
    property string label
    property bool selected: false

    Layout.fillWidth: true
    implicitHeight: 44
    background: Rectangle {
        radius: 10
        color: entry.selected ? Qt.rgba(1, 1, 1, 0.16) : entry.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 12
        Icon {
            name: entry.iconName
            color: "white"
            Layout.preferredWidth: 22
        }
        Label {
            text: entry.label
            color: "white"
            font.bold: entry.selected
            Layout.fillWidth: true
        }
        Rectangle {
            visible: entry.selected
            width: 6
            height: 6
            radius: 3
            color: "white"
        }
    }
}
