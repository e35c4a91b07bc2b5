#pragma once
// PNG pictures written whole or not at all, as WriteFileAtomically writes any file.

#include <QImage>
#include <QString>

// Encodes the picture in memory, where nothing fails for want of disk (a PNG writer that
// meets a failing write gives up without freeing all it holds), then puts the file in
// place whole. Raises WriteFileAtomically's Error.
void SavePngAtomically(const QString& path, const QImage& image);
