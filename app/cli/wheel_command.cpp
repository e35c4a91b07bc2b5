// The wheel command: the wheel of a freshly numbered square as a PNG picture. It is the
// drawing module of velmora-cli, with Qt Gui and the wheel's picture, loaded only when this
// command runs (see drawing_module.cpp).

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <iostream>
#include <unordered_map>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/command_support.h"
#include "engine/cell_style.h"
#include "engine/numeric_text.h"
#include "engine/square_cells.h"
#include "engine/ephemeris.h"
#include "engine/sun.h"
#include "engine/trading_calendar.h"
#include "engine/wheel_arms.h"
#include "files/png_file.h"
#include "paint/square_colours.h"
#include "wheel/body_looks.h"
#include "wheel/wheel_painter.h"
#include "wheel/wheel_pictures.h"

namespace cli {

// The wheel of a freshly numbered square as a PNG, drawn without a display.
int DrawWheel(const Arguments& args) {
  const std::string_view sizeText = args.Positional(0);
  if (!IsSquareSize(sizeText)) throw SquareSizeError("'" + std::string(sizeText) + "' is not a square size");
  const auto size = static_cast<std::int32_t>(*velmora::ParseInteger(sizeText));
  const std::optional<std::string_view> path = args.Value("--png");
  if (!path) throw UsageError{"wheel needs --png FILE"};
  const std::string_view pixelsText = args.Value("--pixels").value_or("1200");
  const auto pixels = velmora::ParseInteger(pixelsText);
  if (!pixels || *pixels < 100 || *pixels > 16384) {
    throw velmora::Error("'" + std::string(pixelsText) + "' is not a picture size: it runs from 100 to 16384 pixels");
  }
  // By default 12 rings, or all a smaller square has (a 21 square has 10).
  const std::string ringsText(args.Value("--rings").value_or(std::to_string(std::min(12, size / 2))));
  const auto rings = velmora::ParseInteger(ringsText);
  if (!rings || *rings < 1 || *rings > size / 2) {
    throw velmora::Error("'" + ringsText + "' is not a count of rings: a square of " + std::string(sizeText) +
                         " has 1 to " + std::to_string(size / 2));
  }
  WheelPicture picture;
  picture.rings = *rings;
  picture.orientation = {velmora::WheelZeroNamed(args.Value("--zero").value_or("left")), !args.Flag("--counter-clockwise")};
  if (const std::optional<std::string_view> yearText = args.Value("--date-ring")) {
    const std::optional<std::int64_t> year = velmora::ParseInteger(*yearText);
    if (!year || *year < velmora::kFirstSunYear || *year > velmora::kLastSunYear) {
      throw velmora::Error("'" + std::string(*yearText) + "' is not a year from " +
                           std::to_string(velmora::kFirstSunYear) + " to " + std::to_string(velmora::kLastSunYear));
    }
    picture.dateRing = velmora::SunDegreeDays(static_cast<int>(*year));
  }
  // The planet ring of a day: its bodies' places now, their glyphs once the fonts are there.
  std::vector<velmora::PlacedBody> planets;
  if (const std::optional<std::string_view> day = args.Value("--planets")) {
    const auto midnight = static_cast<double>(velmora::JulianDayNumberOf(velmora::DayOfDateText(*day))) - 0.5;
    planets = velmora::PlacesAt(midnight, args.Flag("--helio"));
  } else if (args.Flag("--helio")) {
    throw UsageError{"--helio goes with --planets"};
  }
  // The cells at each body's longitude, framed in the first body's colour.
  std::unordered_map<std::uint64_t, velmora::Body> bodyCells;
  for (const velmora::PlacedBody& placed : planets) {
    for (const std::uint64_t number : velmora::CellsAtAngle(placed.place.longitude, picture.rings)) bodyCells.try_emplace(number, placed.body);
  }
  const GridColours own = SquareColours();
  picture.lines = own.lines;
  const std::uint64_t last = static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(size);
  // The rules' inputs of a fresh window: its find number and day count, no marks.
  const velmora::CellStyleSnapshot rules{std::string(sizeText), "1", "930", {}, size};
  picture.lookOf = [&](std::uint64_t number, bool withText) -> std::optional<WheelCellLook> {
    if (number > last) return std::nullopt;
    const velmora::CellPlace cell = *velmora::CellOfNumber(number, size, size);
    const std::string text = std::to_string(number);
    const velmora::CellStyle style = rules.Style(cell.col, cell.row, text).style;
    WheelCellLook look = StyledLook(withText ? std::optional<std::string_view>(text) : std::nullopt, style, own);
    if (const auto body = bodyCells.find(number); body != bodyCells.end()) look.frame = CellFrame{BodyColour(body->second), 2};
    return look;
  };
  // Pictures need fonts but no display; Qt's notes about the desktop are not ours to print.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
  });
  int argc = 1;
  char name[] = "velmora-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  picture.bodies = WheelBodiesOf(planets, 0, QGuiApplication::font());
  const QImage image = WheelImage(std::move(picture), static_cast<int>(*pixels));
  // An existing picture stays until the new one is complete.
  SavePngAtomically(QString::fromUtf8(path->data(), static_cast<qsizetype>(path->size())), image);
  return 0;
}

}  // namespace cli

// The drawing module's one entry, which velmora-cli looks up by this name.
extern "C" __attribute__((visibility("default"))) int VelmoraDrawWheel(const cli::Arguments& args) {
  return cli::DrawWheel(args);
}
