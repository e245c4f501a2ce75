// Step 2 of the installation wizard: tests the school server and stores its address.
#pragma once

#include "WizardStep.h"

#include <functional>

class Step2Connection : public WizardStep
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Steps are created by the installation wizard")
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool isTesting READ isTesting NOTIFY isTestingChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString testedDomain READ testedDomain NOTIFY isConnectedChanged)

public:
    using ConnectedHandler = std::function<void(const QString &domain)>;

    Step2Connection(ConnectedHandler onConnected, QObject *parent = nullptr);

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    QString statusMessage() const { return m_statusMessage; }
    bool isTesting() const { return m_isTesting; }
    bool isConnected() const { return m_isConnected; }
    QString testedDomain() const { return m_testedDomain; }

    // "Test Server Connection": on success stores the normalised address as `domain`.
    Q_INVOKABLE void testConnection();
    // "Continue to Admin Authentication": hands on the tested address; only while connected.
    Q_INVOKABLE void continueToAdmin();

signals:
    void addressChanged();
    void statusMessageChanged();
    void isTestingChanged();
    void isConnectedChanged();

private:
    void setStatus(const QString &message, bool connected);
    void setTesting(bool testing);
    void answered(const QString &domain, const QJsonObject &body);

    ConnectedHandler m_onConnected;
    QString m_address;
    QString m_statusMessage;
    bool m_isTesting = false;
    bool m_isConnected = false;
    QString m_testedDomain;
};
