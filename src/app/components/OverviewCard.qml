import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One tile of a fixed overview: icon, label and value.
Card {
    id: tile

    property string icon
    property string label
    property string value
    property color accent: Theme.primary

    implicitHeight: 84

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.12)
            Icon {
                anchors.centerIn: parent
                name: tile.icon
                size: 20
                color: tile.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: tile.label
                color: Theme.mutedText
                font.pixelSize: 12
            }
            Label {
                text: tile.value
                font.bold: true
                font.pixelSize: 16
                color: Theme.text
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
