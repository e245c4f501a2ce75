/*
 * Backs the settings page. loadSettings reads the installation keys and the pass phrase state into
 * fields that the text getters turn into tile labels. The reset and pass phrase actions ask
 * through DialogService and act only on a matching answer. A successful reset sends the app back
 * to the welcome page as the only page.
 */
#include "SettingsScreen.h"

#include "DialogService.h"
#include "Error.h"
#include "Logging.h"
#include "Navigator.h"
#include "PackagePassphrase.h"
#include "PreferenceStore.h"

SettingsScreen::SettingsScreen(const ScreenContext &context, QObject *parent) : Screen(context, parent) { }

void SettingsScreen::opened()
{
    loadSettings();
}

QString SettingsScreen::serverText() const
{
    // Only a missing key shows "Not configured"; a stored empty string is shown as empty text.
    return m_serverDomain ? *m_serverDomain : QStringLiteral("Not configured");
}

QString SettingsScreen::installationText() const
{
    return m_installationActive ? QStringLiteral("Active") : QStringLiteral("Not installed");
}

QString SettingsScreen::administratorText() const
{
    return m_adminVerified ? QStringLiteral("Verified") : QStringLiteral("Not verified");
}

void SettingsScreen::loadSettings()
{
    const PreferenceStore &store = PreferenceStore::instance();
    const std::optional<QString> domain = store.getString(PreferenceKeys::domain);
    const bool installed = store.getBool(PreferenceKeys::installed).value_or(false);
    const bool verified = store.getBool(PreferenceKeys::adminVerified).value_or(false);
    const bool passphrase = PackagePassphrase::value().has_value();
    // All values are read first; if the page was left meanwhile, none of them are applied.
    if (!isShown())
        return;
    m_serverDomain = domain;
    m_installationActive = installed;
    m_adminVerified = verified;
    emit settingsChanged();
    // Pass phrase state has its own signal, so it is set after settingsChanged and emits only on a
    // change.
    setPassphraseConfigured(passphrase);
}

void SettingsScreen::setPassphraseConfigured(bool configured)
{
    if (m_passphraseConfigured == configured)
        return;
    m_passphraseConfigured = configured;
    emit passphraseConfiguredChanged();
}

void SettingsScreen::resetSoftware()
{
    dialogs()->ask(QStringLiteral("ResetSoftwareDialog"), {}, this, [this](const QVariant &answer) {
        // Only a boolean true confirms; a false, empty or other-typed answer leaves everything as
        // it is.
        if (answer.typeId() == QMetaType::Bool && answer.toBool())
            removeInstallation();
    });
}

void SettingsScreen::removeInstallation()
{
    try {
        PreferenceStore &store = PreferenceStore::instance();
        // Keys are removed one by one. If one throws, the keys removed before it stay removed, and
        // the page stays open with a notice.
        for (const QString &key : { PreferenceKeys::installed, PreferenceKeys::domain,
                 PreferenceKeys::adminVerified, PreferenceKeys::isLoggedIn })
            store.remove(key);
    } catch (const KestrovaError &error) {
        qCWarning(lcApp).noquote() << "Software reset failed:" << error.message();
        dialogs()->notify(error.message());
        return;
    }
    // Replaces the whole navigation stack only if the page is still shown.
    if (isShown())
        navigator()->replaceAll(Route::Welcome);
}

void SettingsScreen::changePassphrase()
{
    dialogs()->ask(QStringLiteral("PassphraseDialog"),
        { { QStringLiteral("replacing"), m_passphraseConfigured } }, this, [this](const QVariant &answer) {
            // Cancelling, or an empty or non-string answer, saves nothing and shows no notice.
            if (answer.typeId() != QMetaType::QString || answer.toString().isEmpty())
                return;
            try {
                PackagePassphrase::save(answer.toString().toUtf8());
            } catch (const KestrovaError &error) {
                dialogs()->notify(error.message());
                return;
            }
            // The state is read back from PackagePassphrase instead of being set to true, so the
            // page shows what the store reports.
            setPassphraseConfigured(PackagePassphrase::value().has_value());
            dialogs()->notify(QStringLiteral("Package pass phrase saved."));
        });
}
