#pragma once
// Native alerts: a title, a message and up to three buttons. One is shown at a time; later ones
// wait in order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using AlertId = std::uint64_t;

inline constexpr std::size_t maxAlertButtons = 3;

struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // at most three; none gives the one button "OK"
};

// Called once, with the pressed button's number counted from 1 in the order of `buttons`, or 0
// when the alert was closed without a button (cancelled, or the back key).
using AlertAnswer = std::function<void(int button)>;

class Alerts {
public:
    virtual ~Alerts() = default;
    virtual AlertId show(AlertRequest request, AlertAnswer onAnswer) = 0;
    // Closes the alert, or takes it out of the queue, answering 0. False when it is gone already.
    virtual bool cancel(AlertId id) = 0;
};

}  // namespace platform
