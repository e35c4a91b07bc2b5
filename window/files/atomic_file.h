#pragma once
// Files written whole or not at all: QSaveFile writes beside the target and renames over
// it on commit, so a failure never leaves half a file and an old file stays whole until
// the new one is complete.

#include <QIODevice>
#include <QString>
#include <functional>

// write puts the content on the device and returns false when a write failed. Any failure
// raises an Error naming the file and the system's reason:
// "Cannot save "/home/me/square.tsv": Permission denied".
void WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
