// Step 1 of the installation wizard: the greeting.
#pragma once

#include "WizardStep.h"

#include <functional>

class Step1Welcome : public WizardStep
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Steps are created by the installation wizard")

public:
    Step1Welcome(std::function<void()> onNext, QObject *parent = nullptr);

    // "Continue to Setup".
    Q_INVOKABLE void next();

private:
    std::function<void()> m_onNext;
};
