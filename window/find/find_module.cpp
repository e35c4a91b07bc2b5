/*
 * Step drives the search: it takes the dialog's text, refills matches_ when that text or the
 * document's cell revision has changed, then moves current_ round the list. FrameOf answers from
 * the same matches_ and current_, and IsCurrent tells whether they still fit the cells.
 */
#include "find/find_module.h"

#include <QMainWindow>
#include <algorithm>

#include "document/square_document.h"
#include "find/find_dialog.h"
#include "grid/string_grid.h"

std::vector<CommandRow> FindModule::Commands() {
  using C = Command;
  return {
      {C::Find, "&Edit", true, "&Find...", "Find the cells that show a text, without changing any", {QKeySequence::Find}, 0,
       {}, {}, {}, [this] { Open(); }},
      {C::FindNext, "&Edit", false, "Find &next", "Go to the next cell that shows the text searched for",
       {QKeySequence::FindNext}, 0, {}, {}, {}, [this] { context_.RunAction([this] { Step(true); }); }},
      {C::FindPrevious, "&Edit", false, "Find pre&vious", "Go to the previous cell that shows the text searched for",
       {QKeySequence::FindPrevious}, 0, {}, {}, {}, [this] { context_.RunAction([this] { Step(false); }); }},
  };
}

void FindModule::Open() {
  if (!dialog_) {
    dialog_ = new FindDialog(&context_.Window());
    connect(dialog_, &FindDialog::FindRequested, this,
            [this](bool forward) { context_.RunAction([this, forward] { Step(forward); }); });
  }
  dialog_->Open();
}

// text_ stays empty until the first search, so a revision that happens to equal the initial 0 does
// not count as current.
bool FindModule::IsCurrent() const { return !text_.empty() && revision_ == context_.Document().CellsRevision(); }

void FindModule::Step(bool forward) {
  if (!dialog_ || dialog_->Text().isEmpty()) return Open();
  StringGrid& grid = context_.Grid();
  const std::string text = dialog_->Text().toStdString();
  if (text != text_ || !IsCurrent()) {
    text_ = text;
    revision_ = context_.Document().CellsRevision();
    matches_ = velmora::CellsShowing(grid.Cells(), text);
    // An index into the old list could lie past the end of the new one.
    current_.reset();
  }
  // Comes before the empty check so that old frames are repainted even when nothing is found.
  grid.viewport()->update();
  const std::size_t count = matches_.size();
  if (count == 0) return context_.Say("not found");
  // From the first match (or the last, going back), then on round the square.
  if (!current_) {
    current_ = forward ? 0 : count - 1;
  } else {
    // Adding count - 1 steps back without going below zero in an unsigned type: with 5 matches,
    // back from index 0 gives (0 + 4) % 5 = 4.
    current_ = forward ? (*current_ + 1) % count : (*current_ + count - 1) % count;
  }
  const velmora::CellPlace match = matches_[*current_];
  grid.ScrollIntoView({match.col, match.row});
  context_.Say(QString("%1 of %2").arg(*current_ + 1).arg(count));
}

std::optional<RankedFrame> FindModule::FrameOf(GridCell cell) const {
  const velmora::CellPlace place{cell.col, cell.row};
  // The current match is in matches_ too, so it must be tested first.
  if (current_ && matches_[*current_] == place) return RankedFrame{FrameRank::CurrentFound, kCurrentFoundFrame};
  // Needs matches_ sorted by CellPlace's own ordering.
  if (std::ranges::binary_search(matches_, place)) return RankedFrame{FrameRank::Found, kFoundFrame};
  return std::nullopt;
}
