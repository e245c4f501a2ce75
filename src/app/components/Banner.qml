import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The coloured banner at the top of a page body: a small overline, a heading and a line.
Rectangle {
    id: banner

    property string overline
    property string heading
    property string line
    default property alias extra: extraRow.data

    implicitHeight: content.implicitHeight + 48
    radius: Theme.radius
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: Theme.primaryDark
        }
        GradientStop {
            position: 1
            color: Theme.primary
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Label {
                text: banner.overline
                color: "#BBDEFB"
                font.pixelSize: 12
                font.bold: true
                font.letterSpacing: 1.5
            }
            Label {
                text: banner.heading
                color: "white"
                font.pixelSize: 24
                font.bold: true
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            Label {
                text: banner.line
                color: "#E3F2FD"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
        }
        RowLayout {
            id: extraRow
        }
    }
}
