import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.ReceiptScreen screen

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }
    header: ToolBar {
        ToolButton {
            text: "\u2190"
            font.pixelSize: 20
            onClicked: page.screen.close()
        }
    }

    Label {
        anchors.centerIn: parent
        text: "Receipt Module Coming Soon"
        font.pixelSize: 22
        color: Theme.mutedText
    }
}
