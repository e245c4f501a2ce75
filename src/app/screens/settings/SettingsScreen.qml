import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.SettingsScreen screen

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }
    header: TopBar {
        backText: "Back to Home"
        icon: "settings"
        title: "Settings"
        subtitle: "Configure and manage Kestrova"
        onBackClicked: page.screen.close()
        StatusChip {
            text: "System Active"
            tint: Theme.success
        }
        Icon {
            name: "person"
            size: 24
            color: Theme.mutedText
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(1100, scroll.availableWidth - 48)
            x: (scroll.availableWidth - width) / 2
            spacing: 18

            Item {
                Layout.preferredHeight: 6
            }
            Banner {
                Layout.fillWidth: true
                overline: "SYSTEM SETTINGS"
                heading: "Manage your Kestrova setup"
                line: "View your installation details, connection status and system information."
            }

            SectionHeading {
                title: "Installation"
                subtitle: "Current Kestrova installation information."
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 15
                InfoCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "globe"
                    label: "School Server"
                    value: page.screen.serverText
                    accent: Theme.primary
                }
                InfoCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "check"
                    label: "Installation"
                    value: page.screen.installationText
                    accent: page.screen.installationActive ? Theme.success : Theme.error
                }
                InfoCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "security"
                    label: "Administrator"
                    value: page.screen.administratorText
                    accent: page.screen.adminVerified ? Theme.violet : Theme.error
                }
            }

            SectionHeading {
                title: "System Information"
                subtitle: "Information about this Kestrova installation."
            }
            Card {
                Layout.fillWidth: true
                implicitHeight: systemRows.implicitHeight + 36
                ColumnLayout {
                    id: systemRows
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 12
                    SystemRow {
                        Layout.fillWidth: true
                        icon: "dashboard"
                        label: "Application"
                        value: "Kestrova"
                    }
                    SystemRow {
                        Layout.fillWidth: true
                        icon: "info"
                        label: "Version"
                        value: "1.0.0"
                    }
                    SystemRow {
                        Layout.fillWidth: true
                        icon: "star"
                        label: "Provider"
                        value: "Veltrane"
                    }
                    SystemRow {
                        Layout.fillWidth: true
                        icon: "server"
                        label: "Platform"
                        value: "Desktop Application"
                    }
                }
            }

            SectionHeading {
                title: "Security & Access"
                subtitle: "Review the security state of this installation."
            }
            Card {
                Layout.fillWidth: true
                implicitHeight: security.implicitHeight + 36
                RowLayout {
                    id: security
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 14
                    Icon {
                        name: "security"
                        size: 24
                        color: Theme.violet
                    }
                    SectionHeading {
                        Layout.fillWidth: true
                        title: "Administrator verification"
                        subtitle: "This installation was verified using administrator credentials during setup."
                    }
                    StatusChip {
                        text: page.screen.adminVerified ? "VERIFIED" : "NOT VERIFIED"
                        tint: page.screen.adminVerified ? Theme.success : Theme.error
                    }
                }
            }

            SectionHeading {
                title: "Software Management"
                subtitle: "Actions that affect the installation on this computer."
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 15
                Card {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    implicitHeight: reset.implicitHeight + 36
                    ColumnLayout {
                        id: reset
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 8
                        RowLayout {
                            spacing: 10
                            Icon {
                                name: "restart"
                                size: 22
                                color: Theme.warning
                            }
                            Label {
                                text: "Reset Software"
                                color: Theme.text
                                font.bold: true
                                font.pixelSize: 16
                            }
                        }
                        Label {
                            text: "Return Kestrova to its initial installation state on this computer."
                            color: Theme.mutedText
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                        }
                        Label {
                            text: "This does not affect your school server."
                            color: Theme.mutedText
                            font.pixelSize: 12
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                        }
                        Item {
                            Layout.fillHeight: true
                        }
                        Button {
                            text: "Reset Software"
                            highlighted: true
                            Material.accent: Theme.warning
                            onClicked: page.screen.resetSoftware()
                        }
                    }
                }
                Card {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    implicitHeight: passphrase.implicitHeight + 36
                    ColumnLayout {
                        id: passphrase
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 8
                        RowLayout {
                            spacing: 10
                            Icon {
                                name: "badge"
                                size: 22
                                color: Theme.primary
                            }
                            Label {
                                text: "Package Pass Phrase"
                                color: Theme.text
                                font.bold: true
                                font.pixelSize: 16
                                Layout.fillWidth: true
                            }
                            StatusChip {
                                text: page.screen.passphraseConfigured ? "Configured" : "Not configured"
                                tint: page.screen.passphraseConfigured ? Theme.success : Theme.error
                            }
                        }
                        Label {
                            text: "Database packages from your school's online system are opened with this pass phrase."
                            color: Theme.mutedText
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                        }
                        Item {
                            Layout.fillHeight: true
                        }
                        Button {
                            text: page.screen.passphraseConfigured ? "Replace Pass Phrase" : "Set Pass Phrase"
                            highlighted: true
                            onClicked: page.screen.changePassphrase()
                        }
                    }
                }
            }

            Footer {
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.bottomMargin: 24
                lines: ["Powered by Veltrane", "Version 1.0.0"]
            }
        }
    }
}
