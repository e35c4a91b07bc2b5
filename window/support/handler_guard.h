#pragma once
// Our edge of Qt's event code. Every handler of ours runs through RunHandler: an Error,
// or memory that runs out, ends the handler here and goes to the reporter the program
// installed (the application object's message box). No exception crosses a Qt frame,
// whose event code is not exception-safe and leaks what it owns (the event being
// delivered, for one) when one passes through.

#include <QPointer>
#include <QString>
#include <functional>
#include <string_view>

#include "engine/form_actions.h"

class QLineEdit;

// Where an error lies: a field's name for the report's caption, and its edit, which gets
// the focus with its text selected once the report is closed.
struct ErrorPlace {
  QString fieldName;
  QPointer<QLineEdit> edit;
};

// Takes the report of an error message; the application object installs its own at
// start. Until one is installed, reports go to Qt's warning log.
using ErrorReporter = std::function<void(std::string_view message, const ErrorPlace& place)>;
void SetErrorReporter(ErrorReporter reporter);

// The edit field of a field, where the handler's window has one.
using FieldEditOf = std::function<QLineEdit*(velmora::Field)>;

// Runs the handler; true when it ran to its end, false when it failed and was reported.
// The report of an error in a field names the field, and the field's edit (from editOf)
// then gets the focus with its text selected, ready to be corrected.
bool RunHandler(const std::function<void()>& handler, const FieldEditOf& editOf = {}) noexcept;
