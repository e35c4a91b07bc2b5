#pragma once
// The control strip over the grid: the buttons, fields, check boxes, spin buttons and
// labels of the control table, laid out at 96 pixels per inch in the table's tab order,
// with the grid filling the rest. Its fields and boxes show the document's and hand what
// the user types or ticks back to it; its buttons are the window's to connect.

#include <QWidget>
#include <array>

#include "strip/control_table.h"
#include "engine/form_actions.h"

class QLineEdit;
class SquareDocument;
class StringGrid;

class ControlStrip : public QWidget {
  Q_OBJECT

 public:
  ControlStrip(SquareDocument& document, QWidget* parent = nullptr);

  // A control by its role, as the kind the table gives it.
  template <typename T>
  T* ControlAs(Control role) const {
    return static_cast<T*>(controls_[static_cast<std::size_t>(role)]);
  }
  QLineEdit* FieldEdit(velmora::Field field) const { return fieldEdits_[static_cast<std::size_t>(field)]; }
  StringGrid* Grid() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Build();
  void BindToDocument();
  // The document's fields, boxes and day count, written where they differ from what the
  // controls show (a field being typed into keeps its cursor).
  void ShowFields();
  // The day count's tool tip: the calendar days it counts and the trading days between the
  // same two dates, in the trading calendar Dates uses (weekdays when it uses none).
  void ShowDayCountTip();

  SquareDocument& document_;
  std::array<QWidget*, kControlCount> controls_{};
  std::array<QLineEdit*, velmora::kFieldCount> fieldEdits_{};
};
