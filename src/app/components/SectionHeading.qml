import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A section title with its explanation below.
ColumnLayout {
    property string title
    property string subtitle

    spacing: 2
    Label {
        text: parent.title
        font.pixelSize: 18
        font.bold: true
        color: Theme.text
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }
    Label {
        text: parent.subtitle
        color: Theme.mutedText
        visible: text !== ""
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }
}
