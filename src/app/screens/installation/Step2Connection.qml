import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrova.Controllers as C

ScrollView {
    id: view

    required property C.Step2Connection step

    function test() {
        if (step.isTesting)
            return;
        addressField.focus = false;
        step.testConnection();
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
            text: "STEP 2 \u2022 SERVER CONNECTION"
            color: Theme.primary
            font.pixelSize: 12
            font.bold: true
            font.letterSpacing: 1.5
        }
        Label {
            text: "Connect your school server"
            color: Theme.text
            font.pixelSize: 28
            font.bold: true
        }
        Label {
            text: "Enter the website domain of your school. Kestrova will securely test the connection before allowing you to continue."
            color: Theme.mutedText
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.topMargin: 8
            text: "School Server Domain"
            color: Theme.text
            font.bold: true
        }
        TextField {
            id: addressField
            objectName: "addressField"
            Layout.fillWidth: true
            leftPadding: 40
            placeholderText: "https://www.yourschool.com"
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            enabled: !view.step.isTesting
            text: view.step.address
            onTextEdited: view.step.address = text
            onAccepted: view.test()
            Icon {
                name: "globe"
                color: Theme.mutedText
                x: 12
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            text: "Example: https://www.yourschool.com"
            color: Theme.mutedText
            font.pixelSize: 12
        }
        BusyButton {
            Layout.fillWidth: true
            busy: view.step.isTesting
            text: busy ? "Testing Connection..." : "Test Server Connection"
            onClicked: view.test()
        }
        ConnectionStatus {
            Layout.fillWidth: true
            visible: view.step.statusMessage !== ""
            busy: view.step.isTesting
            success: view.step.isConnected
            message: view.step.statusMessage
        }
        Button {
            objectName: "continueButton"
            Layout.fillWidth: true
            highlighted: true
            enabled: view.step.isConnected
            text: "Continue to Admin Authentication"
            onClicked: view.step.continueToAdmin()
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
                text: "Your server connection is verified before setup continues."
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
    }
}
