#pragma once

#include <memory>
#include <string>

namespace vantorel::os {

/// The system's web browser control, active in place in a rectangle of a window of the calling thread, which
/// serves its messages. A link followed in it opens in it.
class BrowserControl {
public:
    /// In a child window of its own with a thin border, at the place given in the parent's client pixels.
    /// `parent` is the system's handle of the window. None where the system has no such control, as on Linux.
    static std::unique_ptr<BrowserControl> create(void* parent, int left, int top, int width, int height);

    virtual ~BrowserControl() = default;

    /// Starts loading the page; false when the control refused the address.
    virtual bool navigate(const std::string& address) = 0;
    /// The address of what the control shows or is loading, as it tells it; empty before the first page.
    virtual std::string locationUrl() const = 0;
    virtual void show(bool shown) = 0;
};

}  // namespace vantorel::os
