/*
 * Turns a failed handler's exception into a queued report and a false result.
 */
#include "handler_guard.h"

#include <new>

#include "application.h"
#include "error.h"

// Any other exception type meets noexcept and terminates the program.
bool RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
    return true;
  } catch (const velmora::Error& error) {
    Application::Instance()->ReportError(error.what());
  } catch (const std::bad_alloc&) {
    Application::Instance()->ReportError("Out of memory");
  }
  return false;
}
