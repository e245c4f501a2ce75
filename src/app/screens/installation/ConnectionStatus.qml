import QtQuick

// The status box of the server-connection step.
StatusBox {
}
