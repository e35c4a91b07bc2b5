/*
 * Turns the engine's colour names into screen colours and puts together the set the square is
 * drawn with. System colours are looked up in the palette at each call and nothing is kept here,
 * so a result follows the palette of that moment.
 */
#include "colours.h"

#include "control_table.h"
#include "theme.h"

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
    // None gives an invalid QColor, which a caller can tell from black with isValid.
    case Colour::None: break;
  }
  return {};
}

QColor Selected(const QColor& background) {
  const QColor highlight = CellPalette().color(QPalette::Highlight);
  // Each channel is averaged in whole numbers: 192 and 51 give 121.
  return QColor((background.red() + highlight.red()) / 2, (background.green() + highlight.green()) / 2,
                (background.blue() + highlight.blue()) / 2);
}

GridColours SquareColours() {
  const QPalette& cells = CellPalette();
  // The background is worked out first because the selected colour below is mixed from it.
  const QColor background = ToQColor(RowOf(Control::Grid).colour, cells);
  return {.background = background,
          .lines = ToQColor(velmora::Colour::clGray, cells),
          .text = cells.color(QPalette::WindowText),
          .highlight = Selected(background),
          .highlightedText = cells.color(QPalette::WindowText),
          .focus = cells.color(QPalette::WindowText)};
}
