import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

Page {
    id: page

    required property C.DatabaseImportScreen screen
    readonly property bool succeeded: screen.lastImportSucceeded

    StackView.onRemoved: screen.release()
    background: Rectangle {
        color: Theme.background
    }
    header: TopBar {
        backText: "Back to Home"
        backEnabled: !page.screen.isImporting
        icon: "database"
        title: "Offline Database"
        subtitle: "Manage your offline school database"
        onBackClicked: page.screen.close()
        StatusChip {
            text: page.succeeded ? "Database Ready" : "Offline Storage"
            tint: page.succeeded ? Theme.success : Theme.mutedText
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(900, scroll.availableWidth - 48)
            x: (scroll.availableWidth - width) / 2
            spacing: 18

            Item {
                Layout.preferredHeight: 8
            }
            Banner {
                Layout.fillWidth: true
                overline: "OFFLINE DATABASE"
                heading: "Restore your offline database"
                line: "Import an encrypted database package from the online school system and recreate the database for offline use."
            }
            SectionHeading {
                Layout.fillWidth: true
                title: "Database Import"
                subtitle: "Recreate the local database from an encrypted school database package."
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: warning.implicitHeight + 28
                radius: 12
                color: Theme.warningLight
                RowLayout {
                    id: warning
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    Icon {
                        name: "warning"
                        size: 20
                        color: Theme.warning
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            text: "Important"
                            font.bold: true
                            color: Theme.warning
                        }
                        Label {
                            text: "Importing a package will replace the current offline database with the database contained in the package."
                            wrapMode: Text.WordWrap
                            Layout.fillWidth: true
                        }
                    }
                }
            }

            Card {
                Layout.fillWidth: true
                implicitHeight: status.implicitHeight + 48
                ColumnLayout {
                    id: status
                    anchors.fill: parent
                    anchors.margins: 24
                    spacing: 14
                    RowLayout {
                        spacing: 12
                        Icon {
                            name: page.succeeded ? "check" : "sync"
                            size: 22
                            color: page.succeeded ? Theme.success : Theme.primary
                        }
                        SectionHeading {
                            Layout.fillWidth: true
                            title: "Import Status"
                            subtitle: "Current database import activity"
                        }
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        visible: page.screen.isImporting
                        indeterminate: true
                    }
                    RowLayout {
                        spacing: 10
                        Icon {
                            name: page.screen.isImporting ? "hourglass" : page.succeeded ? "check" : "info"
                            color: page.succeeded ? Theme.success : Theme.mutedText
                        }
                        Label {
                            text: page.screen.statusMessage
                            font.bold: page.screen.isImporting || page.succeeded
                            color: page.succeeded ? Theme.success : Theme.text
                            wrapMode: Text.WordWrap
                            Layout.fillWidth: true
                        }
                    }
                    ColumnLayout {
                        visible: page.succeeded
                        Layout.fillWidth: true
                        spacing: 10
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: Theme.border
                        }
                        Label {
                            text: "Imported Package"
                            font.bold: true
                            font.pixelSize: 16
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                text: "Package ID"
                                color: Theme.mutedText
                                Layout.fillWidth: true
                            }
                            Label {
                                text: page.screen.packageId
                                font.bold: true
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            StatBox {
                                Layout.fillWidth: true
                                icon: "database"
                                label: "Tables"
                                value: page.screen.tableCountText
                            }
                            StatBox {
                                Layout.fillWidth: true
                                icon: "file"
                                label: "Rows"
                                value: page.screen.totalRowsText
                            }
                            StatBox {
                                Layout.fillWidth: true
                                icon: "star"
                                label: "Images"
                                value: page.screen.imageCountText
                            }
                        }
                    }
                }
            }

            Button {
                Layout.fillWidth: true
                highlighted: true
                enabled: !page.screen.isImporting
                text: page.screen.isImporting ? "\u25D4  Importing Database..." : "\u25A1  Import Database Package"
                onClicked: page.screen.importDatabase()
            }
            RowLayout {
                spacing: 8
                Icon {
                    name: "lock"
                    size: 14
                    color: Theme.mutedText
                }
                Label {
                    text: "Only encrypted .VQD database packages generated by the online system can be imported."
                    color: Theme.mutedText
                    font.pixelSize: 12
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
