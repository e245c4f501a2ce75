import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The brand footer at the bottom of a page.
ColumnLayout {
    property var lines: []

    spacing: 2
    Label {
        text: "KESTROVA"
        font.bold: true
        font.letterSpacing: 2
        color: Theme.mutedText
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
    }
    Repeater {
        model: parent.lines
        delegate: Label {
            required property string modelData
            text: modelData
            color: Theme.mutedText
            font.pixelSize: 12
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
