import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One module of the home screen; lifts and tints itself while the pointer is over it.
Item {
    id: card

    property string icon
    property string title
    property string description
    property string tag
    property color accent: Theme.primary
    property bool isHovered: false

    signal activated

    implicitHeight: 132

    Rectangle {
        id: shadow
        x: frame.x
        y: frame.y + (card.isHovered ? 6 : 2)
        width: frame.width
        height: frame.height
        radius: Theme.radius
        color: Qt.rgba(0, 0, 0, card.isHovered ? 0.12 : 0.05)
        Behavior on y {
            NumberAnimation {
                duration: 180
            }
        }
        Behavior on color {
            ColorAnimation {
                duration: 180
            }
        }
    }

    Rectangle {
        id: frame
        width: card.width
        height: card.height
        y: card.isHovered ? -3 : 0
        radius: Theme.radius
        color: Theme.surface
        border.width: card.isHovered ? 1.5 : 1
        border.color: card.isHovered ? Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.35) : Theme.border
        Behavior on y {
            NumberAnimation {
                duration: 180
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 180
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.margins: 20
            spacing: 16
            Rectangle {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                radius: 14
                color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 24
                    color: card.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    text: card.tag
                    color: card.accent
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.2
                }
                Label {
                    text: card.title
                    font.pixelSize: 17
                    font.bold: true
                    color: Theme.text
                }
                Label {
                    text: card.description
                    color: Theme.mutedText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: 18
                color: card.isHovered ? Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.12) : Theme.background
                Icon {
                    anchors.centerIn: parent
                    name: "forward"
                    color: card.isHovered ? card.accent : Theme.mutedText
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: card.isHovered = true
        onExited: card.isHovered = false
        onClicked: card.activated()
    }
}
