#pragma once

#include <QString>

namespace pelmora::shell {

// A colour as the colour and font dialogs give it and the repository stores it.
class Colour
{
public:
    constexpr Colour() = default;
    constexpr Colour(int red, int green, int blue)
        : m_red(quint8(red)), m_green(quint8(green)), m_blue(quint8(blue))
    {
    }

    // The platform's integer colour: red in the low byte, then green, then blue. The highest
    // byte (the platform's system-colour marker) is ignored.
    static constexpr Colour fromInteger(int value)
    {
        return Colour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    constexpr int toInteger() const { return m_red | (m_green << 8) | (m_blue << 16); }

    // "#RRGGBB", in upper-case hexadecimal.
    QString name() const;

    constexpr int red() const { return m_red; }
    constexpr int green() const { return m_green; }
    constexpr int blue() const { return m_blue; }

    friend constexpr bool operator==(const Colour &, const Colour &) = default;

private:
    quint8 m_red = 0;
    quint8 m_green = 0;
    quint8 m_blue = 0;
};

} // namespace pelmora::shell
