import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// An icon with a label, in a light rounded box.
Rectangle {
    id: chip

    property string icon: "check"
    property string label

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 32
    radius: 16
    color: Theme.infoLight

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            name: chip.icon
            size: 13
            color: Theme.primary
        }
        Label {
            text: chip.label
            color: Theme.primaryDark
            font.pixelSize: 12
        }
    }
}
