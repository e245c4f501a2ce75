import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Asks for the package pass phrase in a hidden field; answers the text typed, or nothing
// when cancelled.
AppDialog {
    id: dialog

    closePolicy: Popup.CloseOnEscape
    width: 480
    title: dialog.data.replacing ? "Replace Package Pass Phrase" : "Set Package Pass Phrase"

    function save() {
        if (passphraseField.text !== "")
            dialog.reply(passphraseField.text);
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            text: "Enter the pass phrase that your school's online system uses to protect database packages. It is stored on this computer and never shown again."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        TextField {
            id: passphraseField
            objectName: "passphraseField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            placeholderText: "Package pass phrase"
            focus: true
            onAccepted: dialog.save()
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            flat: true
            onClicked: dialog.reply(undefined)
        }
        Button {
            text: "Save Pass Phrase"
            highlighted: true
            enabled: passphraseField.text !== ""
            onClicked: dialog.save()
        }
    }
}
