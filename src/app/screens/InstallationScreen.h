// The first-run wizard: four steps that greet the user, connect the school server, verify
// an administrator and mark the installation as done. The controller of the step shown is
// created afresh on every move, so a step that is returned to starts empty.
#pragma once

#include "Screen.h"
#include "WizardStep.h"

#include <QPointer>

class InstallationScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(QString wizardDomain READ wizardDomain NOTIFY wizardDomainChanged)
    Q_PROPERTY(WizardStep *step READ step NOTIFY currentStepChanged)
    Q_PROPERTY(QString stepView READ stepView NOTIFY currentStepChanged)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY currentStepChanged)
    Q_PROPERTY(QString stepIcon READ stepIcon NOTIFY currentStepChanged)
    Q_PROPERTY(QString stepHeading READ stepHeading NOTIFY currentStepChanged)
    Q_PROPERTY(int percent READ percent NOTIFY currentStepChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY currentStepChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY currentStepChanged)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY currentStepChanged)

public:
    static constexpr int stepCount = 4;

    explicit InstallationScreen(const ScreenContext &context, QObject *parent = nullptr);

    int currentStep() const { return m_currentStep; }
    QString wizardDomain() const { return m_wizardDomain; }
    WizardStep *step() const { return m_step; }
    // The QML view of the current step.
    QString stepView() const;
    QString stepTitle() const;
    QString stepIcon() const;
    // "INSTALLATION • STEP {number} OF 4".
    QString stepHeading() const;
    // 25, 50, 75 or 100.
    int percent() const;
    qreal progress() const { return qreal(m_currentStep + 1) / stepCount; }
    bool canGoBack() const { return m_currentStep > 0; }
    // The sidebar entries: title, subtitle, icon, active (the current step), done (a step
    // before it) and last.
    QVariantList steps() const;

    Q_INVOKABLE void nextStep();
    // "Previous step".
    Q_INVOKABLE void backStep();

signals:
    void currentStepChanged();
    void wizardDomainChanged();

private:
    void moveTo(int step);
    WizardStep *createStep();
    void onConnected(const QString &domain);
    void enterApplication();

    int m_currentStep = 0;
    QString m_wizardDomain;
    QPointer<WizardStep> m_step;
};
