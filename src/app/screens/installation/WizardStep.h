// Base of the controllers of the installation wizard's step pages. A step lives from the
// moment the wizard moves to it until the wizard moves on or closes; a step that was left
// drops the results of its requests and waits, and its requests are aborted.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class WizardStep : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Steps are created by the installation wizard")
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit WizardStep(QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    // Called by the wizard when it moves away from this step or closes.
    void leave();

    // Called by the view once the step's item is gone: the controller goes with it.
    Q_INVOKABLE void release() { deleteLater(); }

signals:
    void shownChanged();

protected:
    // A fresh owner for one request; leaving the step destroys it, which aborts the request.
    QObject *newRequestContext();

private:
    bool m_shown = true;
    QPointer<QObject> m_request;
};
