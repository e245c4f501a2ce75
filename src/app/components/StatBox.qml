import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A framed figure: an icon, a small label and the value below it in bold.
Rectangle {
    id: box

    property string icon
    property string label
    property string value

    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Theme.background
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 6
            Icon {
                name: box.icon
                size: 14
                color: Theme.primary
            }
            Label {
                text: box.label
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
        Label {
            text: box.value
            font.bold: true
            font.pixelSize: 20
            color: Theme.text
        }
    }
}
