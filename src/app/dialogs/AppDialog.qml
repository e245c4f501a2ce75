import QtQuick
import QtQuick.Controls
import Kestrova.Controllers as C

// Base of every dialog shown for the dialog service: modal, centred, answering once.
Dialog {
    id: dialog

    property int dialogId
    property var data: ({})
    property C.DialogService service
    property bool answered: false

    function reply(value: var) {
        if (answered)
            return;
        answered = true;
        service.answer(dialogId, value);
        close();
    }

    modal: true
    anchors.centerIn: parent
    onClosed: {
        if (!answered) {
            answered = true;
            service.answer(dialogId, undefined);
        }
        destroy();
    }
}
