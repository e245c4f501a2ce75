/*
 * Controller of the administrator page. login checks the fields and posts the credentials through
 * ApiService. answered() judges the reply, stores `admin_verified` and, after moveOnMilliseconds,
 * calls the wizard's handler. Both network failures and storage failures end in failed(), which
 * shows one generic message and ends the verifying state.
 */
#include "Step3AdminLogin.h"

#include "ApiService.h"
#include "Error.h"
#include "Logging.h"
#include "PreferenceStore.h"
#include "TimeSource.h"

#include <QJsonObject>

Step3AdminLogin::Step3AdminLogin(const QString &domain, std::function<void()> onVerified, QObject *parent)
    : WizardStep(parent), m_domain(domain), m_onVerified(std::move(onVerified))
{ }

void Step3AdminLogin::setUsername(const QString &username)
{
    if (m_username == username)
        return;
    m_username = username;
    emit usernameChanged();
}

void Step3AdminLogin::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void Step3AdminLogin::setStatus(const QString &message, bool verified)
{
    if (m_statusMessage != message) {
        m_statusMessage = message;
        emit statusMessageChanged();
    }
    if (m_isVerified != verified) {
        m_isVerified = verified;
        emit isVerifiedChanged();
    }
}

void Step3AdminLogin::setVerifying(bool verifying)
{
    if (m_isVerifying == verifying)
        return;
    m_isVerifying = verifying;
    emit isVerifyingChanged();
}

void Step3AdminLogin::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    emit passwordHiddenChanged();
}

void Step3AdminLogin::login()
{
    // Ignores presses while a verification is running or after the step was left.
    if (m_isVerifying || !isShown())
        return;
    const QString username = m_username.trimmed();
    // The username is trimmed before the check, but the password must be non-empty exactly as
    // typed.
    if (username.isEmpty() || m_password.isEmpty()) {
        setStatus(QStringLiteral("Please enter your username and password."), false);
        return;
    }
    setVerifying(true);
    setStatus(QStringLiteral("Verifying administrator..."), false);
    // A later login replaces the request context and so drops the earlier request's owner.
    ApiService::post(
        { { QStringLiteral("username"), username }, { QStringLiteral("password"), m_password } },
        newRequestContext(), [this](const QJsonObject &body) { answered(body); },
        [this](const QString &error) { failed(error); });
}

void Step3AdminLogin::answered(const QJsonObject &body)
{
    if (body.value(QLatin1String("status")).toString() != QLatin1String("success")) {
        const QString message = body.value(QLatin1String("message")).toString();
        // The server's own "message" is shown when it has one; otherwise the fixed fallback text
        // is used.
        setStatus(message.isEmpty() ? QStringLiteral("Administrator verification failed.") : message, false);
        setVerifying(false);
        return;
    }
    // A store that throws is handled like a failed request: the step stays unverified.
    try {
        PreferenceStore::instance().setBool(PreferenceKeys::adminVerified, true);
    } catch (const KestrovaError &error) {
        failed(error.message());
        return;
    }
    setStatus(QStringLiteral("Administrator verified successfully."), true);
    setVerifying(false);
    // The isShown() check drops the move if the wizard left this step during the 800 ms.
    TimeSource::instance().delay(moveOnMilliseconds, this, [this] {
        if (isShown())
            m_onVerified();
    });
}

void Step3AdminLogin::failed(const QString &error)
{
    qCDebug(lcApi).noquote() << "ADMIN VERIFICATION ERROR:" << error;
    setStatus(QStringLiteral("Unable to connect to the authentication server."), false);
    setVerifying(false);
}
