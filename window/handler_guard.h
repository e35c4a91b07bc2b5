#pragma once
// Our edge of Qt's event code. Every handler of ours runs through RunHandler: an Error,
// or memory that runs out, ends the handler here and goes to the application object's
// report. No exception crosses a Qt frame, whose event code is not exception-safe and
// leaks what it owns (the event being delivered, for one) when one passes through.

#include <functional>

// Runs the handler; true when it ran to its end, false when it failed and was reported.
bool RunHandler(const std::function<void()>& handler) noexcept;
