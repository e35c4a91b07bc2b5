#pragma once
// The main window's controls without a window: every field at its default, the check
// boxes clear, and a cell store of 19 x 19 empty cells as the grid is created. The
// command-line companion and the tests run the window's action sequences on it.

#include <array>
#include <string>

#include "engine/form_actions.h"

namespace velmora {

class HeadlessForm final : public FormControls {
 public:
  explicit HeadlessForm(char decimalSeparator = '.');

  std::string Text(Field field) const override;
  void SetText(Field field, std::string_view text) override;
  bool Checked(Box box) const override;
  void SetChecked(Box box, bool checked);
  void SetDayCountCaption(std::string_view caption) override { dayCountCaption_ = caption; }
  const std::string& DayCountCaption() const { return dayCountCaption_; }
  void SetCellSize(std::int32_t pixels) override { cellSize_ = pixels; }
  std::int32_t CellSize() const { return cellSize_; }
  void SetSquareSize(std::int32_t count) override;
  CellMatrix& Cells() override { return cells_; }
  const CellMatrix& Cells() const { return cells_; }
  void PerformStart() override { RunStart(*this); }
  char DecimalSeparator() const override { return decimalSeparator_; }

 private:
  char decimalSeparator_;
  std::array<std::string, kFieldCount> texts_;
  std::array<bool, kBoxCount> checked_{};
  std::string dayCountCaption_ = "Degs";
  std::int32_t cellSize_ = 30;
  CellMatrix cells_{19, 19};
};

}  // namespace velmora
