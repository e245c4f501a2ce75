import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.ExamScreen screen

    function submit() {
        if (screen.isLoading)
            return;
        registrationField.focus = false;
        screen.loginStudent();
    }

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }
    header: TopBar {
        backText: "Back to Home"
        icon: "school"
        title: "Exam Portal"
        subtitle: "Offline examination system"
        onBackClicked: page.screen.close()
        StatusChip {
            text: "Offline Mode"
            tint: Theme.info
        }
        Icon {
            name: "school"
            size: 22
            color: Theme.primary
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(1050, scroll.availableWidth - 48)
            x: (scroll.availableWidth - width) / 2
            spacing: 20

            Item {
                Layout.preferredHeight: 8
            }
            SectionHeading {
                title: "Student Examination"
                subtitle: "Access the examination portal using your student registration number."
            }
            Banner {
                Layout.fillWidth: true
                overline: "EXAMINATION PORTAL"
                heading: "Ready to take an examination?"
                line: "Enter your registration number below to securely access your examination dashboard."
                Rectangle {
                    implicitWidth: offlineLabel.implicitWidth + 28
                    implicitHeight: 44
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.16)
                    Label {
                        id: offlineLabel
                        anchors.centerIn: parent
                        text: "100% Offline"
                        color: "white"
                        font.bold: true
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 20

                Card {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: signIn.implicitHeight + 48

                    ColumnLayout {
                        id: signIn
                        anchors.fill: parent
                        anchors.margins: 24
                        spacing: 12

                        SectionHeading {
                            title: "Student Access"
                            subtitle: "Enter your student credentials"
                        }
                        Label {
                            text: "REGISTRATION NUMBER"
                            font.pixelSize: 12
                            font.bold: true
                            font.letterSpacing: 1.2
                            color: Theme.mutedText
                        }
                        TextField {
                            id: registrationField
                            Layout.fillWidth: true
                            placeholderText: "Enter registration number"
                            leftPadding: 40
                            enabled: !page.screen.isLoading
                            inputMethodHints: Qt.ImhPreferUppercase
                            text: page.screen.registrationNumber
                            onTextEdited: page.screen.registrationNumber = text
                            onAccepted: page.submit()
                            Icon {
                                name: "badge"
                                color: Theme.mutedText
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        Rectangle {
                            visible: page.screen.errorMessage !== ""
                            Layout.fillWidth: true
                            implicitHeight: errorRow.implicitHeight + 20
                            radius: 10
                            color: Theme.errorLight
                            RowLayout {
                                id: errorRow
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 8
                                Icon {
                                    name: "error"
                                    color: Theme.error
                                }
                                Label {
                                    text: page.screen.errorMessage
                                    color: Theme.error
                                    wrapMode: Text.WordWrap
                                    Layout.fillWidth: true
                                }
                            }
                        }
                        Button {
                            Layout.fillWidth: true
                            highlighted: true
                            enabled: !page.screen.isLoading
                            text: page.screen.isLoading ? "" : "Continue to Exam  \u2192"
                            onClicked: page.submit()
                            BusyIndicator {
                                anchors.centerIn: parent
                                width: 28
                                height: 28
                                running: page.screen.isLoading
                                visible: running
                            }
                        }
                        Label {
                            text: "Your student information is verified locally."
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.alignment: Qt.AlignTop
                    spacing: 16

                    Card {
                        Layout.fillWidth: true
                        implicitHeight: 88
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 18
                            SectionHeading {
                                Layout.fillWidth: true
                                title: "Offline Results"
                                subtitle: "View and export student scores"
                            }
                            Icon {
                                name: "forward"
                                color: Theme.primary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: page.screen.openOfflineResults()
                        }
                    }
                    Card {
                        Layout.fillWidth: true
                        implicitHeight: offline.implicitHeight + 36
                        ColumnLayout {
                            id: offline
                            anchors.fill: parent
                            anchors.margins: 18
                            spacing: 8
                            Label {
                                text: "Offline Examination"
                                font.bold: true
                                font.pixelSize: 16
                            }
                            Label {
                                text: "Student records and examination information are read directly from the local database."
                                wrapMode: Text.WordWrap
                                color: Theme.mutedText
                                Layout.fillWidth: true
                            }
                            StatusChip {
                                text: "No internet connection required"
                                tint: Theme.success
                            }
                        }
                    }
                }
            }

            Footer {
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 24
                lines: ["Offline Examination Module", "Powered by Veltrane"]
            }
        }
    }
}
