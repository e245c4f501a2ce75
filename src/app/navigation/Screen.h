// Base of every screen controller: the C++ side of one full-window page. It holds the
// page's state as properties and its operations as invokables; its QML view (the type of
// the same name in the Kestrova module) only draws and forwards input.
#pragma once

#include "Route.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Navigator;
class DialogService;

struct ScreenContext {
    Navigator *navigator = nullptr;
    DialogService *dialogs = nullptr;
};

class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are created by the navigator")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit Screen(const ScreenContext &context, QObject *parent = nullptr);

    // True from the moment the page is placed on the stack until it is closed. Work that
    // finishes after the page closed must check this and change nothing.
    bool isShown() const { return m_shown; }

    // Called by the navigator once the page is on the stack: starts the page's loading.
    virtual void opened() { }
    // Called by the navigator when the page leaves the stack.
    void markClosed();

    // Closes this page ("Back"), handing `result` to the page below.
    Q_INVOKABLE void close(const QVariant &result = {});

    // Called by the view once its item has left the StackView: the controller goes with it.
    Q_INVOKABLE void release() { deleteLater(); }

signals:
    void shownChanged();

protected:
    Navigator *navigator() const { return m_context.navigator; }
    DialogService *dialogs() const { return m_context.dialogs; }
    const ScreenContext &context() const { return m_context; }

private:
    ScreenContext m_context;
    bool m_shown = true;
};
