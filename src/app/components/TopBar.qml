import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The bar at the top of a module page: an optional back button, an icon, a title with its
// subtitle, and room on the right for chips.
Rectangle {
    id: bar

    property string backText
    property bool backEnabled: true
    property string icon
    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    signal backClicked

    implicitHeight: 72
    color: Theme.surface
    border.color: Theme.border

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 14
        Button {
            visible: bar.backText !== ""
            enabled: bar.backEnabled
            text: "\u2190  " + bar.backText
            flat: true
            onClicked: bar.backClicked()
        }
        Icon {
            visible: bar.icon !== ""
            name: bar.icon
            size: 22
            color: Theme.primary
        }
        ColumnLayout {
            spacing: 0
            Label {
                text: bar.title
                font.pixelSize: 18
                font.bold: true
                color: Theme.text
            }
            Label {
                text: bar.subtitle
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            id: trailingRow
            spacing: 10
        }
    }
}
