import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

ScrollView {
    id: view

    required property C.Step4Finish step

    StackView.onRemoved: step.release()
    contentWidth: availableWidth

    ColumnLayout {
        width: Math.min(680, view.availableWidth - 48)
        x: (view.availableWidth - width) / 2
        spacing: 14

        Item {
            Layout.preferredHeight: 16
        }
        Rectangle {
            Layout.preferredWidth: 84
            Layout.preferredHeight: 84
            radius: 42
            color: Theme.successLight
            Icon {
                anchors.centerIn: parent
                name: "check"
                size: 42
                color: Theme.success
            }
        }
        Label {
            text: "STEP 4 \u2022 INSTALLATION COMPLETE"
            color: Theme.success
            font.pixelSize: 12
            font.bold: true
            font.letterSpacing: 1.5
        }
        Label {
            text: "Your Campus Is Ready!"
            color: Theme.text
            font.pixelSize: 28
            font.bold: true
        }
        Label {
            text: "Kestrova has been successfully installed and connected to your school server."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: verifiedBox.implicitHeight + 28
            radius: 12
            color: Theme.successLight
            RowLayout {
                id: verifiedBox
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "security"
                    color: Theme.success
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        text: "Installation verified"
                        color: Theme.success
                        font.bold: true
                    }
                    Label {
                        text: "Your server connection and administrator verification have been completed successfully."
                        color: Theme.mutedText
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
        Card {
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 36
            ColumnLayout {
                id: summary
                anchors.fill: parent
                anchors.margins: 18
                spacing: 12
                Label {
                    text: "Installation Summary"
                    color: Theme.text
                    font.bold: true
                    font.pixelSize: 16
                }
                SummaryRow {
                    Layout.fillWidth: true
                    icon: "globe"
                    label: "School Server"
                    value: view.step.domain
                }
                SummaryRow {
                    Layout.fillWidth: true
                    icon: "server"
                    label: "Server Connection"
                    value: "Connected"
                }
                SummaryRow {
                    Layout.fillWidth: true
                    icon: "person"
                    label: "Administrator"
                    value: "Verified"
                }
                SummaryRow {
                    Layout.fillWidth: true
                    icon: "check"
                    label: "System Status"
                    value: "Ready"
                    valueColor: Theme.success
                }
            }
        }
        BusyButton {
            Layout.fillWidth: true
            busy: view.step.isFinishing
            text: busy ? "Launching Kestrova..." : "Enter Kestrova"
            onClicked: view.step.finish()
        }
        Footer {
            Layout.fillWidth: true
            Layout.bottomMargin: 24
            lines: ["Kestrova \u2022 Version 1.0", "Powered by Veltrane"]
        }
    }
}
