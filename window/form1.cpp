/*
 * Builds the main window and connects its controls to handlers, most of which pass the form itself
 * to an engine function that reads and writes the controls through the FormControls overrides.
 * Actions of the user go through RunAction, which adds a wait cursor and leaves the reporting of
 * errors to RunHandler. Painting runs the other way: the grid calls back for a snapshot of the
 * fields, then for each cell's style, and paint errors return through a path of their own. Start
 * is special, as both the user and other actions run it; performingStart_ tells the two apart and
 * startFailure_ carries an error from the inner run to its caller.
 */
#include "form1.h"

#include <QFontDatabase>
#include <QLocale>
#include <QResizeEvent>
#include <algorithm>
#include <exception>
#include <utility>

#include "application.h"
#include "busy_cursor.h"
#include "calendar.h"
#include "cell_style.h"
#include "colours.h"
#include "error.h"
#include "handler_guard.h"
#include "numeric_text.h"

namespace {

using velmora::Box;
using velmora::Field;

QString FromText(std::string_view text) {
  // A string_view need not end in a null character, so its length is passed along.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's font: MS Sans Serif at 11 pixels where it is installed, else Liberation
// Sans Narrow, whose width keeps every default text inside its field.
QFont WindowFont() {
  const QStringList families = QFontDatabase::families();
  QFont font(families.contains("MS Sans Serif") ? "MS Sans Serif" : "Liberation Sans Narrow");
  // Set in pixels rather than points because the controls below have fixed pixel sizes, which the
  // text must not outgrow on a screen of higher resolution.
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The colour of a control's background; a check box's indicator keeps the base colour.
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  // Starts from the widget's present palette, so the other roles keep their colours.
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  // A plain label does not fill its own background, so without this its Window colour would not
  // show.
  widget->setAutoFillBackground(true);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  // Must come first: the control pointers have no value until the layout is built, and the two
  // steps after it connect to those controls.
  BuildLayout();
  ConnectHandlers();
  ConnectShortcuts();
}

void TForm1::BuildLayout() {
  setWindowTitle("Velmora - Square of Nine");
  setFont(WindowFont());
  // The bounds when not maximised: the frame at (203, 110), the client area as laid out.
  move(203, 110);
  // The window is still hidden, so Qt holds back the resize event until it is shown. That matters
  // because resizeEvent moves the panel and the grid, which do not exist yet.
  resize(1016, 660);

  const auto place = [](QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
  };
  const auto button = [&](QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
  };
  const auto edit = [&](QWidget* parent, const QString& text, int left, int top, int width) {
    auto* e = new QLineEdit(text, parent);
    place(e, left, top, width, 21);
    return e;
  };
  const auto field = [](Field f) { return FromText(velmora::DefaultText(f)); };
  // Labels take their width from their caption; the table gives the place and height.
  const auto label = [&](const char* caption, int left, int top) {
    auto* l = new AutoSizeLabel(caption, GroupBox1);
    l->move(left, top);
    l->resize(l->width(), 13);
    return l;
  };
  const auto checkBox = [&](const char* caption, int left, int top, int width) {
    auto* c = new QCheckBox(caption, GroupBox1);
    place(c, left, top, width, 17);
    return c;
  };

  StringGrid1 = new StringGrid(this);
  // The panel's 65 pixels and these 595 add up to the window's height of 660; resizeEvent keeps
  // the same split later.
  place(StringGrid1, 0, 65, 1016, 595);
  GroupBox1 = new QGroupBox(this);
  place(GroupBox1, 0, 0, 1016, 65);
  Button1 = button(this, "Start", 0, 8, 75, 25);
  Button2 = button(this, "End", 0, 40, 73, 25);
  Edit1 = edit(this, field(Field::Edit1), 80, 32, 65);

  Label1 = label("1st Price & Date:", 216, 8);
  Label2 = label("2nd Price & Date:", 352, 8);
  Label3 = label("Odd # Col,Rows", 512, 8);
  Label4 = label("Center #", 600, 8);
  Label5 = label("", 728, 48);
  Label7 = label("Cum Days", 360, 24);
  SetBackground(Label7, QPalette::Window, ToQColor(velmora::Colour::clRed, palette()));
  Label8 = label("Find A Number:", 80, 8);
  Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  SetBackground(Label8, QPalette::Window, ToQColor(velmora::Colour::clLime, palette()));
  Label9 = label("Grid Size", 864, 16);
  Label10 = label("Degs", 368, 40);

  // Edit2 and Edit4 take their texts from here and not from the engine's defaults: EditOf has no
  // case for either, so the engine cannot reach them through a Field.
  Edit2 = edit(GroupBox1, "1553", 296, 8, 57);
  Edit3 = edit(GroupBox1, field(Field::Edit3), 296, 32, 57);
  SetBackground(Edit3, QPalette::Base, ToQColor(velmora::Colour::clYellow, palette()));
  Edit4 = edit(GroupBox1, "769", 432, 8, 57);
  Edit5 = edit(GroupBox1, field(Field::Edit5), 432, 32, 57);
  SetBackground(Edit5, QPalette::Base, ToQColor(velmora::Colour::clAqua, palette()));
  Edit6 = edit(GroupBox1, field(Field::Edit6), 520, 24, 41);
  Edit7 = edit(GroupBox1, field(Field::Edit7), 600, 24, 49);
  Button3 = button(GroupBox1, "Center", 656, 8, 49, 25);
  SpinButton1 = new SpinButton(GroupBox1);
  place(SpinButton1, 568, 24, 20, 33);
  SpinButton2 = new SpinButton(GroupBox1);
  place(SpinButton2, 488, 8, 20, 49);
  Edit9 = edit(GroupBox1, field(Field::Edit9), 728, 8, 49);
  Button4 = button(GroupBox1, "Bonds", 784, 8, 41, 25);
  CheckBox1 = checkBox("Down", 728, 32, 57);
  Button5 = button(GroupBox1, "Dates", 160, 24, 75, 17);
  SpinButton3 = new SpinButton(GroupBox1);
  place(SpinButton3, 832, 16, 28, 41);
  Edit10 = edit(GroupBox1, field(Field::Edit10), 864, 32, 41);
  CheckBox2 = checkBox("UP", 656, 32, 49);
  SetBackground(CheckBox2, CheckBox2->backgroundRole(), ToQColor(velmora::Colour::clLime, palette()));
  CheckBox3 = checkBox("Down", 656, 48, 49);
  SetBackground(CheckBox3, CheckBox3->backgroundRole(), ToQColor(velmora::Colour::clRed, palette()));
  CheckBox4 = checkBox("Days", 152, 40, 49);
  CheckBox5 = checkBox("Weeks", 200, 40, 57);
  Button6 = button(GroupBox1, "Clear", 784, 40, 41, 17);
  Button7 = button(GroupBox1, "Clear", 928, 24, 75, 25);

  const std::pair<QWidget*, const char*> names[] = {
      {Button1, "Button1"},     {Button2, "Button2"},         {Edit1, "Edit1"},         {StringGrid1, "StringGrid1"},
      {GroupBox1, "GroupBox1"}, {Label1, "Label1"},           {Label2, "Label2"},       {Label3, "Label3"},
      {Label4, "Label4"},       {Label5, "Label5"},           {Label7, "Label7"},       {Label8, "Label8"},
      {Label9, "Label9"},       {Label10, "Label10"},         {Edit2, "Edit2"},         {Edit3, "Edit3"},
      {Edit4, "Edit4"},         {Edit5, "Edit5"},             {Edit6, "Edit6"},         {Edit7, "Edit7"},
      {Button3, "Button3"},     {SpinButton1, "SpinButton1"}, {SpinButton2, "SpinButton2"}, {Edit9, "Edit9"},
      {Button4, "Button4"},     {CheckBox1, "CheckBox1"},     {Button5, "Button5"},     {SpinButton3, "SpinButton3"},
      {Edit10, "Edit10"},       {CheckBox2, "CheckBox2"},     {CheckBox3, "CheckBox3"}, {CheckBox4, "CheckBox4"},
      {CheckBox5, "CheckBox5"}, {Button6, "Button6"},         {Button7, "Button7"}};
  for (const auto& [widget, objectName] : names) widget->setObjectName(objectName);

  // Start, End and the find field lie in front of the left end of the panel.
  for (QWidget* front : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                         static_cast<QWidget*>(Edit1)}) {
    // These three are children of the window, not of the panel, and overlap its area; the stacking
    // order decides which of them is seen and gets the clicks.
    front->raise();
  }
  const QWidget* const tabOrder[] = {
      Button1,  Button2, Edit1,       StringGrid1, Edit2,     Edit3,       Edit4,
      Edit5,    Edit6,   Edit7,       Button3,     SpinButton1, SpinButton2, Edit9,
      Button4,  CheckBox1, Button5,   SpinButton3, Edit10,    CheckBox2,   CheckBox3,
      CheckBox4, CheckBox5, Button6,  Button7};
  // Each call puts the second widget right behind the first, so the pairs have to be linked from
  // front to back. The 25 controls need 24 calls, and the condition on i + 1 stops before a pair
  // would run past the end.
  for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i) {
    setTabOrder(const_cast<QWidget*>(tabOrder[i]), const_cast<QWidget*>(tabOrder[i + 1]));
  }
}

bool TForm1::RunAction(void (TForm1::*handler)()) {
  // The square as it is or as the size field asks for it, whichever is larger, bounds
  // the cells that an action can touch.
  const std::int64_t size = std::max<std::int64_t>(velmora::ParseInteger(Edit6->text().toStdString()).value_or(0),
                                                   StringGrid1->ColCount());
  // Needs a name: it has to live until the handler returns, and an unnamed temporary would be gone
  // before the handler starts.
  const BusyCursor busy(size * size);
  return RunHandler([this, handler] { (this->*handler)(); });
}

std::function<void()> TForm1::SpinStep(SpinButton* spin, void (TForm1::*step)()) {
  // The button is captured along with the step so that a failure can end its repeat; otherwise a
  // button held down would bring up the same report again and again.
  return [this, spin, step] {
    if (!RunAction(step)) spin->StopRepeating();
  };
}

void TForm1::ConnectHandlers() {
  // Every handler runs through RunHandler, which reports what fails.
  const auto guarded = [this](void (TForm1::*handler)()) { return [this, handler] { RunAction(handler); }; };
  // Not guarded like the others, because Button1Clicked must first find out whether the user or
  // PerformStart pressed the button.
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Clicked);
  connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
  connect(Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
  connect(Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
  connect(Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
  connect(Button6, &QPushButton::clicked, this, guarded(&TForm1::Button6Click));
  connect(Button7, &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
  // textEdited: changes by the user only, not the defaults nor the program's own writes.
  connect(Edit1, &QLineEdit::textEdited, this, guarded(&TForm1::Edit1Change));
  connect(SpinButton1, &SpinButton::UpClick, this, SpinStep(SpinButton1, &TForm1::SpinButton1UpClick));
  connect(SpinButton1, &SpinButton::DownClick, this, SpinStep(SpinButton1, &TForm1::SpinButton1DownClick));
  connect(SpinButton2, &SpinButton::UpClick, this, SpinStep(SpinButton2, &TForm1::SpinButton2UpClick));
  connect(SpinButton2, &SpinButton::DownClick, this, SpinStep(SpinButton2, &TForm1::SpinButton2DownClick));
  connect(SpinButton3, &SpinButton::UpClick, this, SpinStep(SpinButton3, &TForm1::SpinButton3UpClick));
  connect(SpinButton3, &SpinButton::DownClick, this, SpinStep(SpinButton3, &TForm1::SpinButton3DownClick));
  // Not wrapped in RunHandler although drawing a cell can throw: paint errors are reported through
  // OnPaintError below, which keeps one fault from being reported at every repaint.
  StringGrid1->OnDrawCell = [this](GridCanvas& canvas, std::int32_t col, std::int32_t row, const QRect& rect) {
    StringGrid1DrawCell(canvas, col, row, rect);
  };
  StringGrid1->OnSelectCell = [this](std::int32_t col, std::int32_t row) { StringGrid1SelectCell(col, row); };
  StringGrid1->OnPaintPass = [this] { TakePaintSnapshot(); };
  StringGrid1->ToolTipOf = [this](GridCell cell) {
    QString tip;
    // If building the text fails, the error is reported and the tip stays empty.
    RunHandler([&] { tip = CellToolTip(cell); });
    return tip;
  };
  // Painted for every visible cell: without an overlay, no spiral number is worked out.
  StringGrid1->IsFramed = [this](GridCell cell) {
    return !overlay_.IsEmpty() && overlay_.Frames(SpiralNumberAt(cell));
  };
  StringGrid1->OnContextMenu = [this](GridCell cell, QPoint globalPos) {
    RunHandler([&] { ShowCellMenu(cell, globalPos); });
  };
  StringGrid1->OnPaintError = [this](const std::string& message) { ReportPaintError(message); };
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window's activation: once per run, before the grid is first painted.
  if (!activated_) {
    // Set before the activation runs, so that a further show event, even one arriving during it,
    // does not start it again. An activation that failed is not repeated either.
    activated_ = true;
    Button1->setFocus(Qt::ActiveWindowFocusReason);
    // FormActivate performs Start, which can throw, and an exception must not pass into Qt's event
    // code.
    RunHandler([this] { FormActivate(); });
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel spans the top of the window; the grid fills the rest.
  GroupBox1->setGeometry(0, 0, width(), 65);
  // A window lower than the panel would give a negative height: at 660 the grid gets 595, at 40 it
  // gets 0.
  StringGrid1->setGeometry(0, 65, width(), std::max(0, height() - 65));
}

// The handlers.

void TForm1::FormActivate() {
  // If Start fails, its error leaves the method here, and neither today's date nor the two ticks
  // are set.
  PerformStart();
  Edit5->setText(FromText(velmora::TodayDateText()));
  CheckBox2->setChecked(true);
  CheckBox4->setChecked(true);
  marks_.MarkCounter = 0;
}

void TForm1::Button1Click() { velmora::RunStart(*this); }

void TForm1::Button2Click() { close(); }

void TForm1::Button3Click() { velmora::RunCenter(*this); }

void TForm1::Button4Click() { velmora::RunBonds(*this); }

void TForm1::Button5Click() { velmora::RunDates(*this); }

// Going through PerformStart keeps the overlay, unlike a press of Start itself.
void TForm1::Button6Click() { PerformStart(); }

void TForm1::Button7Click() {
  // Done before Start, so the marks are gone even when Start then fails.
  marks_.ClearMarks();
  PerformStart();
}

// Each edit by the user reruns the whole of Start, not just a search; as with the Clear buttons,
// the overlay stays.
void TForm1::Edit1Change() { PerformStart(); }

void TForm1::SpinButton1UpClick() { velmora::StepSquareSize(*this, true); }

void TForm1::SpinButton1DownClick() { velmora::StepSquareSize(*this, false); }

void TForm1::SpinButton2UpClick() { velmora::StepSecondDate(*this, true); }

void TForm1::SpinButton2DownClick() { velmora::StepSecondDate(*this, false); }

void TForm1::SpinButton3UpClick() { velmora::StepCellSize(*this, true); }

void TForm1::SpinButton3DownClick() { velmora::StepCellSize(*this, false); }

void TForm1::StringGrid1SelectCell(std::int32_t col, std::int32_t row) { marks_.Record(col, row); }

void TForm1::TakePaintSnapshot() {
  // The values fill PaintSnapshot by position, so their order must match its fields. Taking them
  // once per pass spares a conversion of three texts for each cell and gives all cells of the pass
  // the same inputs.
  snapshot_ = {Edit6->text().toStdString(), Edit1->text().toStdString(), Label10->text().toStdString(),
               StringGrid1->ContentRevision()};
  // A change of input allows reporting again: after an error with "3x" in the size field, passes
  // that still see "3x" stay silent, and the first pass that sees "37" clears the record.
  if (reportedPaintError_ && *reportedPaintError_ != snapshot_) reportedPaintError_.reset();
}

void TForm1::StringGrid1DrawCell(GridCanvas& canvas, std::int32_t col, std::int32_t row, const QRect& rect) {
  const std::string_view text = StringGrid1->Cells().CellText(col, row);
  const velmora::CellStyleResult result = velmora::ComputeCellStyle(
      {col, row, text, StringGrid1->ColCount(), snapshot_.squareSizeText, snapshot_.findText, marks_.marks,
       snapshot_.dayCountText});
  const velmora::CellStyle& style = result.style;
  // Without DrawAnew nothing is drawn here, and a colour of None leaves the canvas with the one it
  // already has.
  if (style.DrawAnew) {
    const QPalette& colours = StringGrid1->palette();
    if (style.Background != velmora::Colour::None) canvas.SetBrushColor(ToQColor(style.Background, colours));
    if (style.TextColour != velmora::Colour::None) canvas.SetFontColor(ToQColor(style.TextColour, colours));
    canvas.TextInRect(rect, rect.left(), rect.top(), text);
  }
  // Thrown only after the drawing, so a cell with a bad number in its inputs still gets the style
  // worked out for it.
  if (result.invalidInteger) throw velmora::Error(velmora::InvalidIntegerMessage(*result.invalidInteger));
}

void TForm1::ReportPaintError(const std::string& message) {
  // Closing the report repaints the grid, which raises the same error again: one report
  // is enough until the fields, the day count or the cells change.
  if (reportedPaintError_) return;
  // Recorded before the report is shown, so that a repaint while it is still open already finds it
  // and returns above.
  reportedPaintError_ = snapshot_;
  Application::Instance()->ReportError(message);
}

// The controls as the engine's actions see them.

QLineEdit* TForm1::EditOf(Field field) const {
  // A new Field needs a case here: Text and SetText use the result without testing it for null.
  switch (field) {
    case Field::Edit1: return Edit1;
    case Field::Edit3: return Edit3;
    case Field::Edit5: return Edit5;
    case Field::Edit6: return Edit6;
    case Field::Edit7: return Edit7;
    case Field::Edit9: return Edit9;
    case Field::Edit10: return Edit10;
  }
  return nullptr;
}

QCheckBox* TForm1::CheckBoxOf(Box box) const {
  // CheckBox2 has no case, so the engine cannot ask for its state through Checked; the form ticks
  // it directly in FormActivate.
  switch (box) {
    case Box::CheckBox1: return CheckBox1;
    case Box::CheckBox3: return CheckBox3;
    case Box::CheckBox4: return CheckBox4;
    case Box::CheckBox5: return CheckBox5;
  }
  return nullptr;
}

// The text leaves as UTF-8, which is also what FromText expects, so a text read here and written
// back through SetText is unchanged.
std::string TForm1::Text(Field field) const { return EditOf(field)->text().toStdString(); }

void TForm1::SetText(Field field, std::string_view text) { EditOf(field)->setText(FromText(text)); }

bool TForm1::Checked(Box box) const { return CheckBoxOf(box)->isChecked(); }

void TForm1::SetDayCountCaption(std::string_view caption) { Label10->SetCaption(FromText(caption)); }

void TForm1::SetCellSize(std::int32_t pixels) {
  StringGrid1->SetDefaultRowHeight(pixels);
  StringGrid1->SetDefaultColWidth(pixels);
}

void TForm1::SetSquareSize(std::int32_t count) { StringGrid1->SetCounts(count, count); }

velmora::CellMatrix& TForm1::Cells() { return StringGrid1->EditCells(); }

void TForm1::Button1Clicked() {
  if (!performingStart_) {
    // A press of Start begins afresh: the overlay goes. (Center and Dates, which perform
    // Start, keep it: it follows the spiral numbers through their relabelling.)
    overlay_.Clear();
    // Asked for before Start runs, so the overlay's frames disappear even if Start fails.
    StringGrid1->viewport()->update();
    // RunAction reports a failure on this path. On the path below nothing is reported, because the
    // error goes back to the action that performed Start and is reported there, once.
    RunAction(&TForm1::Button1Click);
    return;
  }
  // No exception may pass through the click signal that led here, so it is stored for PerformStart
  // to raise.
  try {
    Button1Click();
  } catch (...) {
    startFailure_ = std::current_exception();
  }
}

// The click of Start, as the actions that perform Start invoke it. Its error is carried
// past Qt's signal code and raised again here, so that it ends the performing action too
// (Center and Dates then relabel nothing).
void TForm1::PerformStart() {
  // click() calls Button1Clicked before it returns, so the flag is set exactly while that call
  // runs. The slot catches whatever Start throws, which is why the reset two lines down is reached
  // after a failure too.
  performingStart_ = true;
  // Qt ignores click() on a disabled button, so Button1 has to stay enabled for the other actions
  // to run Start.
  Button1->click();
  performingStart_ = false;
  // The stored error is taken out before it is raised, or the next Start that succeeds would raise
  // it again. When Clear is pressed and Start fails, the error goes from Button1Click into
  // startFailure_, is raised here, leaves Button6Click and reaches the RunHandler call that
  // RunAction made for Clear.
  if (std::exception_ptr failure = std::exchange(startFailure_, nullptr)) std::rethrow_exception(failure);
}

char TForm1::DecimalSeparator() const {
  // Qt gives the decimal point as a string, while the engine takes a single char. A comma is
  // passed on as it is; a longer string or a character outside ASCII, such as the Arabic decimal
  // separator, becomes a full stop.
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}
