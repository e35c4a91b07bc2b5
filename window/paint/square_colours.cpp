/*
 * Supplies colours from two sources: fixed RGB values for the plain colour names and palette roles
 * for the system ones. ToQColor chooses between them, Selected mixes the highlight into a
 * background, and SquareColours combines the results into the set the grid paints with.
 */
#include "paint/square_colours.h"

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QPalette& CellPalette() {
  // Fusion's light palette, written out so that painting the square needs no widget style.
  static const QPalette palette = [] {
    QPalette light;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::WindowText, QColor(0, 0, 0)},          {QPalette::Button, QColor(0xef, 0xef, 0xef)},
        {QPalette::Light, QColor(0xff, 0xff, 0xff)},      {QPalette::Midlight, QColor(0xca, 0xca, 0xca)},
        {QPalette::Dark, QColor(0x9f, 0x9f, 0x9f)},       {QPalette::Mid, QColor(0xb8, 0xb8, 0xb8)},
        {QPalette::Text, QColor(0, 0, 0)},                {QPalette::BrightText, QColor(0xff, 0xff, 0xff)},
        {QPalette::ButtonText, QColor(0, 0, 0)},          {QPalette::Base, QColor(0xff, 0xff, 0xff)},
        {QPalette::Window, QColor(0xef, 0xef, 0xef)},     {QPalette::Shadow, QColor(0x76, 0x76, 0x76)},
        {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},  {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff)},
        {QPalette::Link, QColor(0, 0, 0xff)},             {QPalette::LinkVisited, QColor(0xff, 0, 0xff)},
        {QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7)}, {QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc)},
        {QPalette::ToolTipText, QColor(0, 0, 0)},         {QPalette::PlaceholderText, QColor(0, 0, 0, 0x80)},
    };
    // Only the Active group is filled. It is a palette's current group by default, and so the one
    // that color(role) reads below.
    for (const auto& [role, colour] : roles) light.setColor(QPalette::Active, role, colour);
    return light;
  }();
  return palette;
}

QColor ToQColor(velmora::Colour colour, const QPalette& palette) {
  using velmora::Colour;
  switch (colour) {
    case Colour::clBlack: return QColor(0, 0, 0);
    case Colour::clRed: return QColor(255, 0, 0);
    case Colour::clLime: return QColor(0, 255, 0);
    case Colour::clYellow: return QColor(255, 255, 0);
    case Colour::clAqua: return QColor(0, 255, 255);
    case Colour::clSilver: return QColor(192, 192, 192);
    case Colour::clGray: return QColor(128, 128, 128);
    case Colour::clWhite: return QColor(255, 255, 255);
    case Colour::clBtnFace: return palette.color(QPalette::Button);
    case Colour::clWindowText: return palette.color(QPalette::WindowText);
    case Colour::clHighlight: return palette.color(QPalette::Highlight);
    case Colour::clHighlightText: return palette.color(QPalette::HighlightedText);
    case Colour::clInfoBk: return palette.color(QPalette::ToolTipBase);
    // Listing None instead of using a default lets the compiler warn when a new colour has no
    // case.
    case Colour::None: break;
  }
  // An invalid QColor: isValid() tells it from real black, though its components also read as 0.
  return {};
}

QColor Selected(const QColor& background) {
  const QColor highlight = CellPalette().color(QPalette::Highlight);
  // A plain average per channel, rounded down: silver (192, 192, 192) with the highlight (48, 140,
  // 198) gives (120, 166, 195).
  return QColor((background.red() + highlight.red()) / 2, (background.green() + highlight.green()) / 2,
                (background.blue() + highlight.blue()) / 2);
}

GridColours SquareColours() {
  const QPalette& cells = CellPalette();
  const QColor background = ToQColor(kGridColour, cells);
  // Designated initialisers must follow the order in which GridColours declares its members.
  return {.background = background,
          .lines = ToQColor(velmora::Colour::clGray, cells),
          .text = cells.color(QPalette::WindowText),
          .highlight = Selected(background),
          .highlightedText = cells.color(QPalette::WindowText),
          .focus = cells.color(QPalette::WindowText)};
}
