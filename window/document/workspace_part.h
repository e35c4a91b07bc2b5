#pragma once
// A feature's part of the workspace: the state it keeps in the workspace file under its
// key, and in the undo history. The square's document holds the square itself and asks
// each part for its state before and after every step; undo, redo and opening a file
// bring a part's state back through Load. A part changes its state only inside one of the
// document's steps (SquareDocument::Change), and says so with Changed.

#include <QJsonValue>
#include <QObject>
#include <QString>

class WorkspacePart : public QObject {
  Q_OBJECT

 public:
  explicit WorkspacePart(QString key, QObject* parent = nullptr) : QObject(parent), key_(std::move(key)) {}

  // The entry of the workspace file the part is kept under ("chart", "wheel").
  const QString& Key() const { return key_; }
  // The state under undo.
  virtual QJsonValue Save() const = 0;
  // What the file keeps: the state, and what a view keeps beside it that is not undone
  // (where a chart was scrolled to). Undefined: nothing is written.
  virtual QJsonValue SaveToFile() const { return Save(); }
  // Takes a state that Save or SaveToFile wrote, in this version of the workspace or an
  // earlier one (undefined: a file from before the part was kept). Raises an Error saying
  // what is wrong with it, and then changes nothing.
  virtual void Load(const QJsonValue& value, int version) = 0;
  // A workspace file is about to be loaded: what was read from other files is read afresh.
  virtual void BeforeOpening() {}
  // What the user is told once a workspace has opened (a file it names that could not be
  // read again); empty for nothing.
  virtual QString OpenedNote() const { return {}; }

 signals:
  void Changed();

 private:
  QString key_;
};
