import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.InstallationScreen screen

    function stepUrl(): string {
        return "qrc:/Kestrova/" + screen.stepView;
    }

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 310
            Layout.fillHeight: true
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Theme.primaryDark
                }
                GradientStop {
                    position: 1
                    color: "#0A2A66"
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 22
                spacing: 0

                RowLayout {
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 10
                        color: "white"
                        Image {
                            anchors.fill: parent
                            anchors.margins: 4
                            source: "qrc:/Kestrova/assets/veltrane_logo.png"
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                    ColumnLayout {
                        spacing: 0
                        Label {
                            text: "Veltrane"
                            color: "white"
                            font.bold: true
                            font.pixelSize: 16
                        }
                        Label {
                            text: "Kestrova"
                            color: "#BBDEFB"
                            font.pixelSize: 12
                        }
                    }
                }
                Label {
                    Layout.topMargin: 34
                    text: "INSTALLATION"
                    color: "#90CAF9"
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.5
                }
                Label {
                    Layout.topMargin: 6
                    text: "Set up your campus"
                    color: "white"
                    font.pixelSize: 20
                    font.bold: true
                }
                Label {
                    Layout.topMargin: 4
                    Layout.fillWidth: true
                    text: "Complete each step to prepare your system."
                    color: "#BBDEFB"
                    wrapMode: Text.WordWrap
                }
                ColumnLayout {
                    Layout.topMargin: 28
                    Layout.fillWidth: true
                    spacing: 0
                    Repeater {
                        model: page.screen.steps
                        delegate: ColumnLayout {
                            id: entry
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 0
                            SetupStep {
                                Layout.fillWidth: true
                                title: entry.modelData.title
                                subtitle: entry.modelData.subtitle
                                icon: entry.modelData.icon
                                active: entry.modelData.active
                                done: entry.modelData.done
                            }
                            StepConnector {
                                visible: !entry.modelData.last
                                done: entry.modelData.done
                            }
                        }
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
                Label {
                    text: "VELTRANE"
                    color: "white"
                    font.bold: true
                    font.letterSpacing: 2
                }
                Label {
                    text: "Kestrova \u2022 Version 1.0"
                    color: "#90CAF9"
                    font.pixelSize: 12
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 84
                color: Theme.surface
                border.color: Theme.border

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 24
                    spacing: 14
                    ToolButton {
                        objectName: "previousStepButton"
                        visible: page.screen.canGoBack
                        text: "\u2190"
                        font.pixelSize: 20
                        onClicked: page.screen.backStep()
                        ToolTip.visible: hovered
                        ToolTip.text: "Previous step"
                    }
                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: 12
                        color: Theme.infoLight
                        Icon {
                            anchors.centerIn: parent
                            name: page.screen.stepIcon
                            size: 20
                            color: Theme.primary
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Label {
                            text: page.screen.stepHeading
                            color: Theme.primary
                            font.pixelSize: 11
                            font.bold: true
                            font.letterSpacing: 1.2
                        }
                        Label {
                            text: page.screen.stepTitle
                            color: Theme.text
                            font.pixelSize: 18
                            font.bold: true
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    ColumnLayout {
                        spacing: 6
                        Label {
                            Layout.alignment: Qt.AlignRight
                            text: page.screen.percent + "% complete"
                            color: Theme.mutedText
                            font.pixelSize: 12
                            font.bold: true
                        }
                        ProgressBar {
                            Layout.preferredWidth: 180
                            Material.accent: Theme.primary
                            value: page.screen.progress
                        }
                    }
                }
            }

            StackView {
                id: stepStack
                objectName: "stepStack"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                replaceEnter: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: 350
                    }
                }
                replaceExit: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 1
                        to: 0
                        duration: 350
                    }
                }
                Component.onCompleted: push(page.stepUrl(), {
                        "step": page.screen.step
                    }, StackView.Immediate)
            }
        }
    }

    Connections {
        target: page.screen
        function onCurrentStepChanged() {
            stepStack.replace(page.stepUrl(), {
                    "step": page.screen.step
                });
        }
    }
}
