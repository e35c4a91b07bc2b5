#pragma once
// A feature of the window (the chart, the wheel, find, the tool windows, the pictures and
// the printer) as a module: it attaches to the window's context, keeps its own state,
// views and docks, and gives the window its commands, its frames of a cell and its note
// for a cell's tool tip. The window asks every module in turn; nothing of a feature is
// written into the window.

#include <QString>
#include <optional>
#include <vector>

#include "document/workspace.h"
#include "engine/grid_cell.h"
#include "module/cell_frames.h"
#include "module/command_table.h"

class QDockWidget;

class WindowModule {
 public:
  virtual ~WindowModule() = default;

  // The module's rows of the command table.
  virtual std::vector<CommandRow> Commands() { return {}; }
  // Whether it frames any cell now, asked once a paint: only a module that does is asked
  // for the frame of every cell painted.
  virtual bool FramesCellsNow() const { return false; }
  // Its frame of a cell.
  virtual std::optional<RankedFrame> FrameOf(velmora::GridCell /*cell*/) const { return std::nullopt; }
  // A line of a cell's tool tip and of the inspector, empty for none.
  virtual QString NoteOf(velmora::GridCell /*cell*/) const { return {}; }
  // Its dock, kept by the workspace's layout of the views (none for a module without).
  virtual QDockWidget* Dock() const { return nullptr; }
  // The module's part of the views a workspace keeps (whether its dock is shown, its
  // zoom), and showing them again; a workspace from before the views were kept has no
  // layout.
  virtual void SaveView(ViewsShown& /*views*/) const {}
  virtual void ShowView(const ViewsShown& /*views*/) {}
  // A grid's paint begins: what the module frames is brought up to date once for it.
  virtual void BeginPaintPass() {}
};
