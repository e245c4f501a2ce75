import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

ScrollView {
    id: view

    required property C.Step1Welcome step

    StackView.onRemoved: step.release()
    contentWidth: availableWidth

    ColumnLayout {
        width: Math.min(680, view.availableWidth - 48)
        x: (view.availableWidth - width) / 2
        spacing: 16

        Item {
            Layout.preferredHeight: 16
        }
        Image {
            source: "qrc:/Kestrova/assets/veltrane_logo.png"
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            fillMode: Image.PreserveAspectFit
        }
        Label {
            text: "STEP 1 \u2022 GETTING STARTED"
            color: Theme.primary
            font.pixelSize: 12
            font.bold: true
            font.letterSpacing: 1.5
        }
        Label {
            text: "Welcome to Kestrova"
            color: Theme.text
            font.pixelSize: 30
            font.bold: true
        }
        Label {
            text: "Let\u2019s get your school management system ready."
            color: Theme.text
            font.pixelSize: 17
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: "Kestrova brings your school administration, student records, examinations, receipts, stock and financial activities together in one powerful system."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            FeatureChip {
                icon: "security"
                label: "Secure Setup"
            }
            FeatureChip {
                icon: "sync"
                label: "Sync Ready"
            }
            FeatureChip {
                icon: "receipt"
                label: "Receipts"
            }
            FeatureChip {
                icon: "database"
                label: "Stock Management"
            }
            FeatureChip {
                icon: "globe"
                label: "Offline Mode"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: note.implicitHeight + 28
            radius: 12
            color: Theme.warningLight
            RowLayout {
                id: note
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "info"
                    color: Theme.warning
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        text: "Before you continue"
                        color: Theme.text
                        font.bold: true
                    }
                    Label {
                        text: "Make sure you have an active school account and the required connection details available. The next step will connect this application to your school server."
                        color: Theme.mutedText
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
        Button {
            objectName: "continueButton"
            Layout.fillWidth: true
            highlighted: true
            text: "Continue to Setup"
            onClicked: view.step.next()
        }
        Footer {
            Layout.fillWidth: true
            Layout.bottomMargin: 24
            lines: ["Kestrova \u2022 Version 1.0", "Powered by Veltrane"]
        }
    }
}
