import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Confirms the software reset: answers true for "Reset Software", false for "Cancel".
// A click outside does not close it.
AppDialog {
    id: dialog

    closePolicy: Popup.CloseOnEscape
    width: 480

    header: RowLayout {
        spacing: 10
        Icon {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            name: "restart"
            size: 22
            color: Theme.warning
        }
        Label {
            Layout.topMargin: 20
            Layout.fillWidth: true
            text: "Reset Software"
            font.pixelSize: 20
            font.bold: true
            color: Theme.text
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            text: "Are you sure you want to reset Kestrova?"
            font.bold: true
            color: Theme.text
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: "This will remove the current installation settings from this computer and return the software to the initial installation state."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: "Your school server and online school data will NOT be affected."
            color: Theme.success
            font.bold: true
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            flat: true
            onClicked: dialog.reply(false)
        }
        Button {
            text: "Reset Software"
            highlighted: true
            Material.accent: Theme.warning
            onClicked: dialog.reply(true)
        }
    }
}
