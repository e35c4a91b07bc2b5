#include "main/application.h"

#include <QMessageBox>
#include <algorithm>

#include "engine/error.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv), reporter_(ShowMessageBox) {
  SetErrorReporter([this](std::string_view message, const ErrorPlace& place) { ReportError(message, place); });
}

Application::~Application() { SetErrorReporter({}); }

namespace {

// The message with a zero-width space after every character of a run too long for one
// line, so that the box can break it anywhere; what the user reads is unchanged.
QString BreakableAnywhere(const QString& text) {
  constexpr qsizetype kLongestUnbrokenRun = 60;
  QString breakable;
  qsizetype run = 0;
  for (const QChar c : text) {
    breakable += c;
    run = c.isSpace() ? 0 : run + 1;
    if (run >= kLongestUnbrokenRun && !c.isHighSurrogate()) breakable += QChar(0x200B);
  }
  return breakable;
}

// The report as the box shows it: a report past kLongestShownReport characters (an
// echoed value of thousands) keeps its beginning and end around an ellipsis, so that the
// box and its button stay within the screen.
QString ShownReport(const QString& text) {
  constexpr qsizetype kLongestShownReport = 400;
  if (text.size() <= kLongestShownReport) return text;
  // Cut between characters, never inside a surrogate pair.
  qsizetype head = kLongestShownReport / 2;
  qsizetype tail = kLongestShownReport / 2;
  if (text[head - 1].isHighSurrogate()) --head;
  if (text[text.size() - tail].isLowSurrogate()) --tail;
  return text.first(head) + QString(" \u2026 ") + text.last(tail);
}

}  // namespace

void Application::ShowMessageBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, BreakableAnywhere(ShownReport(text)), QMessageBox::Ok);
  if (ShownReport(text) != text) box.setDetailedText(text);  // the whole report, under "Show Details..."
  box.exec();
}

void Application::ReportError(std::string_view message, const ErrorPlace& place) {
  const QString caption = place.fieldName.isEmpty() ? QString(kName) : QString(kName) + " - " + place.fieldName;
  const QString text = QString::fromStdString(velmora::ReportText(message));
  // The same message again is the same cause (a paint that meets the field's error that
  // Start reported): the report already made stands.
  if (std::ranges::any_of(waiting_, [&](const Report& report) { return report.text == text; })) return;
  waiting_.append({caption, text, place.edit});
  if (!showing_) QMetaObject::invokeMethod(this, &Application::ShowWaitingReports, Qt::QueuedConnection);
}

void Application::ShowWaitingReports() {
  // A call queued while a box is open runs inside that box's event loop: it leaves the
  // new report to the loop below, which shows it once the open box has closed.
  if (showing_) return;
  showing_ = true;
  while (!waiting_.isEmpty()) {
    const Report report = waiting_.front();  // a copy: the box's event loop may add reports
    reporter_(report.caption, report.text);
    if (report.edit) {
      report.edit->setFocus(Qt::OtherFocusReason);
      report.edit->selectAll();
    }
    waiting_.removeFirst();
  }
  showing_ = false;
}
