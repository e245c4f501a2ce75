// The one source of time for the application: the current moment, one-shot delays and
// repeating ticks. Screens and services take it from TimeSource::instance(); tests
// install a ManualTimeSource and move time forward without sleeping.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class TimeSource
{
public:
    virtual ~TimeSource() = default;

    // Microseconds since the Unix epoch.
    virtual qint64 nowMicroseconds() const = 0;
    qint64 nowMilliseconds() const { return nowMicroseconds() / 1000; }

    // Calls `action` once after `milliseconds`, unless `context` is destroyed first.
    virtual void delay(int milliseconds, QObject *context, std::function<void()> action) = 0;

    // Calls `action` every `milliseconds` until `context` is destroyed or the returned
    // id is passed to cancel().
    virtual int repeat(int milliseconds, QObject *context, std::function<void()> action) = 0;
    virtual void cancel(int id) = 0;

    static TimeSource &instance();
    // Installs another source (tests); nullptr restores the system clock.
    static void setInstance(TimeSource *source);
};

class SystemTimeSource : public TimeSource
{
public:
    qint64 nowMicroseconds() const override;
    void delay(int milliseconds, QObject *context, std::function<void()> action) override;
    int repeat(int milliseconds, QObject *context, std::function<void()> action) override;
    void cancel(int id) override;

private:
    std::map<int, QPointer<QObject>> m_timers;
    int m_nextId = 1;
};

// Time that moves only when advance() is called.
class ManualTimeSource : public TimeSource
{
public:
    explicit ManualTimeSource(qint64 startMicroseconds = 1'700'000'000'000'000);

    qint64 nowMicroseconds() const override { return m_now; }
    void delay(int milliseconds, QObject *context, std::function<void()> action) override;
    int repeat(int milliseconds, QObject *context, std::function<void()> action) override;
    void cancel(int id) override;

    // Moves time forward, running every delay and tick that falls due, in time order.
    void advance(qint64 milliseconds);
    int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending {
        qint64 dueMicroseconds;
        int intervalMilliseconds; // 0 for a one-shot delay
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> action;
    };
    qint64 m_now;
    int m_nextId = 1;
    std::map<int, Pending> m_pending;
};
