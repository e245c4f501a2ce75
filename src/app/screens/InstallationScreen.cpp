/*
 * Runs the four-step installation wizard inside one page. The current step index selects a row of
 * the step table for titles and view, and a WizardStep object made for that index. Moving calls
 * leave on the old object before making the new one. The connection step's callback records the
 * domain that later steps receive, and the last step replaces the whole stack with the home page.
 */
#include "InstallationScreen.h"

#include "Navigator.h"
#include "Step1Welcome.h"
#include "Step2Connection.h"
#include "Step3AdminLogin.h"
#include "Step4Finish.h"

#include <cmath>

namespace {
struct StepInfo
{
    const char *title;
    const char *subtitle;
    const char *icon;
    const char *view;
};

constexpr StepInfo stepTable[InstallationScreen::stepCount] = {
    { "Welcome Setup", "Getting started", "star", "Step1Welcome.qml" },
    { "Server Connection", "Connect your school", "globe", "Step2Connection.qml" },
    { "Admin Authentication", "Verify administrator", "security", "Step3AdminLogin.qml" },
    { "Finish Installation", "Enter Kestrova", "check", "Step4Finish.qml" },
};
} // namespace

InstallationScreen::InstallationScreen(const ScreenContext &context, QObject *parent)
    : Screen(context, parent)
{
    // Step 0 is made at construction. The connection below calls leave on the current step when
    // the page closes, so a step is also told when the page goes away without a move.
    m_step = createStep();
    connect(this, &Screen::shownChanged, this, [this] {
        if (!isShown() && m_step)
            m_step->leave();
    });
}

QString InstallationScreen::stepView() const
{
    return QString::fromLatin1(stepTable[m_currentStep].view);
}

QString InstallationScreen::stepTitle() const
{
    return QString::fromUtf8(stepTable[m_currentStep].title);
}

QString InstallationScreen::stepIcon() const
{
    return QString::fromLatin1(stepTable[m_currentStep].icon);
}

QString InstallationScreen::stepHeading() const
{
    // On the second step this reads "INSTALLATION • STEP 2 OF 4".
    return QStringLiteral("INSTALLATION \u2022 STEP %1 OF %2").arg(m_currentStep + 1).arg(stepCount);
}

int InstallationScreen::percent() const
{
    return int(std::lround(progress() * 100));
}

QVariantList InstallationScreen::steps() const
{
    QVariantList list;
    for (int index = 0; index < stepCount; ++index) {
        const StepInfo &info = stepTable[index];
        list.append(QVariantMap { { QStringLiteral("title"), QString::fromUtf8(info.title) },
            { QStringLiteral("subtitle"), QString::fromUtf8(info.subtitle) },
            { QStringLiteral("icon"), QString::fromLatin1(info.icon) },
            { QStringLiteral("active"), index == m_currentStep },
            { QStringLiteral("done"), index < m_currentStep },
            { QStringLiteral("last"), index == stepCount - 1 } });
    }
    return list;
}

void InstallationScreen::nextStep()
{
    if (m_currentStep < stepCount - 1)
        moveTo(m_currentStep + 1);
}

void InstallationScreen::backStep()
{
    if (m_currentStep > 0)
        moveTo(m_currentStep - 1);
}

void InstallationScreen::moveTo(int step)
{
    // A move after the page closed is ignored, so a late callback from a step cannot create a new
    // step on a closed page.
    if (!isShown())
        return;
    if (m_step)
        m_step->leave();
    m_currentStep = step;
    // Steps 2 and 3 receive m_wizardDomain when they are made, so the domain must be set before
    // the move that creates them, as onConnected does.
    m_step = createStep();
    emit currentStepChanged();
}

WizardStep *InstallationScreen::createStep()
{
    switch (m_currentStep) {
    case 0:
        return new Step1Welcome([this] { nextStep(); }, this);
    case 1:
        return new Step2Connection([this](const QString &domain) { onConnected(domain); }, this);
    case 2:
        return new Step3AdminLogin(
            m_wizardDomain, [this] { nextStep(); }, this);
    default:
        return new Step4Finish(
            m_wizardDomain, [this] { enterApplication(); }, this);
    }
}

void InstallationScreen::onConnected(const QString &domain)
{
    if (m_wizardDomain != domain) {
        m_wizardDomain = domain;
        emit wizardDomainChanged();
    }
    nextStep();
}

void InstallationScreen::enterApplication()
{
    if (isShown())
        navigator()->replaceAll(Route::Home);
}
