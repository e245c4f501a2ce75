/*
 * Backs the landing page. When the page opens it reads the `installed` and `is_logged_in` flags,
 * waits checkDelayMilliseconds and then either replaces itself with the home screen or clears
 * isChecking so the page can offer the installation. The flags are read once, before the wait, so
 * changes made during that second are not seen.
 */
#include "WelcomeScreen.h"

#include "Navigator.h"
#include "PreferenceStore.h"
#include "TimeSource.h"

WelcomeScreen::WelcomeScreen(const ScreenContext &context, QObject *parent)
    : Screen(context, parent)
{
}

void WelcomeScreen::opened()
{
    checkStatus();
}

QString WelcomeScreen::contactLine() const
{
    return QStringLiteral(KESTROVA_CONTACT_LINE);
}

void WelcomeScreen::checkStatus()
{
    const PreferenceStore &store = PreferenceStore::instance();
    const bool installed = store.getBool(PreferenceKeys::installed).value_or(false);
    const bool loggedIn = store.getBool(PreferenceKeys::isLoggedIn).value_or(false);
    // The lambda captures copies of the two flags, so the decision uses the values read at this
    // moment.
    TimeSource::instance().delay(checkDelayMilliseconds, this, [this, installed, loggedIn] {
        // If the page was left during the wait, nothing is done and isChecking stays true.
        if (!isShown())
            return;
        if (installed && loggedIn)
            navigator()->replace(Route::Home);
        m_isChecking = false;
        emit isCheckingChanged();
    });
}

void WelcomeScreen::startInstallation()
{
    navigator()->push(Route::Installation);
}
