import QtQuick

// A white rounded card with a thin border.
Rectangle {
    color: Theme.surface
    radius: Theme.radius
    border.color: Theme.border
}
