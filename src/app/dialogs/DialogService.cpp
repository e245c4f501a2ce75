/*
 * Matches each dialog request to its later answer. ask and chooseFile store a callback under a
 * fresh id and emit a signal carrying that id. answer looks the id up, removes it and runs the
 * callback if its context object still exists.
 */
#include "DialogService.h"

#include <QUrl>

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
    // The entry is copied and erased before the callback runs. A second answer for the same id is
    // then ignored, and a callback that opens another dialog cannot invalidate the iterator.
    const Pending pending = it.value();
    m_pending.erase(it);
    if (pending.context && pending.onAnswer)
        pending.onAnswer(value);
}

void DialogService::chooseFile(const QString &nameFilter, QObject *context,
                               std::function<void(const std::optional<QString> &)> onChosen)
{
    const int id = m_nextId++;
    m_pending.insert(id, {context, [onChosen = std::move(onChosen)](const QVariant &answer) {
                              const QUrl url = answer.toUrl();
                              if (!answer.isValid() || url.isEmpty())
                                  onChosen(std::nullopt);
                              else
                                  onChosen(url.isLocalFile() ? url.toLocalFile() : url.toString());
                          }});
    emit fileRequested(id, nameFilter);
}
