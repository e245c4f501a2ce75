/*
 * Creates the navigator and dialog service as children of the application object and hands both to
 * the QML window as initial properties. It then opens the first page once the window has loaded.
 */
#include "MyApp.h"

#include "DialogService.h"
#include "Navigator.h"

#include <QQmlApplicationEngine>

MyApp::MyApp(bool isInstalled, QObject *parent)
    : QObject(parent)
    , m_isInstalled(isInstalled)
    , m_navigator(new Navigator(this))
    , m_dialogs(new DialogService(this))
{
    m_navigator->setDialogs(m_dialogs);
}

bool MyApp::build(QQmlApplicationEngine &engine)
{
    engine.setInitialProperties({{QStringLiteral("navigator"), QVariant::fromValue(m_navigator)},
                                 {QStringLiteral("dialogs"), QVariant::fromValue(m_dialogs)}});
    engine.load(QUrl(QStringLiteral("qrc:/Kestrova/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    // This runs only after the window loaded, so the view is there to follow the replacedAll
    // signal.
    m_navigator->replaceAll(m_isInstalled ? Route::Home : Route::Welcome);
    return true;
}
