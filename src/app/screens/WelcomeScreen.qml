import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.WelcomeScreen screen

    StackView.onRemoved: screen.release()
    background: Rectangle {
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#E3F2FD"
            }
            GradientStop {
                position: 1
                color: Theme.background
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: page.screen.isChecking
        visible: running
    }

    Card {
        id: card
        visible: !page.screen.isChecking
        anchors.centerIn: parent
        width: Math.min(980, page.width - 48)
        height: Math.min(560, page.height - 48)
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.preferredWidth: card.width / 2
                Layout.fillHeight: true
                radius: Theme.radius
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Theme.primaryDark
                    }
                    GradientStop {
                        position: 1
                        color: Theme.primary
                    }
                }
                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 80
                    spacing: 14
                    Image {
                        source: "qrc:/Kestrova/assets/veltrane_logo.png"
                        Layout.preferredWidth: 84
                        Layout.preferredHeight: 84
                        fillMode: Image.PreserveAspectFit
                    }
                    Label {
                        text: "Kestrova"
                        color: "white"
                        font.pixelSize: 34
                        font.bold: true
                    }
                    Label {
                        text: "Smart School Management System"
                        color: "#E3F2FD"
                        font.pixelSize: 16
                    }
                    Rectangle {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 4
                        radius: 2
                        color: "#90CAF9"
                    }
                    Label {
                        text: "A modern platform designed to simplify school administration, student records, examinations and financial management."
                        color: "#E3F2FD"
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                }
            }

            ColumnLayout {
                Layout.preferredWidth: card.width / 2 - 80
                Layout.fillHeight: true
                Layout.margins: 40
                spacing: 14
                Label {
                    text: "WELCOME"
                    color: Theme.primary
                    font.bold: true
                    font.letterSpacing: 2
                }
                Label {
                    text: "Let\u2019s get your campus ready."
                    font.pixelSize: 26
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Label {
                    text: "Set up Kestrova on this computer and begin managing your school from one powerful platform."
                    color: Theme.mutedText
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: ["Offline Ready", "Secure System", "Receipts", "Stock Management", "Data Sync"]
                        delegate: FeatureChip {
                            required property string modelData
                            label: modelData
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
                Button {
                    text: "Start Installation"
                    highlighted: true
                    Layout.fillWidth: true
                    onClicked: page.screen.startInstallation()
                }
                Label {
                    text: "POWERED BY VELTRANE"
                    color: Theme.mutedText
                    font.pixelSize: 11
                    font.letterSpacing: 1.5
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    visible: text !== ""
                    text: page.screen.contactLine
                    color: Theme.mutedText
                    font.pixelSize: 11
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }
    }
}
