/*
 * Maps each Route to its QML view name and a controller factory, using a fixed table searched in
 * order. Pages of this build use the make template, which ignores the arguments and constructs the
 * screen from the context alone. The other routes have an empty factory, which the navigator
 * treats as not available.
 */
#include "Routes.h"

#include "DatabaseImportScreen.h"
#include "ExamScreen.h"
#include "HomeScreen.h"
#include "InstallationScreen.h"
#include "ReceiptScreen.h"
#include "SettingsScreen.h"
#include "WelcomeScreen.h"

#include <QtGlobal>

namespace {

template<typename T>
Screen *make(const ScreenContext &context, const QVariantMap &)
{
    return new T(context);
}

// Every page of the application. A page without a factory is not part of this build yet.
const RouteEntry routeTable[] = {
    {Route::Home, QStringLiteral("HomeScreen.qml"), make<HomeScreen>},
    {Route::Welcome, QStringLiteral("WelcomeScreen.qml"), make<WelcomeScreen>},
    {Route::Installation, QStringLiteral("InstallationScreen.qml"), make<InstallationScreen>},
    {Route::DatabaseImport, QStringLiteral("DatabaseImportScreen.qml"), make<DatabaseImportScreen>},
    {Route::Receipt, QStringLiteral("ReceiptScreen.qml"), make<ReceiptScreen>},
    {Route::Exam, QStringLiteral("ExamScreen.qml"), make<ExamScreen>},
    {Route::Settings, QStringLiteral("SettingsScreen.qml"), make<SettingsScreen>},
    {Route::ExamDashboard, QStringLiteral("ExamDashboardScreen.qml"), {}},
    {Route::ExamResultsExport, QStringLiteral("ExamResultsExportPage.qml"), {}},
    {Route::TakeExam, QStringLiteral("TakeExamScreen.qml"), {}},
    {Route::TheoryExam, QStringLiteral("TheoryExamScreen.qml"), {}},
    {Route::StudentResults, QStringLiteral("StudentResultsPage.qml"), {}},
};

} // namespace

const RouteEntry &Routes::entry(Route route)
{
    for (const RouteEntry &entry : routeTable) {
        if (entry.route == route)
            return entry;
    }
    // This is reached only if a Route value has no row in the table. qFatal ends the program, so
    // no reference is returned on this path.
    qFatal("route missing from the route table");
}
