/*
 * Provides the clock and timers through a replaceable singleton: instance() returns the installed
 * source or a built-in SystemTimeSource. The system source schedules with QTimer and tracks
 * repeating timers by integer id so they can be cancelled. The manual source stores every delay
 * and tick in a map keyed by id. It runs them only from advance(), in due order.
 */
#include "TimeSource.h"

#include <QTimer>
#include <chrono>

namespace {
TimeSource *s_instance = nullptr;
}

TimeSource &TimeSource::instance()
{
    static SystemTimeSource system;
    // setInstance does not take ownership. The installed source must stay alive until nullptr is
    // installed again.
    return s_instance ? *s_instance : system;
}

void TimeSource::setInstance(TimeSource *source)
{
    s_instance = source;
}

qint64 SystemTimeSource::nowMicroseconds() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemTimeSource::delay(int milliseconds, QObject *context, std::function<void()> action)
{
    // A context-bound singleShot is dropped if the context is destroyed first. No id is returned,
    // so a delay cannot be cancelled.
    QTimer::singleShot(milliseconds, context, std::move(action));
}

int SystemTimeSource::repeat(int milliseconds, QObject *context, std::function<void()> action)
{
    // The timer is parented to context, so destroying context deletes it. The stored QPointer then
    // becomes null, which cancel checks before calling deleteLater.
    auto *timer = new QTimer(context);
    timer->setInterval(milliseconds);
    QObject::connect(timer, &QTimer::timeout, context, std::move(action));
    timer->start();
    const int id = m_nextId++;
    m_timers[id] = timer;
    return id;
}

void SystemTimeSource::cancel(int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    if (it->second)
        it->second->deleteLater();
    m_timers.erase(it);
}

ManualTimeSource::ManualTimeSource(qint64 startMicroseconds)
    : m_now(startMicroseconds)
{
}

void ManualTimeSource::delay(int milliseconds, QObject *context, std::function<void()> action)
{
    // A one-shot entry also takes an id, but the id is not returned. hadContext separates a null
    // context, which never expires, from a context that has since been destroyed.
    m_pending[m_nextId++] = {m_now + qint64(milliseconds) * 1000, 0, context, context != nullptr,
                             std::move(action)};
}

int ManualTimeSource::repeat(int milliseconds, QObject *context, std::function<void()> action)
{
    const int id = m_nextId++;
    m_pending[id] = {m_now + qint64(milliseconds) * 1000, milliseconds, context, context != nullptr,
                     std::move(action)};
    return id;
}

void ManualTimeSource::cancel(int id)
{
    m_pending.erase(id);
}

void ManualTimeSource::advance(qint64 milliseconds)
{
    // Each pass picks the earliest entry due by target, and a tie keeps the lower id. Example:
    // starting at 0, a 100 ms repeat and advance(250) fire at 100 and 200, leaving the repeat due
    // at 300.
    const qint64 target = m_now + milliseconds * 1000;
    for (;;) {
        auto next = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->second.dueMicroseconds <= target
                && (next == m_pending.end() || it->second.dueMicroseconds < next->second.dueMicroseconds))
                next = it;
        }
        if (next == m_pending.end())
            break;
        // Time moves to the entry's due moment first, so nowMicroseconds reads that moment inside
        // the callback.
        m_now = next->second.dueMicroseconds;
        Pending &entry = next->second;
        if (entry.hadContext && !entry.context) {
            m_pending.erase(next);
            continue;
        }
        // The action is copied because the erase below destroys the entry. The callback may also
        // cancel or add entries.
        std::function<void()> action = entry.action;
        if (entry.intervalMilliseconds > 0)
            entry.dueMicroseconds += qint64(entry.intervalMilliseconds) * 1000;
        else
            m_pending.erase(next);
        action();
    }
    m_now = target;
}
