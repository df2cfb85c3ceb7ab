/*
 * Each setter stores its value before it emits, so a slot reading the object back sees the new
 * state; an unchanged colour or position emits nothing, while navigate emits on every call.
 */
#include "designer/MainWindowControls.h"

namespace pelmora::designer {

void ColouredLabel::setFontColour(const shell::Colour &colour)
{
    if (m_fontColour == colour)
        return;
    m_fontColour = colour;
    emit fontColourChanged(colour);
}

void WebBrowser::navigate(const QString &address)
{
    m_address = address;
    emit navigated(address);
}

void ProgressBar::setPosition(int position)
{
    position = qBound(0, position, m_maximum);
    if (m_position == position)
        return;
    m_position = position;
    emit positionChanged(position);
}

void ProgressBar::stepIt()
{
    setPosition(m_position + m_step);
}

} // namespace pelmora::designer
