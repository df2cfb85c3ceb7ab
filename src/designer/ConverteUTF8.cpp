#include "designer/ConverteUTF8.h"

#include "platform/Windows1252.h"

#include <QStringDecoder>

namespace pelmora::designer {

QString ConverteUTF8(const QString &texto)
{
    const QByteArray bytes = platform::toWindows1252(texto);
    // A character the code page cannot hold became '?': the text was never ANSI bytes.
    if (platform::fromWindows1252(bytes) != texto)
        return texto;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    // Bytes that are not UTF-8 were right as ANSI text.
    if (utf8.hasError())
        return texto;
    return decoded;
}

} // namespace pelmora::designer
