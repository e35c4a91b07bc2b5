#pragma once
// The wheel's panel: the wheel view under its choices (rings, zero, direction, date ring,
// planet ring, the figures of arms and their turns), and the list of the cells under the arms with a
// button that copies it. The panel shows the choices it is given and says when the user
// changes one; it keeps none of its own beyond what its controls show.

#include <QWidget>
#include <array>
#include <chrono>

#include "wheel/wheel_choices.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class WheelClient;
class WheelView;

class WheelPanel : public QWidget {
  Q_OBJECT

 public:
  explicit WheelPanel(WheelClient& client, QWidget* parent = nullptr);

  WheelView* View() const { return view_; }
  // The choices as the controls show them.
  WheelChoices Choices() const;
  // Shows choices in the controls, without saying they changed; the view follows them.
  void SetChoices(const WheelChoices& choices);
  // The planet ring's day in its field: the chart's chosen pivot's while the ring follows
  // it (and the field cannot be typed into), else the day typed.
  void ShowPlanetDay();
  // The rings the square has: no more are offered, and the panel says so.
  void SetSquareRings(std::int64_t rings);
  // The cells under the arms, as tab-separated rows under a row of headings (empty for
  // none), shown as a table with columns as wide as their contents.
  void ShowArmCells(const QString& rows);
  QString ArmCells() const { return armRows_; }

 signals:
  // The user changed a control: the choices it now shows.
  void Changed(const WheelChoices& choices);

 private:
  void Build();
  void Announce() { emit Changed(Choices()); }
  // The planet ring's day as typed: read when it is whole, else reported and shown again
  // as it was.
  void ReadPlanetDay();

  WheelClient& client_;
  WheelView* view_;
  QSpinBox* rings_ = nullptr;
  QComboBox* zero_ = nullptr;
  QCheckBox* counterClockwise_ = nullptr;
  QCheckBox* dateRing_ = nullptr;
  QSpinBox* dateYear_ = nullptr;
  QSpinBox* sunZero_ = nullptr;
  QCheckBox* planets_ = nullptr;
  QLineEdit* planetDayEdit_ = nullptr;
  std::chrono::sys_days planetDay_;  // the day the edit last read
  QCheckBox* atChosenPivot_ = nullptr;
  QCheckBox* heliocentric_ = nullptr;
  std::array<QCheckBox*, velmora::kArmFigures.size()> shown_{};
  std::array<QDoubleSpinBox*, velmora::kArmFigures.size()> turns_{};
  QLabel* squareRings_ = nullptr;
  QTableWidget* armList_ = nullptr;
  QString armRows_;
};
