import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

ScrollView {
    id: view

    required property C.Step3AdminLogin step

    function verify() {
        if (step.isVerifying)
            return;
        usernameField.focus = false;
        passwordField.focus = false;
        step.login();
    }

    StackView.onRemoved: step.release()
    contentWidth: availableWidth

    ColumnLayout {
        width: Math.min(680, view.availableWidth - 48)
        x: (view.availableWidth - width) / 2
        spacing: 14

        Item {
            Layout.preferredHeight: 16
        }
        Label {
            text: "STEP 3 \u2022 ADMIN AUTHENTICATION"
            color: Theme.primary
            font.pixelSize: 12
            font.bold: true
            font.letterSpacing: 1.5
        }
        Label {
            text: "Verify administrator access"
            color: Theme.text
            font.pixelSize: 28
            font.bold: true
        }
        Label {
            text: "Enter the administrator credentials for this school. This verification confirms that you are authorized to complete the Kestrova installation."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: serverRow.implicitHeight + 24
            radius: 10
            color: Theme.infoLight
            RowLayout {
                id: serverRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                Icon {
                    name: "server"
                    color: Theme.primary
                }
                Label {
                    text: "Connected server:"
                    color: Theme.mutedText
                }
                Label {
                    objectName: "serverLabel"
                    text: view.step.domain
                    color: Theme.primaryDark
                    font.bold: true
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
            }
        }
        Label {
            Layout.topMargin: 6
            text: "Administrator Username"
            color: Theme.text
            font.bold: true
        }
        TextField {
            id: usernameField
            Layout.fillWidth: true
            leftPadding: 40
            placeholderText: "Enter administrator username"
            enabled: !view.step.isVerifying
            onTextEdited: view.step.username = text
            onAccepted: passwordField.forceActiveFocus()
            Icon {
                name: "person"
                color: Theme.mutedText
                x: 12
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            text: "Administrator Password"
            color: Theme.text
            font.bold: true
        }
        TextField {
            id: passwordField
            Layout.fillWidth: true
            leftPadding: 40
            rightPadding: 48
            placeholderText: "Enter administrator password"
            echoMode: view.step.passwordHidden ? TextInput.Password : TextInput.Normal
            enabled: !view.step.isVerifying
            onTextEdited: view.step.password = text
            onAccepted: view.verify()
            Icon {
                name: "security"
                color: Theme.mutedText
                x: 12
                anchors.verticalCenter: parent.verticalCenter
            }
            ToolButton {
                objectName: "eyeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !view.step.isVerifying
                text: view.step.passwordHidden ? "\u25C9" : "\u25CC"
                onClicked: view.step.togglePasswordHidden()
                ToolTip.visible: hovered
                ToolTip.text: view.step.passwordHidden ? "Show password" : "Hide password"
            }
        }
        BusyButton {
            Layout.fillWidth: true
            busy: view.step.isVerifying
            text: busy ? "Verifying Administrator..." : "Verify Administrator"
            onClicked: view.verify()
        }
        AuthenticationStatus {
            Layout.fillWidth: true
            visible: view.step.statusMessage !== ""
            busy: view.step.isVerifying
            success: view.step.isVerified
            message: view.step.statusMessage
        }
        RowLayout {
            Layout.bottomMargin: 24
            spacing: 8
            Icon {
                name: "security"
                size: 14
                color: Theme.mutedText
            }
            Label {
                text: "Only administrator credentials can continue installation."
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
    }
}
