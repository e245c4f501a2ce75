import QtQuick
import QtQuick.Controls

// A short notification at the bottom of the window, shown for four seconds.
Rectangle {
    id: toast

    function show(text: string) {
        label.text = text;
        visible = true;
        hideTimer.restart();
    }

    visible: false
    z: 100
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 28
    width: Math.min(label.implicitWidth + 40, parent.width - 40)
    height: label.implicitHeight + 24
    radius: 8
    color: "#323232"

    Label {
        id: label
        anchors.centerIn: parent
        width: parent.width - 40
        color: "white"
        wrapMode: Text.WordWrap
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: toast.visible = false
    }
}
