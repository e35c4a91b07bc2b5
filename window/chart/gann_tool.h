#pragma once
// A tool of Gann's on the chart: drawn, and hit by a click, only on the bars of the period
// it was placed on (a fan from a weekly low means nothing on minutes), and kept in the
// workspace as its kind, its text ("fan:2024.1118,low"), which its kind reads back, and that
// period ("week"; none for the file's own bars). An alert on a tool of lines watches its
// price lines (reached by a bar) and its time lines (passed by the clock) on that period.

#include <QJsonObject>
#include <memory>
#include <string>

#include "chart/chart_drawing.h"
#include "document/workspace.h"
#include "engine/error.h"
#include "engine/tool_lines.h"

class GannTool : public ChartDrawing {
 public:
  explicit GannTool(QString period) : period_(std::move(period)) {}
  const QString& Period() const { return period_; }

  void Draw(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const final;
  bool Hits(QPointF point, const ChartLayout& layout) const final;
  QJsonObject Save() const final;
  bool Watches() const override { return WatchedTool().has_value(); }
  QString LinesReachedBy(const AlertGround& ground, std::size_t bar) const override;
  QStringList MomentsPassed(const AlertGround& ground, const ClockSpan& span) const override;

 protected:
  // The tool whose price and time lines an alert on it watches, as the engine reads it from
  // the tool's text (none for a tool without such lines).
  virtual std::optional<velmora::ToolSpec> WatchedTool() const { return std::nullopt; }
  virtual void DrawTool(QPainter& painter, const ChartLayout& layout, const QColor& colour, qreal width) const = 0;
  virtual bool HitsTool(QPointF point, const ChartLayout& layout) const = 0;

 private:
  bool ShownOn(const ChartLayout& layout) const;
  // The watched tool where it stands on the ground's bars: of its period, with its day.
  std::optional<velmora::ToolSpec> WatchedToolOn(const AlertGround& ground) const;
  QString period_;
};

// The tool a saved text makes: read by `read` (the engine's reader of that kind), the tool
// made of what it read and its period; a text that does not read raises an Error naming
// `what`.
template <typename Tool, typename Read>
std::shared_ptr<const ChartDrawing> ToolOfSavedText(const QJsonObject& saved, const char* what, Read read) {
  const QString text = WorkspaceEntry(saved, "text", QJsonValue::String, what).toString();
  const QString period = saved.contains("period") ? WorkspaceEntry(saved, "period", QJsonValue::String, what).toString() : QString();
  try {
    return std::make_shared<Tool>(read(text.toStdString()), period);
  } catch (const velmora::Error& error) {
    throw velmora::Error(std::string(what) + " does not read: " + error.what());
  }
}
