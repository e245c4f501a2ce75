import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A rounded chip with a coloured dot (or icon) and a short text.
Rectangle {
    id: chip

    property string text
    property color tint: Theme.success
    property string icon

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 30
    radius: height / 2
    color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.12)
    border.color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.3)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            visible: chip.icon === ""
            width: 8
            height: 8
            radius: 4
            color: chip.tint
        }
        Icon {
            visible: chip.icon !== ""
            name: chip.icon
            size: 14
            color: chip.tint
        }
        Label {
            text: chip.text
            color: chip.tint
            font.pixelSize: 12
            font.bold: true
        }
    }
}
