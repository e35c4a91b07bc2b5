#pragma once
// The workspace form of a tool of Gann's on the chart: its kind and its text
// ("fan:2024.1118,low"), which its kind reads back.

#include <QJsonObject>
#include <memory>
#include <string>

#include "chart/chart_drawing.h"
#include "document/workspace.h"
#include "engine/error.h"

inline QJsonObject SavedToolText(const ChartDrawing& tool) { return {{"kind", tool.Kind()}, {"text", tool.Label()}}; }

// The tool a saved text makes: read by `read` (the engine's reader of that kind), the tool
// made of what it read; a text that does not read raises an Error naming `what`.
template <typename Tool, typename Read>
std::shared_ptr<const ChartDrawing> ToolOfSavedText(const QJsonObject& saved, const char* what, Read read) {
  const QString text = WorkspaceEntry(saved, "text", QJsonValue::String, what).toString();
  try {
    return std::make_shared<Tool>(read(text.toStdString()));
  } catch (const velmora::Error& error) {
    throw velmora::Error(std::string(what) + " does not read: " + error.what());
  }
}
