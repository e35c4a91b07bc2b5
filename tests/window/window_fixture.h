#pragma once
// What the main window's tests share: answers to modal windows, contrast measures, and a
// fixture that opens the main window and reaches its controls by their roles.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <memory>

#include "test_application.h"
#include "engine/cell_style.h"
#include "chart/chart_module.h"
#include "dialogs/levels_dialog.h"
#include "dialogs/sky_events_dialog.h"
#include "dialogs/squaring_dialog.h"
#include "export/square_export_module.h"
#include "main/main_window.h"
#include "tools/tools_module.h"
#include "wheel/wheel_module.h"
#include "support/settings.h"
#include "strip/spin_button.h"
#include "test_application.h"

// Answers the modal windows that open from now on, one step each in order: a step gets
// the window on top (a file dialog, a question) and closes it. Steps left over when the
// script object goes are not run.
class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget* modal)>;
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == last_ || !modal || next_ == steps_.size()) {
        last_ = modal;
        return;
      }
      last_ = modal;
      steps_[next_++](modal);
    });
    timer_.start();
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  // Guarded: a box made where the last one stood (on the stack of the same call) is new.
  QPointer<QWidget> last_;
  QTimer timer_;
};

// WCAG's relative luminance and contrast ratio.
inline double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in a rectangle of an image: its background is the colour
// of most of its pixels, its text the pixel that stands out most from it.
inline double TextContrast(const QImage& image, const QRect& rect) {
  QHash<QRgb, int> counts;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb background = 0;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it.value() > counts.value(background)) background = it.key();
  }
  double most = 1;
  for (auto it = counts.begin(); it != counts.end(); ++it) most = std::max(most, Contrast(it.key(), background));
  return most;
}

// A file of the test's own, in its folder: the path written.
inline QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
  return path;
}

// A main window opened for one test, with its controls by role.
class WindowFixture : public QObject {
 protected:
  std::unique_ptr<MainWindow> form;

  // A window as the program opens it (maximised), or at its normal size.
  void OpenWindow(bool maximised = true) {
    form = std::make_unique<MainWindow>();
    if (maximised) {
      form->showMaximized();
    } else {
      form->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TakeReports();
  }

  // The window, not maximised, with a freshly started 9 square and its reports
  // taken: what most tests of a tool start from.
  void OpenWindowOnNineSquare() {
    OpenWindow(false);
    Edit(Control::SquareSizeEdit)->setText("9");
    Start();
    TakeReports();
  }

  QPushButton* Button(Control role) const { return form->ControlAs<QPushButton>(role); }
  QLineEdit* Edit(Control role) const { return form->ControlAs<QLineEdit>(role); }
  QCheckBox* CheckBox(Control role) const { return form->ControlAs<QCheckBox>(role); }
  QLabel* Label(Control role) const { return form->ControlAs<QLabel>(role); }
  SpinButton* Spin(Control role) const { return form->ControlAs<SpinButton>(role); }
  StringGrid& Grid() const { return form->Grid(); }

  void Click(Control button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
  void Start() { Click(Control::StartButton); }
  QString Cell(std::int32_t col, std::int32_t row) const {
    return QString::fromStdString(std::string(Grid().Cells().CellText(col, row)));
  }
  QPoint CellCentre(std::int32_t col, std::int32_t row) const { return Grid().Geometry().CellRect({col, row}).center(); }
  // The tool tip a resting pointer shows over a cell; empty for none.
  QString ToolTipAt(GridCell cell) {
    const QPoint centre = CellCentre(cell.col, cell.row);
    QHelpEvent help(QEvent::ToolTip, centre, Grid().viewport()->mapToGlobal(centre));
    QApplication::sendEvent(Grid().viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  void ClickCell(std::int32_t col, std::int32_t row) {
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(col, row));
  }
  // How the colouring rules style a cell with the fields, marks and day count as they are.
  velmora::CellStyle RuleStyle(std::int32_t col, std::int32_t row) const {
    return form->Document().StyleSnapshot().Style(col, row, Grid().Cells().CellText(col, row)).style;
  }
};
