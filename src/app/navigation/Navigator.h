// The navigation stack, decided here and carried out by the QML StackView in Main.qml.
//
// push lays a page over the current one (the page below may get a value back when the
// new page closes); replace swaps the current page; replaceAll makes the new page the only
// one. Every move is announced by a signal that the view follows.
#pragma once

#include "Route.h"
#include "Screen.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator is made by the application")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    using ResultHandler = std::function<void(const QVariant &result)>;

    explicit Navigator(QObject *parent = nullptr);

    void setDialogs(DialogService *dialogs) { m_dialogs = dialogs; }

    // `onResult` runs when the pushed page closes, unless `receiver` is gone or closed by then.
    Screen *push(Route route, const QVariantMap &arguments = {}, Screen *receiver = nullptr,
                 ResultHandler onResult = {});
    Screen *replace(Route route, const QVariantMap &arguments = {});
    Screen *replaceAll(Route route, const QVariantMap &arguments = {});
    // Closes `screen` when it is the top page.
    void pop(Screen *screen, const QVariant &result = {});

    int depth() const { return int(m_stack.size()); }
    Screen *top() const;
    QList<Route> routes() const;

signals:
    void depthChanged();
    // The view pushes (or replaces with, or clears the stack for) the QML type `view`
    // showing `screen`.
    void pushed(const QString &view, Screen *screen);
    void replaced(const QString &view, Screen *screen);
    void replacedAll(const QString &view, Screen *screen);
    void popped();

private:
    struct Page {
        Route route;
        Screen *screen;
        QPointer<Screen> receiver;
        ResultHandler onResult;
    };
    Screen *create(Route route, const QVariantMap &arguments);
    void retire(Page &page);

    QList<Page> m_stack;
    DialogService *m_dialogs = nullptr;
};
