import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of a dialog: an icon, the label, and the value at the right edge in bold.
RowLayout {
    id: row

    property string icon
    property string label
    property string value

    spacing: 10
    Icon {
        name: row.icon
        color: Theme.primary
    }
    Label {
        text: row.label
        color: Theme.mutedText
        Layout.fillWidth: true
    }
    Label {
        text: row.value
        font.bold: true
        color: Theme.text
    }
}
