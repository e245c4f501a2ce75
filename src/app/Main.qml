import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Kestrova.Controllers as C

// The application window: one StackView that follows the navigator, the dialog host and
// the short notifications.
ApplicationWindow {
    id: window

    required property C.Navigator navigator
    required property C.DialogService dialogs

    width: 1280
    height: 820
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    title: "Kestrova"
    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary

    function viewUrl(view: string): string {
        return "qrc:/Kestrova/" + view;
    }

    StackView {
        id: stack
        anchors.fill: parent
    }

    Connections {
        target: window.navigator
        function onPushed(view: string, screen: C.Screen) {
            stack.push(window.viewUrl(view), {
                    "screen": screen
                });
        }
        function onReplaced(view: string, screen: C.Screen) {
            stack.replace(window.viewUrl(view), {
                    "screen": screen
                });
        }
        function onReplacedAll(view: string, screen: C.Screen) {
            stack.clear();
            stack.push(window.viewUrl(view), {
                    "screen": screen
                }, StackView.Immediate);
        }
        function onPopped() {
            stack.pop();
        }
    }

    Connections {
        target: window.dialogs
        function onDialogRequested(id: int, kind: string, data: var) {
            const component = Qt.createComponent(window.viewUrl(kind + ".qml"));
            if (component.status !== Component.Ready) {
                console.warn("Dialog unavailable:", kind, component.errorString());
                window.dialogs.answer(id, undefined);
                return;
            }
            const dialog = component.createObject(window.contentItem, {
                    "dialogId": id,
                    "data": data,
                    "service": window.dialogs
                }) as AppDialog;
            dialog.open();
        }
        function onNotificationRequested(text: string) {
            toast.show(text);
        }
        function onFileRequested(id: int, nameFilter: string) {
            fileDialog.requestId = id;
            fileDialog.nameFilters = [nameFilter];
            fileDialog.open();
        }
    }

    Notification {
        id: toast
    }

    FileDialog {
        id: fileDialog

        property int requestId: 0

        fileMode: FileDialog.OpenFile
        onAccepted: window.dialogs.answer(requestId, selectedFile)
        onRejected: window.dialogs.answer(requestId, undefined)
    }
}
