#pragma once
// The wheel view: the square's cells drawn as a wheel (see wheel_painter.h), asking its
// client how each cell looks, so that the wheel and the grid are two views of the same
// cells. A click chooses a cell as a click in the grid does; a resting pointer shows the
// cell's tool tip. The mouse wheel and Ctrl++ / Ctrl+- zoom, Ctrl+0 fits the wheel to the
// view again, and dragging with the middle button pans.

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ephemeris.h"
#include "engine/wheel_arms.h"
#include "wheel/wheel_choices.h"
#include "wheel/wheel_painter.h"

class WheelClient {
 public:
  virtual ~WheelClient() = default;
  // The choices the wheel is drawn with.
  virtual const WheelChoices& WheelChoicesNow() const = 0;
  // The looks of the cells as they are now, for one paint.
  virtual WheelLooks WheelCellLooks() const = 0;
  // A drag of an arm turned its figure.
  virtual void WheelFigureTurned(velmora::ArmFigure figure, double turn) = 0;
  virtual void WheelCellClicked(std::uint64_t number) = 0;
  virtual QString WheelToolTipOf(std::uint64_t number) const = 0;
  // The rings the square has: half its side, rounded down.
  virtual std::int64_t SquareRings() const = 0;
  // The day of the chart's chosen pivot, none without one.
  virtual std::optional<std::chrono::sys_days> ChosenPivotDay() const = 0;
  // The decimal separator the window's date texts are written with ("2024.0117").
  virtual char DateSeparator() const = 0;
};

class WheelView : public QWidget {
  Q_OBJECT

 public:
  WheelView(WheelClient& client, QWidget* parent = nullptr);

  // The client's choices. Dragging an arm turns its figure, snapping to the nearest cell
  // of the outermost ring drawn (Shift turns it freely).
  // The rings drawn: those chosen, no more than the square has (at least one).
  std::int64_t Rings() const { return std::clamp<std::int64_t>(Choices().rings, 1, std::max<std::int64_t>(1, client_.SquareRings())); }
  velmora::WheelOrientation Orientation() const { return Choices().orientation; }
  std::optional<double> TurnOf(velmora::ArmFigure figure) const { return Choices().turns[static_cast<std::size_t>(figure)]; }
  // After the client's choices or its chosen pivot changed: the date ring of a new year
  // and the planets of a new day are worked out (a year outside the Sun's raises its
  // Error), and the wheel repaints.
  void FollowChoices();
  // The day the planet ring shows (none without one) and from which side, the bodies'
  // places at its 0h UT, and the bodies as drawn, at the square angles of their longitudes.
  std::optional<std::chrono::sys_days> PlanetDay() const { return planetsFor_ ? std::optional(planetsFor_->day) : std::nullopt; }
  bool PlanetsHeliocentric() const { return planetsFor_ && planetsFor_->heliocentric; }
  const std::vector<velmora::PlacedBody>& Planets() const { return planets_; }
  const std::vector<WheelBody>& Bodies() const { return bodies_; }
  std::vector<velmora::TurnedFigure> TurnedFigures() const;
  // The picture as this view paints it, for the view and for pictures of it.
  WheelPicture Picture() const;
  // Where the wheel lies in the view: fitted to it at zoom 1, never with rings thinner
  // than kThinnestRing (the outer rings then run past the view's edges, to pan to).
  QRectF WheelArea() const;
  WheelLayout Layout() const { return WheelLayout::In(WheelArea(), Picture()); }
  // Zoom 1 fits the wheel to the view; zooming keeps the point `at` where it is.
  double Zoom() const { return zoom_; }
  void ZoomAt(double zoom, QPointF at);
  // Back to the whole wheel fitted to the view.
  void FitToView();
  // The spiral number under a point of the view, none off the rings.
  std::optional<std::uint64_t> NumberAt(QPointF point) const;

  // The thinnest ring drawn, in pixels: thinner, a wheel of hundreds of rings would cost
  // a paint per cell for cells too small to see.
  static constexpr double kThinnestRing = 5;
  static constexpr double kMostZoom = kMostWheelZoom;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The square angle of a point, seen from the centre.
  double SquareAngleOf(QPointF point) const;
  // Moves the wheel back into sight after a pan or a zoom, and repaints.
  void KeepInSight();
  enum class ZoomKey { None, In, Out, Fit };
  static ZoomKey ZoomKeyOf(const QKeyEvent& key);

  const WheelChoices& Choices() const { return client_.WheelChoicesNow(); }

  WheelClient& client_;
  // The days of the date ring's year, worked out once for it.
  std::optional<int> dateRingYear_;
  std::optional<std::array<std::chrono::sys_days, 360>> dateRing_;
  // The day and the side the planets were worked out for, and their places.
  struct PlanetsFor {
    std::chrono::sys_days day;
    bool heliocentric;
    friend bool operator==(const PlanetsFor&, const PlanetsFor&) = default;
  };
  std::optional<PlanetsFor> planetsFor_;
  std::vector<velmora::PlacedBody> planets_;
  std::vector<WheelBody> bodies_;
  // While an arm is dragged: its figure, and the turn less the pointer's angle.
  std::optional<velmora::ArmFigure> dragged_;
  double grabOffset_ = 0;
  double zoom_ = 1;
  // The wheel's centre from the view's, in pixels.
  QPointF pan_;
  // While the middle button pans: where the pointer was.
  std::optional<QPointF> panFrom_;
};
