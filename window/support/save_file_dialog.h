#pragma once
// Asking where to save: one path, exactly as the user typed or picked it.
//
// Qt's own file dialog reads double quotes in the name field as a list of several files
// ("a"b" saves "b" in the dialog's folder), so the name is taken from the field as typed,
// relative names in the dialog's folder. A typed suffix that names one of the offered
// kinds chooses that kind ("a.csv" with TSV chosen is a CSV file); a name with none gets
// the chosen kind's suffix. An existing file is replaced only when the user says so to a
// question that names its full path; No goes back to the dialog.

#include <QList>
#include <QString>

class QWidget;

// A kind of file to save: its filter in the file dialog and the suffix it gives a name.
struct FileKind {
  QString filter;
  QString suffix;
};

// The path to save to, or empty when the user cancelled.
QString AskForSaveFile(QWidget* parent, const QString& caption, const QString& folder, const QList<FileKind>& kinds);

// The same, starting in the folder this kind of dialog ("export", "picture" ...) last
// used, which it then remembers.
QString AskForFile(QWidget* parent, const QString& caption, const QString& folderKind, const QList<FileKind>& kinds);
