pragma Singleton
import QtQuick

// Colours and sizes shared by every page.
QtObject {
    readonly property color primary: "#1565C0"
    readonly property color primaryDark: "#0D47A1"
    readonly property color background: "#F4F6FA"
    readonly property color surface: "#FFFFFF"
    readonly property color border: "#E2E8F0"
    readonly property color text: "#1A202C"
    readonly property color mutedText: "#64748B"
    readonly property color success: "#2E7D32"
    readonly property color successLight: "#E8F5E9"
    readonly property color error: "#C62828"
    readonly property color errorLight: "#FDECEA"
    readonly property color warning: "#EF6C00"
    readonly property color warningLight: "#FFF3E0"
    readonly property color info: "#0277BD"
    readonly property color infoLight: "#E1F5FE"
    readonly property color violet: "#6A1B9A"
    readonly property int radius: 14
    readonly property int sidebarWidth: 250
}
