#include "DialogService.h"

DialogService::DialogService(QObject *parent)
    : QObject(parent)
{
}

void DialogService::ask(const QString &kind, const QVariantMap &data, QObject *context,
                        std::function<void(const QVariant &)> onAnswer)
{
    const int id = m_nextId++;
    m_pending.insert(id, {context, std::move(onAnswer)});
    emit dialogRequested(id, kind, data);
}

void DialogService::notify(const QString &text)
{
    emit notificationRequested(text);
}

void DialogService::answer(int id, const QVariant &value)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    const Pending pending = it.value();
    m_pending.erase(it);
    if (pending.context && pending.onAnswer)
        pending.onAnswer(value);
}
