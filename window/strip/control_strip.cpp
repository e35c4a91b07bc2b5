#include "strip/control_strip.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "strip/auto_size_label.h"
#include "paint/square_colours.h"
#include "support/theme.h"
#include "engine/error.h"
#include "strip/spin_button.h"
#include "document/square_document.h"
#include "grid/string_grid.h"
#include "engine/trading_calendar.h"

namespace {

// The strip's font: MS Sans Serif at 11 pixels where it is installed, else Liberation
// Sans Narrow, whose width keeps every default text inside its field.
QFont StripFont() {
  const QStringList families = QFontDatabase::families();
  QFont font(families.contains("MS Sans Serif") ? "MS Sans Serif" : "Liberation Sans Narrow");
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// A control's colour: the background of an edit field, check box or label. Its text is
// black, which every one of the fixed colours carries legibly in any theme; a check box's
// indicator keeps the theme's base colour.
void SetColour(QWidget* widget, ControlKind kind, velmora::Colour colour) {
  QPalette palette = widget->palette();
  const QColor background = ToQColor(colour, CellPalette());
  if (kind == ControlKind::Edit) {
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, Qt::black);
  } else {
    palette.setColor(widget->backgroundRole(), background);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

// The position of a control in the focus chain: the window's controls by their tab
// index, the panel's standing where the panel's index puts them.
int FocusPosition(const ControlRow& control) {
  constexpr int kPanelSpan = 100;
  const int panelIndex = RowOf(Control::Panel).tabIndex;
  return control.parent == ControlParent::OnPanel ? panelIndex * kPanelSpan + control.tabIndex : control.tabIndex * kPanelSpan;
}

}  // namespace

ControlStrip::ControlStrip(SquareDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
  setFont(StripFont());
  Build();
  BindToDocument();
}

StringGrid* ControlStrip::Grid() const { return ControlAs<StringGrid>(Control::Grid); }

void ControlStrip::Build() {
  for (const ControlRow& control : kControlTable) {
    QWidget* parent = control.parent == ControlParent::OnPanel ? controls_[static_cast<std::size_t>(Control::Panel)] : this;
    QWidget* widget = nullptr;
    switch (control.kind) {
      case ControlKind::Button: {
        auto* button = new QPushButton(control.caption, parent);
        button->setAutoDefault(false);
        widget = button;
        break;
      }
      case ControlKind::Edit: widget = new QLineEdit(parent); break;
      case ControlKind::CheckBox: widget = new QCheckBox(control.caption, parent); break;
      case ControlKind::Spin: widget = new SpinButton(parent); break;
      case ControlKind::GridView: widget = new StringGrid(parent); break;
      case ControlKind::GroupBox: widget = new QGroupBox(parent); break;
      case ControlKind::Label: widget = new AutoSizeLabel(control.caption, parent); break;
    }
    if (control.kind == ControlKind::Button || control.kind == ControlKind::CheckBox) widget->installEventFilter(this);
    if (control.kind == ControlKind::Label) {  // sized to its caption, from its place and height
      widget->move(control.geometry.topLeft());
      widget->resize(widget->width(), control.geometry.height());
    } else {
      widget->setGeometry(control.geometry);
    }
    widget->setObjectName(control.objectName);
    widget->setToolTip(control.tip);
    if (control.colour != velmora::Colour::None && control.kind != ControlKind::GridView) SetColour(widget, control.kind, control.colour);
    if (control.field) fieldEdits_[static_cast<std::size_t>(*control.field)] = static_cast<QLineEdit*>(widget);
    controls_[static_cast<std::size_t>(control.role)] = widget;
  }
  ControlAs<QLabel>(Control::FindNumberLabel)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Grid()->SetColours(SquareColours());

  // The controls that lie on the window itself sit in front of the panel's left end.
  for (const ControlRow& control : kControlTable) {
    if (control.parent == ControlParent::OnWindow && control.kind != ControlKind::GridView && control.kind != ControlKind::GroupBox) {
      controls_[static_cast<std::size_t>(control.role)]->raise();
    }
  }
  std::vector<const ControlRow*> focusOrder;
  for (const ControlRow& control : kControlTable) {
    if (control.tabIndex >= 0 && control.kind != ControlKind::GroupBox) focusOrder.push_back(&control);
  }
  std::ranges::sort(focusOrder, {}, [](const ControlRow* control) { return FocusPosition(*control); });
  for (std::size_t i = 0; i + 1 < focusOrder.size(); ++i) {
    setTabOrder(controls_[static_cast<std::size_t>(focusOrder[i]->role)],
                controls_[static_cast<std::size_t>(focusOrder[i + 1]->role)]);
  }
}

void ControlStrip::BindToDocument() {
  ShowFields();
  ShowDayCountTip();
  connect(&document_, &SquareDocument::FieldsChanged, this, &ControlStrip::ShowFields);
  connect(&document_, &SquareDocument::TradingDaysChanged, this, &ControlStrip::ShowDayCountTip);
  for (const ControlRow& control : kControlTable) {
    QWidget* widget = controls_[static_cast<std::size_t>(control.role)];
    const QString key = control.key;
    // "Find A Number:" performs Start as it is typed into: the window runs that.
    if (control.kind == ControlKind::Edit && control.role != Control::FindNumberEdit) {
      auto* edit = static_cast<QLineEdit*>(widget);
      connect(edit, &QLineEdit::textChanged, this, [this, key](const QString& text) {
        if (document_.Strip().texts.value(key) != text) document_.EditField(key, text);
      });
    }
    if (control.kind == ControlKind::CheckBox) {
      connect(static_cast<QCheckBox*>(widget), &QCheckBox::toggled, this, [this, key](bool checked) {
        if (document_.Strip().checked.value(key) != checked) document_.SetBox(key, checked);
      });
    }
  }
}

void ControlStrip::ShowFields() {
  const StripState& strip = document_.Strip();
  for (const ControlRow& control : kControlTable) {
    QWidget* widget = controls_[static_cast<std::size_t>(control.role)];
    if (control.kind == ControlKind::Edit) {
      auto* edit = static_cast<QLineEdit*>(widget);
      const QString text = strip.texts.value(control.key);
      if (edit->text() != text) edit->setText(text);
    }
    if (control.kind == ControlKind::CheckBox) static_cast<QCheckBox*>(widget)->setChecked(strip.checked.value(control.key));
  }
  auto* dayCount = ControlAs<AutoSizeLabel>(Control::DayCountLabel);
  if (dayCount->text() != document_.DayCount()) {
    dayCount->SetCaption(document_.DayCount());
    ShowDayCountTip();
  }
}

void ControlStrip::ShowDayCountTip() {
  const TradingDaysTexts days = document_.TradingDaysSet().value_or(TradingDaysTexts{});
  QString tip = QString("Calendar days from the 1st date to the 2nd: %1").arg(document_.DayCount());
  try {
    const velmora::TradingCalendar calendar = TradingCalendarOf(days);
    const char separator = document_.DecimalSeparator();
    const std::chrono::sys_days first = velmora::DayOfDateText(document_.Text(velmora::Field::FirstDate), separator);
    const std::chrono::sys_days second = velmora::DayOfDateText(document_.Text(velmora::Field::SecondDate), separator);
    tip += QString("\nTrading days (%1): %2").arg(days.calendar).arg(calendar.TradingDaysBetween(first, second));
  } catch (const velmora::Error& error) {
    tip += QString("\nTrading days (%1): %2").arg(days.calendar, error.what());
  }
  ControlAs<QLabel>(Control::DayCountLabel)->setToolTip(tip);
}

bool ControlStrip::eventFilter(QObject* watched, QEvent* event) {
  // A button or check box of the strip keeps the focus under the arrow keys (Qt would move
  // it to the neighbour in the focus chain); Tab moves it.
  if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractButton*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  }
  return QWidget::eventFilter(watched, event);
}

void ControlStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel spans the top of the window; the grid fills the rest.
  const int panelHeight = RowOf(Control::Panel).geometry.height();
  ControlAs<QWidget>(Control::Panel)->setGeometry(0, 0, width(), panelHeight);
  Grid()->setGeometry(0, panelHeight, width(), std::max(0, height() - panelHeight));
}
