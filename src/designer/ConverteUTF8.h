#pragma once

#include <QString>

namespace pelmora::designer {

// Repairs text that holds UTF-8 bytes but was read as ANSI (Windows-1252) characters, as the
// descriptions of some databases arrive: "DescriÃ§Ã£o" becomes "Descrição". Text that is not such a
// reading (plain ASCII, text that is already right, text with characters the code page cannot hold)
// comes back as it is.
QString ConverteUTF8(const QString &texto);

} // namespace pelmora::designer
