#pragma once
// One step of the document's undo stack: the document's state before and after a change
// the user made. Undo brings back the one, redo the other; the first redo is the change
// itself, already made when the step is pushed. A step with a merge id takes in the next
// step of the same id (typing into one field, a drag of the wheel's arms), unless the
// stack was saved in between.

#include <QUndoCommand>

#include "document/workspace.h"

class SquareDocument;

class DocumentStep : public QUndoCommand {
 public:
  DocumentStep(SquareDocument& document, const QString& text, int mergeId, Workspace before, Workspace after);

  void undo() override;
  void redo() override;
  int id() const override { return mergeId_; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  SquareDocument& document_;
  int mergeId_;
  Workspace before_;
  Workspace after_;
  bool made_ = true;  // the change has been made already: the first redo does nothing
};
