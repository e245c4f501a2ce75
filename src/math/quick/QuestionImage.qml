import QtQuick
import Kestrova.Math

// The picture box of a question: the picture at the question's `image` path in a framed
// box as wide as the card and at most 430 tall, or a notice when the file cannot be read.
// A blank value gives an empty item of no size.
Item {
    id: root

    // The question's `image` value: the full local path of the picture, used as it stands.
    property var image
    // Whether the failure notice shows the path below it (the objective workspace does).
    property bool showPath: true

    readonly property string path: image === undefined || image === null ? "" : String(image).trim()
    readonly property bool failed: path !== "" && picture.status !== RoundedImage.Ready
    readonly property real margin: 12
    readonly property real maxHeight: 430

    implicitWidth: parent ? parent.width : 0
    implicitHeight: path === "" ? 0 : frame.height
    visible: path !== ""

    Rectangle {
        id: frame

        readonly property real innerWidth: Math.max(0, root.width - 2 * root.margin)
        readonly property real pictureHeight: picture.sourceSize.width > 0
                                              ? innerWidth * picture.sourceSize.height / picture.sourceSize.width
                                              : 0

        width: root.width
        height: root.failed ? notice.implicitHeight + 2 * root.margin
                            : Math.min(root.maxHeight, pictureHeight + 2 * root.margin)
        color: "#f6f7f9"
        border.color: "#d5d9e0"
        border.width: 1
        radius: 12

        RoundedImage {
            id: picture
            anchors.fill: parent
            anchors.margins: root.margin
            path: root.path
            radius: 8
            visible: !root.failed
        }

        Column {
            id: notice
            anchors.centerIn: parent
            width: frame.innerWidth
            spacing: 6
            visible: root.failed

            Item {
                id: brokenPicture
                anchors.horizontalCenter: parent.horizontalCenter
                width: 44
                height: 36

                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.color: "#9aa1ab"
                    border.width: 2
                    radius: 4
                }
                Rectangle {
                    x: 9
                    y: 8
                    width: 8
                    height: 8
                    radius: 4
                    color: "#9aa1ab"
                }
                Rectangle {
                    x: 8
                    y: 24
                    width: 28
                    height: 2
                    color: "#9aa1ab"
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.sqrt(brokenPicture.width * brokenPicture.width
                                     + brokenPicture.height * brokenPicture.height) + 4
                    height: 3
                    radius: 1.5
                    color: "#c0392b"
                    rotation: Math.atan2(brokenPicture.height, brokenPicture.width) * 180 / Math.PI
                }
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Unable to load question image"
                color: "#4a5058"
                font.pixelSize: 14
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                visible: root.showPath
                text: root.path
                color: "#8a9099"
                font.pixelSize: 11
            }
        }
    }
}
