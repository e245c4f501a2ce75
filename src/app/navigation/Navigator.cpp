/*
 * Keeps the page stack as a list of Page records, each pairing a route, its controller and an
 * optional result callback. push, replace and replaceAll first build the controller, and return
 * null when the route has no factory. They then change the list, emit the view's signal and
 * depthChanged, and call opened last. pop removes only the top page.
 */
#include "Navigator.h"

#include "DialogService.h"
#include "Logging.h"
#include "Routes.h"

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Screen *Navigator::create(Route route, const QVariantMap &arguments)
{
    const RouteEntry &entry = Routes::entry(route);
    // A route without a factory logs a warning, shows a notification when a dialog service is set,
    // and returns null, which every caller passes on.
    if (!entry.create) {
        qCWarning(lcApp).noquote() << "Page not available in this build:" << entry.view;
        if (m_dialogs)
            m_dialogs->notify(QStringLiteral("This page is not available in this version yet."));
        return nullptr;
    }
    Screen *screen = entry.create(ScreenContext{this, m_dialogs}, arguments);
    screen->setParent(this);
    return screen;
}

void Navigator::retire(Page &page)
{
    page.screen->markClosed();
    // The view owns the page's lifetime from here: it deletes the controller once the
    // page's item has left the StackView (see ScreenView.qml). Without a view (tests), the
    // controller stays a child of the navigator.
}

Screen *Navigator::push(Route route, const QVariantMap &arguments, Screen *receiver, ResultHandler onResult)
{
    Screen *screen = create(route, arguments);
    if (!screen)
        return nullptr;
    m_stack.append({route, screen, receiver, std::move(onResult)});
    emit pushed(Routes::entry(route).view, screen);
    emit depthChanged();
    screen->opened();
    return screen;
}

Screen *Navigator::replace(Route route, const QVariantMap &arguments)
{
    Screen *screen = create(route, arguments);
    if (!screen)
        return nullptr;
    Page page{route, screen, {}, {}};
    if (!m_stack.isEmpty()) {
        Page old = m_stack.takeLast();
        retire(old);
        // The new page inherits the old top page's receiver and result callback, so when it is
        // popped the page below still gets its answer.
        page.receiver = old.receiver;
        page.onResult = std::move(old.onResult);
    }
    m_stack.append(page);
    emit replaced(Routes::entry(route).view, screen);
    emit depthChanged();
    screen->opened();
    return screen;
}

Screen *Navigator::replaceAll(Route route, const QVariantMap &arguments)
{
    Screen *screen = create(route, arguments);
    if (!screen)
        return nullptr;
    while (!m_stack.isEmpty()) {
        Page old = m_stack.takeLast();
        retire(old);
    }
    m_stack.append({route, screen, {}, {}});
    emit replacedAll(Routes::entry(route).view, screen);
    emit depthChanged();
    screen->opened();
    return screen;
}

void Navigator::pop(Screen *screen, const QVariant &result)
{
    // The root page is never popped, and a close from a page that is not on top is ignored. With
    // the stack [Home, Receipt], pop(Home) does nothing.
    if (m_stack.size() < 2 || m_stack.last().screen != screen)
        return;
    Page page = m_stack.takeLast();
    retire(page);
    emit popped();
    emit depthChanged();
    // The callback runs after the stack and signals are updated, and only if the receiver still
    // exists and has not been closed.
    if (page.onResult && page.receiver && page.receiver->isShown())
        page.onResult(result);
}

Screen *Navigator::top() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().screen;
}

QList<Route> Navigator::routes() const
{
    QList<Route> routes;
    for (const Page &page : m_stack)
        routes.append(page.route);
    return routes;
}
