import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of system information: icon, label and value.
RowLayout {
    id: row

    property string icon
    property string label
    property string value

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
        color: Theme.text
        font.bold: true
    }
}
