// The settings page: installation details from the preference store, fixed system
// information, the package pass phrase and the software reset.
#pragma once

#include "Screen.h"

#include <optional>

class SettingsScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(QString serverDomain READ serverDomain NOTIFY settingsChanged)
    Q_PROPERTY(bool installationActive READ installationActive NOTIFY settingsChanged)
    Q_PROPERTY(bool adminVerified READ adminVerified NOTIFY settingsChanged)
    Q_PROPERTY(QString serverText READ serverText NOTIFY settingsChanged)
    Q_PROPERTY(QString installationText READ installationText NOTIFY settingsChanged)
    Q_PROPERTY(QString administratorText READ administratorText NOTIFY settingsChanged)
    Q_PROPERTY(bool passphraseConfigured READ passphraseConfigured NOTIFY passphraseConfiguredChanged)

public:
    explicit SettingsScreen(const ScreenContext &context, QObject *parent = nullptr);

    void opened() override;

    QString serverDomain() const { return m_serverDomain.value_or(QString()); }
    bool installationActive() const { return m_installationActive; }
    bool adminVerified() const { return m_adminVerified; }
    // The three installation tiles.
    QString serverText() const;
    QString installationText() const;
    QString administratorText() const;
    bool passphraseConfigured() const { return m_passphraseConfigured; }

    // Reads `domain`, `installed` and `admin_verified`.
    Q_INVOKABLE void loadSettings();
    // Asks for confirmation, removes the installation keys and returns to the welcome page.
    Q_INVOKABLE void resetSoftware();
    // Asks for a new package pass phrase and stores it.
    Q_INVOKABLE void changePassphrase();

signals:
    void settingsChanged();
    void passphraseConfiguredChanged();

private:
    void removeInstallation();
    void setPassphraseConfigured(bool configured);

    std::optional<QString> m_serverDomain;
    bool m_installationActive = false;
    bool m_adminVerified = false;
    bool m_passphraseConfigured = false;
};
