import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Shown after a successful database import, with its totals.
AppDialog {
    id: dialog

    width: 440
    closePolicy: Popup.NoAutoClose
    header: RowLayout {
        spacing: 10
        Item {
            Layout.preferredWidth: 14
        }
        Icon {
            name: "check"
            size: 22
            color: Theme.success
        }
        Label {
            text: "Import Complete"
            font.pixelSize: 20
            font.bold: true
            Layout.topMargin: 18
            Layout.bottomMargin: 6
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            text: "The offline database has been successfully recreated."
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        DialogInfoRow {
            Layout.fillWidth: true
            icon: "database"
            label: "Tables"
            value: String(dialog.data.tableCount)
        }
        DialogInfoRow {
            Layout.fillWidth: true
            icon: "file"
            label: "Rows"
            value: String(dialog.data.totalRows)
        }
        DialogInfoRow {
            Layout.fillWidth: true
            icon: "star"
            label: "Question Images"
            value: String(dialog.data.imageCount)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: note.implicitHeight + 20
            radius: 8
            color: Theme.successLight
            Label {
                id: note
                anchors.centerIn: parent
                text: "You can now use the application offline."
                color: Theme.success
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Continue"
            flat: true
            onClicked: dialog.reply(true)
        }
    }
}
