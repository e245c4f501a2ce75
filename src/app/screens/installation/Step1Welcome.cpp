/*
 * Controller of the greeting page; next() hands control back to the wizard only while the step is
 * shown.
 */
#include "Step1Welcome.h"

Step1Welcome::Step1Welcome(std::function<void()> onNext, QObject *parent)
    : WizardStep(parent), m_onNext(std::move(onNext))
{ }

void Step1Welcome::next()
{
    if (isShown())
        m_onNext();
}
