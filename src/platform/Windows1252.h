#pragma once

#include <QByteArray>
#include <QString>

namespace pelmora::platform {

// The Windows "ANSI" code page 1252, by a table of our own so that the result does not depend on the
// codecs the system happens to have.

// Encodes text; a character the code page cannot hold becomes '?'.
QByteArray toWindows1252(const QString &text);

// Decodes bytes. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does.
QString fromWindows1252(const QByteArray &bytes);

} // namespace pelmora::platform
