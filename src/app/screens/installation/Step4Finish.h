// Step 4 of the installation wizard: marks the installation as done and, two seconds
// later, opens the home screen as the only page.
#pragma once

#include "WizardStep.h"

#include <functional>

class Step4Finish : public WizardStep
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Steps are created by the installation wizard")
    Q_PROPERTY(QString domain READ domain CONSTANT)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY isFinishingChanged)

public:
    static constexpr int launchDelayMilliseconds = 2000;

    Step4Finish(const QString &domain, std::function<void()> onFinished, QObject *parent = nullptr);

    QString domain() const { return m_domain; }
    bool isFinishing() const { return m_isFinishing; }

    // "Enter Kestrova": stores `installed` and `domain`, then waits two seconds.
    Q_INVOKABLE void finish();

signals:
    void isFinishingChanged();

private:
    void setFinishing(bool finishing);

    QString m_domain;
    std::function<void()> m_onFinished;
    bool m_isFinishing = false;
};
