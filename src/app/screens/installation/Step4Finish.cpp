/*
 * Controller of the last wizard page. finish writes `installed` and `domain` to the preference
 * store and, after launchDelayMilliseconds, calls the wizard's handler if the step is still shown.
 */
#include "Step4Finish.h"

#include "Error.h"
#include "Logging.h"
#include "PreferenceStore.h"
#include "TimeSource.h"

Step4Finish::Step4Finish(const QString &domain, std::function<void()> onFinished, QObject *parent)
    : WizardStep(parent), m_domain(domain), m_onFinished(std::move(onFinished))
{ }

void Step4Finish::setFinishing(bool finishing)
{
    if (m_isFinishing == finishing)
        return;
    m_isFinishing = finishing;
    emit isFinishingChanged();
}

void Step4Finish::finish()
{
    // isFinishing stays true after a successful write, so every later press is ignored.
    if (m_isFinishing || !isShown())
        return;
    setFinishing(true);
    try {
        PreferenceStore &store = PreferenceStore::instance();
        store.setBool(PreferenceKeys::installed, true);
        store.setString(PreferenceKeys::domain, m_domain);
    } catch (const KestrovaError &error) {
        qCWarning(lcApp).noquote() << "Unable to complete the installation:" << error.message();
        setFinishing(false);
        return;
    }
    TimeSource::instance().delay(launchDelayMilliseconds, this, [this] {
        if (isShown())
            m_onFinished();
    });
}
