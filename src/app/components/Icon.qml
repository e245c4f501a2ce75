import QtQuick
import QtQuick.Controls

// A small symbol drawn from the DejaVu Sans font, chosen by name.
Label {
    id: icon

    property string name
    property int size: 18

    readonly property var glyphs: ({
            "dashboard": "\u25A6",
            "sync": "\u27F3",
            "receipt": "\u25A4",
            "school": "\u2691",
            "settings": "\u2699",
            "forward": "\u2192",
            "back": "\u2190",
            "globe": "\u25CE",
            "person": "\u263A",
            "check": "\u2714",
            "error": "\u2716",
            "info": "\u2139",
            "warning": "\u26A0",
            "lock": "\u2612",
            "hourglass": "\u25D4",
            "badge": "\u25A3",
            "server": "\u2630",
            "database": "\u25A5",
            "security": "\u2B22",
            "file": "\u25A1",
            "restart": "\u21BB",
            "eye": "\u25C9",
            "eyeOff": "\u25CC",
            "star": "\u2605",
            "dot": "\u25CF"
        })

    text: glyphs[name] !== undefined ? glyphs[name] : ""
    font.family: "DejaVu Sans"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
