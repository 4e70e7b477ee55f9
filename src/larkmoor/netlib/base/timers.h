#pragma once

namespace vantorel::larkmoor::Tolva {

/// Fires once an interval, counted in the elapsed seconds that it is fed.
class Countdown {
public:
    explicit Countdown(double firstWait = 0) : m_left(firstWait) {}

    bool Fires(double elapsed, double interval) {
        m_left -= elapsed;
        if (m_left > 0)
            return false;
        m_left = interval;
        return true;
    }

    double Left() const { return m_left; }
    void Set(double left) { m_left = left; }

private:
    double m_left;
};

/// Fires when more than an interval has passed on the clock since it last did.
class Alarm {
public:
    explicit Alarm(double start = 0) : m_last(start) {}

    bool Fires(double now, double interval) {
        if (now - m_last <= interval)
            return false;
        m_last = now;
        return true;
    }

private:
    double m_last;
};

}  // namespace vantorel::larkmoor::Tolva
