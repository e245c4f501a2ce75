import QtQuick

// The status box of the administrator step.
StatusBox {
}
