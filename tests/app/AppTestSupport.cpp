/*
 * Loads a QML view of the Kestrova module with its screen object, and can capture a view to a PNG.
 * loadView collects engine warnings during creation and one event pass, and it returns null if
 * there were any. saveScreenshot lends the item to a temporary window and takes it back
 * afterwards.
 */
#include "AppTestSupport.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML modules into the test binary, so the views can resolve their
// imports.
Q_IMPORT_QML_PLUGIN(Kestrova_ControllersPlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

QQuickItem *loadView(QQmlEngine &engine, const QString &viewPath, QObject *screen)
{
    // The style is set once, on the first call, before any view is created.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                     [&warnings](const QList<QQmlError> &list) { warnings += list; });
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/") + viewPath));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // The screen is passed as an initial property, so bindings see it from their first evaluation.
    QObject *object = component.createWithInitialProperties({{QStringLiteral("screen"), QVariant::fromValue(screen)}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning().noquote() << component.errorString();
        delete object;
        return nullptr;
    }
    // With the engine as QObject parent, the item is freed along with the engine. Every view is
    // laid out at 1280×820.
    item->setParent(&engine);
    item->setSize(QSizeF(1280, 820));
    // Lets the work triggered by creation and resizing run, so its warnings are caught before the
    // check below.
    QCoreApplication::processEvents();
    for (const QQmlError &warning : warnings)
        qWarning().noquote() << warning.toString();
    if (!warnings.isEmpty())
        return nullptr;
    return item;
}

void saveScreenshot(QQuickItem *item, const QString &name)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !item)
        return;
    QQuickWindow window;
    window.resize(int(item->width()), int(item->height()));
    item->setParentItem(window.contentItem());
    window.show();
    // Gives the window time to show and render before it is grabbed.
    QTest::qWait(400);
    QDir().mkpath(folder);
    window.grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    // Takes the item out of the local window before that window is destroyed at the end of the
    // function.
    item->setParentItem(nullptr);
}
