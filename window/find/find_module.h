#pragma once
// Edit > Find as a module: going from cell to cell of those that show a text, without
// changing any cell, the current cell or the marks. The matches are framed; the status bar
// counts them. Its commands: Find, Find next and Find previous.

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "engine/cell_search.h"
#include "module/module_context.h"
#include "module/window_module.h"

class FindDialog;

class FindModule : public QObject, public WindowModule {
  Q_OBJECT

 public:
  explicit FindModule(ModuleContext& context) : context_(context) {}

  std::vector<CommandRow> Commands() override;
  bool FramesCellsNow() const override { return IsCurrent(); }
  std::optional<RankedFrame> FrameOf(velmora::GridCell cell) const override;

 private:
  // Opens the dialog; goes to the next or previous cell showing its text, searching anew
  // when the text or the cells have changed since the last search.
  void Open();
  void Step(bool forward);
  // Whether the last search's matches are those of the cells as they are.
  bool IsCurrent() const;

  ModuleContext& context_;
  FindDialog* dialog_ = nullptr;
  // The last search: its text, the cells' revision it searched, the cells that showed the
  // text in reading order, and the one Find went to last.
  std::string text_;
  std::uint64_t revision_ = 0;
  std::vector<velmora::CellPlace> matches_;
  std::optional<std::size_t> current_;
};
