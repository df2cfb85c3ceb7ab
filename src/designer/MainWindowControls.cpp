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

} // namespace pelmora::designer
