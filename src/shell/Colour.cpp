/*
 * Formats a colour as text, padding each channel to two digits, so 10 becomes "0A".
 */
#include "shell/Colour.h"

namespace pelmora::shell {

QString Colour::name() const
{
    return QStringLiteral("#%1%2%3")
        .arg(int(m_red), 2, 16, QLatin1Char('0'))
        .arg(int(m_green), 2, 16, QLatin1Char('0'))
        .arg(int(m_blue), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace pelmora::shell
