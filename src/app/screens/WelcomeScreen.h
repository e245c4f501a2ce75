// The landing page of an installation that is not finished.
#pragma once

#include "Screen.h"

class WelcomeScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(QString contactLine READ contactLine CONSTANT)

public:
    static constexpr int checkDelayMilliseconds = 1000;

    explicit WelcomeScreen(const ScreenContext &context, QObject *parent = nullptr);

    void opened() override;

    bool isChecking() const { return m_isChecking; }
    // The maker's contact line under "POWERED BY VELTRANE"; empty unless set at build time.
    QString contactLine() const;

    // The start-up check: one second after opening, moves on to the home screen when both
    // `installed` and `is_logged_in` are true.
    Q_INVOKABLE void checkStatus();
    Q_INVOKABLE void startInstallation();

signals:
    void isCheckingChanged();

private:
    bool m_isChecking = true;
};
