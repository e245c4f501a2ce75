// Kestrova: start-up.
#include "Database.h"
#include "Error.h"
#include "Logging.h"
#include "MyApp.h"
#include "Paths.h"
#include "PreferenceStore.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kestrova_ControllersPlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QGuiApplication::setApplicationName(QStringLiteral("Kestrova"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrova"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Passes the command-line arguments, without the program name, to Paths before the database
    // check and the preference store run.
    Paths::takeFolderOptions(QGuiApplication::arguments().mid(1));

    // Load and check the SQLite engine once before anything opens school.db.
    try {
        // An in-memory database is opened and closed at once. If that throws, start-up ends with
        // exit code 1 before any window or preference file is touched.
        Database::open(QStringLiteral(":memory:"))->close();
    } catch (const KestrovaError &error) {
        qCCritical(lcApp).noquote() << "SQLite engine unavailable:" << error.message();
        return 1;
    }

    PreferenceStore &preferences = PreferenceStore::instance();
    preferences.open(PreferenceStore::defaultFilePath());
    // A missing installed preference counts as false, which makes MyApp open the welcome page
    // instead of home.
    const bool installed = preferences.getBool(PreferenceKeys::installed).value_or(false);

    QQmlApplicationEngine engine;
    MyApp app(installed);
    // A window that fails to load ends the program with exit code 1 instead of entering the event
    // loop.
    if (!app.build(engine))
        return 1;
    return QGuiApplication::exec();
}
