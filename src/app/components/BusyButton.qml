import QtQuick
import QtQuick.Controls

// A button that shows a small spinner before its text while `busy`, and is disabled then.
Button {
    id: button

    property bool busy: false

    enabled: !busy
    leftPadding: busy ? 48 : 16
    highlighted: true

    BusyIndicator {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        running: button.busy
        visible: running
    }
}
