import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One entry of the wizard's sidebar: highlighted while active, ticked once done.
Rectangle {
    id: entry

    property string title
    property string subtitle
    property string icon
    property bool active: false
    property bool done: false

    implicitHeight: 62
    radius: 12
    color: active ? Qt.rgba(1, 1, 1, 0.16) : "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 12
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            radius: 19
            color: entry.done ? Theme.success : entry.active ? "white" : Qt.rgba(1, 1, 1, 0.12)
            Icon {
                anchors.centerIn: parent
                name: entry.done ? "check" : entry.icon
                size: 16
                color: entry.done ? "white" : entry.active ? Theme.primary : "#BBDEFB"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                text: entry.title
                color: entry.done ? "#A5D6A7" : "white"
                font.bold: entry.active
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
            Label {
                text: entry.subtitle
                color: "#90CAF9"
                font.pixelSize: 12
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
        }
        Icon {
            visible: entry.done
            name: "check"
            size: 14
            color: "#A5D6A7"
        }
    }
}
