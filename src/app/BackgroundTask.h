// Long work off the user-interface thread.
//
// runInBackground runs `work` on a worker thread. The work reports progress texts through
// the function it is given; each report and, at the end, the result are delivered on the
// thread of `receiver`, and are dropped once `receiver` has been destroyed.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <memory>

using ProgressReport = std::function<void(const QString &text)>;

template<typename Result>
void runInBackground(QObject *receiver, std::function<Result(const ProgressReport &report)> work,
                     std::function<void(const QString &text)> onProgress, std::function<void(const Result &)> onDone)
{
    // The relay lives on the receiver's thread and outlives every queued delivery: the last
    // reference, dropped by the worker, deletes it through its own event loop.
    std::shared_ptr<QObject> relay(new QObject, [](QObject *object) { object->deleteLater(); });
    relay->moveToThread(receiver->thread());
    QPointer<QObject> guard(receiver);

    (void)QtConcurrent::run([relay, guard, work = std::move(work), onProgress = std::move(onProgress),
                             onDone = std::move(onDone)]() {
        const ProgressReport report = [relay, guard, onProgress](const QString &text) {
            QMetaObject::invokeMethod(
                relay.get(),
                [guard, onProgress, text] {
                    if (guard)
                        onProgress(text);
                },
                Qt::QueuedConnection);
        };
        Result result = work(report);
        QMetaObject::invokeMethod(
            relay.get(),
            [guard, onDone, result = std::move(result)] {
                if (guard)
                    onDone(result);
            },
            Qt::QueuedConnection);
    });
}
