/*
 * One-shot leave() and a replaceable request owner, so at most one request per step stays alive.
 */
#include "WizardStep.h"

WizardStep::WizardStep(QObject *parent) : QObject(parent) { }

void WizardStep::leave()
{
    if (!m_shown)
        return;
    m_shown = false;
    delete m_request;
    emit shownChanged();
}

QObject *WizardStep::newRequestContext()
{
    delete m_request;
    m_request = new QObject(this);
    return m_request;
}
