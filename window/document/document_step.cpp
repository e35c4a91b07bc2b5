#include "document/document_step.h"

#include "document/square_document.h"

DocumentStep::DocumentStep(SquareDocument& document, const QString& text, int mergeId, Workspace before,
                           Workspace after)
    : QUndoCommand(text), document_(document), mergeId_(mergeId), before_(std::move(before)), after_(std::move(after)) {}

void DocumentStep::undo() { document_.Restore(before_); }

void DocumentStep::redo() {
  if (made_) {
    made_ = false;
    return;
  }
  document_.Restore(after_);
}

bool DocumentStep::mergeWith(const QUndoCommand* other) {
  // A step that was saved stays as it was, so that undoing back to it clears the mark.
  const QUndoStack& stack = document_.undo_;
  if (stack.cleanIndex() == stack.index()) return false;
  after_ = static_cast<const DocumentStep*>(other)->after_;
  setObsolete(after_ == before_);
  return true;
}
