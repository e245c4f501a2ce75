/*
 * Controller of the server connection page. testConnection normalises the typed address, sends the
 * test through ApiService with a request owner from WizardStep, and answered() judges the reply.
 * Only on success is the domain stored and remembered, after which continueToAdmin passes it to
 * the wizard's handler.
 */
#include "Step2Connection.h"

#include "ApiService.h"
#include "Error.h"
#include "Logging.h"
#include "PreferenceStore.h"

#include <QJsonObject>

Step2Connection::Step2Connection(ConnectedHandler onConnected, QObject *parent)
    : WizardStep(parent), m_onConnected(std::move(onConnected))
{ }

void Step2Connection::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
}

void Step2Connection::setStatus(const QString &message, bool connected)
{
    if (m_statusMessage != message) {
        m_statusMessage = message;
        emit statusMessageChanged();
    }
    if (m_isConnected != connected) {
        m_isConnected = connected;
        emit isConnectedChanged();
    }
}

void Step2Connection::setTesting(bool testing)
{
    if (m_isTesting == testing)
        return;
    m_isTesting = testing;
    emit isTestingChanged();
}

void Step2Connection::testConnection()
{
    // Blocks overlapping tests and any test after the wizard has left this step.
    if (m_isTesting || !isShown())
        return;
    setTesting(true);
    // Passing false here clears an earlier success, so continueToAdmin cannot hand on a stale
    // domain while a new test is running.
    setStatus(QStringLiteral("Checking connection..."), false);
    // If the address normalises to an empty string, testing is reset at once and no request is
    // sent.
    const QString domain = ApiService::normalizeAddress(m_address);
    if (domain.isEmpty()) {
        setStatus(QStringLiteral("Please enter your school domain."), false);
        setTesting(false);
        return;
    }
    // The new request context replaces any earlier one and is destroyed when the step is left, so
    // the callbacks belong to this step's latest request only.
    ApiService::testConnection(
        domain, newRequestContext(), [this, domain](const QJsonObject &body) { answered(domain, body); },
        [this](const QString &error) {
            qCDebug(lcApi).noquote() << "Connection test failed:" << error;
            setStatus(QStringLiteral("Server not reachable"), false);
            setTesting(false);
        });
}

void Step2Connection::answered(const QString &domain, const QJsonObject &body)
{
    // A reply counts only when its "status" field is exactly "success"; any other value or a
    // missing field is a failure.
    if (body.value(QLatin1String("status")).toString() != QLatin1String("success")) {
        setStatus(QStringLiteral("Connection failed"), false);
        setTesting(false);
        return;
    }
    // A storage failure is reported like an unreachable server and leaves the step unconnected.
    try {
        PreferenceStore::instance().setString(PreferenceKeys::domain, domain);
    } catch (const KestrovaError &error) {
        qCWarning(lcApi).noquote() << "Unable to store the server address:" << error.message();
        setStatus(QStringLiteral("Server not reachable"), false);
        setTesting(false);
        return;
    }
    // Set before setStatus, because testedDomain is announced by isConnectedChanged and QML must
    // read the new value.
    m_testedDomain = domain;
    setStatus(QStringLiteral("Connection successful"), true);
    setTesting(false);
}

void Step2Connection::continueToAdmin()
{
    if (m_isConnected && isShown())
        m_onConnected(m_testedDomain);
}
