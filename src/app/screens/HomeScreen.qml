import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.HomeScreen screen

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: sidebar
            Layout.preferredWidth: Theme.sidebarWidth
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
                anchors.margins: 18
                spacing: 6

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
                Item {
                    Layout.preferredHeight: 18
                }
                Label {
                    text: "MAIN MENU"
                    color: "#90CAF9"
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.5
                }
                SidebarItem {
                    iconName: "dashboard"
                    label: "Dashboard"
                    selected: true
                }
                SidebarItem {
                    iconName: "sync"
                    label: "Sync Data"
                    onClicked: page.screen.openModule(0)
                }
                SidebarItem {
                    iconName: "receipt"
                    label: "Receipt System"
                    onClicked: page.screen.openModule(1)
                }
                SidebarItem {
                    iconName: "school"
                    label: "Exam System"
                    onClicked: page.screen.openModule(2)
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    color: Qt.rgba(1, 1, 1, 0.18)
                }
                SidebarItem {
                    iconName: "settings"
                    label: "Settings"
                    onClicked: page.screen.openModule(3)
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
                    text: "Kestrova \u2022 v1.0"
                    color: "#90CAF9"
                    font.pixelSize: 12
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            TopBar {
                Layout.fillWidth: true
                title: "Dashboard"
                subtitle: "School management overview"
                StatusChip {
                    text: "Server Connected"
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
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth

                ColumnLayout {
                    id: body
                    width: scroll.availableWidth - 56
                    x: 28
                    spacing: 18

                    Item {
                        Layout.preferredHeight: 10
                    }
                    Banner {
                        Layout.fillWidth: true
                        overline: "WELCOME BACK"
                        heading: "Welcome, Administrator"
                        line: "Manage your school operations from one central workspace."
                        StatusChip {
                            icon: "globe"
                            text: page.screen.serverChipText
                            tint: "white"
                        }
                    }

                    SectionHeading {
                        title: "System Overview"
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 15
                        OverviewCard {
                            Layout.fillWidth: true
                            icon: "server"
                            label: "Server"
                            value: "Connected"
                            accent: Theme.primary
                        }
                        OverviewCard {
                            Layout.fillWidth: true
                            icon: "database"
                            label: "Database"
                            value: "Ready"
                            accent: Theme.success
                        }
                        OverviewCard {
                            Layout.fillWidth: true
                            icon: "security"
                            label: "Security"
                            value: "Verified"
                            accent: Theme.violet
                        }
                        OverviewCard {
                            Layout.fillWidth: true
                            icon: "sync"
                            label: "Sync"
                            value: "Available"
                            accent: Theme.warning
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        SectionHeading {
                            Layout.fillWidth: true
                            title: "Campus Modules"
                            subtitle: "Access the tools available on your system."
                        }
                        Label {
                            text: "4 modules available"
                            color: Theme.mutedText
                        }
                    }

                    Flow {
                        id: cards
                        Layout.fillWidth: true
                        spacing: 15
                        readonly property real cardWidth: page.screen.cardWidth(width)
                        ModuleCard {
                            readonly property var module: page.screen.modules[0]
                            width: cards.cardWidth
                            icon: module.icon
                            title: module.title
                            tag: module.tag
                            description: module.description
                            accent: module.accent
                            onActivated: page.screen.openModule(0)
                        }
                        ModuleCard {
                            readonly property var module: page.screen.modules[1]
                            width: cards.cardWidth
                            icon: module.icon
                            title: module.title
                            tag: module.tag
                            description: module.description
                            accent: module.accent
                            onActivated: page.screen.openModule(1)
                        }
                        ModuleCard {
                            readonly property var module: page.screen.modules[2]
                            width: cards.cardWidth
                            icon: module.icon
                            title: module.title
                            tag: module.tag
                            description: module.description
                            accent: module.accent
                            onActivated: page.screen.openModule(2)
                        }
                        ModuleCard {
                            readonly property var module: page.screen.modules[3]
                            width: cards.cardWidth
                            icon: module.icon
                            title: module.title
                            tag: module.tag
                            description: module.description
                            accent: module.accent
                            onActivated: page.screen.openModule(3)
                        }
                    }

                    Footer {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        Layout.bottomMargin: 24
                        lines: ["Powered by Veltrane"]
                    }
                }
            }
        }
    }
}
