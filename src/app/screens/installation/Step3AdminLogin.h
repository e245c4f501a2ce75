// Step 3 of the installation wizard: verifies an administrator against the school server.
#pragma once

#include "WizardStep.h"

#include <functional>

// Holds the form state of the administrator step for QML. The setters emit only on a real change,
// and the status and verified flags change together through setStatus. The domain comes from the
// wizard and stays fixed for the life of the step.
class Step3AdminLogin : public WizardStep
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Steps are created by the installation wizard")
    Q_PROPERTY(QString domain READ domain CONSTANT)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool isVerifying READ isVerifying NOTIFY isVerifyingChanged)
    Q_PROPERTY(bool isVerified READ isVerified NOTIFY isVerifiedChanged)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY passwordHiddenChanged)

public:
    // The pause between success and moving on. For a success at 10 000 ms, the handler runs at 10
    // 800 ms if the step is still shown.
    static constexpr int moveOnMilliseconds = 800;

    Step3AdminLogin(const QString &domain, std::function<void()> onVerified, QObject *parent = nullptr);

    QString domain() const { return m_domain; }
    QString username() const { return m_username; }
    void setUsername(const QString &username);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString statusMessage() const { return m_statusMessage; }
    bool isVerifying() const { return m_isVerifying; }
    bool isVerified() const { return m_isVerified; }
    bool passwordHidden() const { return m_passwordHidden; }

    // "Verify Administrator": on success stores `admin_verified` and moves on 800 ms later.
    Q_INVOKABLE void login();
    // The eye button of the password field.
    Q_INVOKABLE void togglePasswordHidden();

signals:
    void usernameChanged();
    void passwordChanged();
    void statusMessageChanged();
    void isVerifyingChanged();
    void isVerifiedChanged();
    void passwordHiddenChanged();

private:
    // Emits statusMessageChanged and isVerifiedChanged separately, each only when its own value
    // differs.
    void setStatus(const QString &message, bool verified);
    void setVerifying(bool verifying);
    void answered(const QJsonObject &body);
    void failed(const QString &error);

    QString m_domain;
    // The wizard's continuation, called at most once per success and only while shown.
    std::function<void()> m_onVerified;
    QString m_username;
    QString m_password;
    QString m_statusMessage;
    // True from the post until answered() or failed() finishes; it guards login against reentry.
    bool m_isVerifying = false;
    bool m_isVerified = false;
    // Starts true so the field masks the password; togglePasswordHidden flips it and always emits.
    bool m_passwordHidden = true;
};
