#pragma once
// The wheel as a module of the window: a dock beside the grid with the wheel panel, which
// draws the square's cells as a wheel in the colours the grid gives them, under the wheel
// part's choices, with the arms turned over it and the list of the cells under them, and
// the planet ring's bodies framing the cells at their longitudes (on the chart's chosen
// pivot's day where the ring follows it). Its commands: Save wheel, Print wheel and View >
// Wheel.

#include <QObject>
#include <chrono>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "module/module_context.h"
#include "module/window_module.h"
#include "wheel/wheel_panel.h"
#include "wheel/wheel_part.h"
#include "wheel/wheel_view.h"

class QDockWidget;

class WheelModule : public QObject, public WindowModule, public WheelClient {
  Q_OBJECT

 public:
  explicit WheelModule(ModuleContext& context);

  WheelPart& Part() { return part_; }
  WheelView* View() const { return panel_->View(); }
  WheelPanel* Panel() const { return panel_; }

  std::vector<CommandRow> Commands() override;
  // The arms and the bodies frame their cells while the wheel they are drawn on is shown.
  bool FramesCellsNow() const override;
  std::optional<RankedFrame> FrameOf(velmora::GridCell cell) const override;
  QString NoteOf(velmora::GridCell cell) const override;
  QDockWidget* Dock() const override { return dock_; }
  void SaveView(ViewsShown& views) const override;
  void ShowView(const ViewsShown& views) override;
  void BeginPaintPass() override;

  // The whole wheel, as the dock draws it at zoom 1: a PDF page when the name ends in
  // ".pdf", else a PNG picture of WheelPictureSide under its caption, replacing the file at
  // once or not at all.
  void SaveWheel(const QString& path) const;
  // What the pictures show: the square, the rings, and the planet ring's day and side.
  QString Title() const;

  // The wheel's client: the part's choices, each cell's look as the grid paints it, a
  // click, the tool tip, a drag of an arm.
  const WheelChoices& WheelChoicesNow() const override { return part_.Choices(); }
  WheelLooks WheelCellLooks() const override;
  void WheelCellClicked(std::uint64_t number) override;
  QString WheelToolTipOf(std::uint64_t number) const override;
  void WheelFigureTurned(velmora::ArmFigure figure, double turn) override;
  std::int64_t SquareRings() const override;
  std::optional<std::chrono::sys_days> ChosenPivotDay() const override { return pivotDay_; }
  char DateSeparator() const override;

 private:
  // The cells under the wheel's arms: listed in the panel and framed in both views, listed
  // again (with their texts) when the cells change.
  void ListArmCells();
  // The cells at the planet ring's bodies' longitudes, found again when the ring or the
  // rings drawn change.
  void FindBodyCells();
  // Where the choices or the chosen pivot changed: the wheel worked out again, its arms'
  // and bodies' cells found again.
  void FollowWheel();
  void SaveWheelAs();
  void PrintWheel();

  ModuleContext& context_;
  WheelPart part_;
  QDockWidget* dock_;
  WheelPanel* panel_;
  std::optional<std::chrono::sys_days> pivotDay_;  // the chart's chosen pivot's
  std::unordered_set<std::uint64_t> armCells_;
  std::uint64_t armsRevision_ = 0;  // the cells' revision the list was made from
  // The bodies at each cell's number, in the order of velmora::kBodies.
  std::unordered_map<std::uint64_t, std::vector<velmora::Body>> bodyCells_;
};
