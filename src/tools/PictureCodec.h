#pragma once

#include <QByteArray>

#include <optional>

namespace pelmora::tools {

// Whether the bytes decode whole as a JPEG picture.
bool isJpeg(const QByteArray &bytes);

// An uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits a pixel) encoded as JPEG with the JPEG
// library's default settings, all in memory; nothing when the bytes are no such bitmap.
std::optional<QByteArray> bitmapToJpeg(const QByteArray &bytes);

} // namespace pelmora::tools
