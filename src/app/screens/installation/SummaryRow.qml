import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of the installation summary: icon, label and the value at the right.
RowLayout {
    id: row

    property string icon
    property string label
    property string value
    property color valueColor: Theme.text

    spacing: 12
    Icon {
        name: row.icon
        color: Theme.primary
        Layout.preferredWidth: 22
    }
    Label {
        text: row.label
        color: Theme.mutedText
    }
    Item {
        Layout.fillWidth: true
    }
    Label {
        text: row.value
        color: row.valueColor
        font.bold: true
        elide: Text.ElideMiddle
        Layout.maximumWidth: 360
    }
}
