import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A status message of a wizard step: information colour while busy, success colour after
// success, error colour otherwise.
Rectangle {
    id: box

    property bool success: false
    property bool busy: false
    property string message
    readonly property color tint: busy ? Theme.info : success ? Theme.success : Theme.error

    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: busy ? Theme.infoLight : success ? Theme.successLight : Theme.errorLight
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        Icon {
            name: box.busy ? "sync" : box.success ? "check" : "error"
            color: box.tint
        }
        Label {
            text: box.message
            color: box.tint
            font.bold: true
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }
}
