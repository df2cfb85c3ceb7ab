/*
 * Passes the caption, hint, visible and enabled setters through update, which emits changed only
 * when the value differs, and runs the click handler only for an enabled, visible control.
 */
#include "shell/Control.h"

namespace pelmora::shell {

Control::Control(const QString &name)
{
    setObjectName(name);
}

void Control::setCaption(const QString &caption)
{
    update(m_caption, caption, Property::Caption);
}

void Control::setHint(const QString &hint)
{
    update(m_hint, hint, Property::Hint);
}

void Control::setVisible(bool visible)
{
    update(m_visible, visible, Property::Visible);
}

void Control::setEnabled(bool enabled)
{
    update(m_enabled, enabled, Property::Enabled);
}

void Control::setOnClick(ClickHandler handler)
{
    // Replacing the handler emits no changed signal; an empty one makes runClickHandler do
    // nothing.
    m_onClick = std::move(handler);
}

void Control::click()
{
    if (m_enabled && m_visible)
        runClickHandler();
}

void Control::runClickHandler()
{
    // A copy, so that a handler may replace itself while it runs.
    const ClickHandler handler = m_onClick;
    if (handler)
        handler(*this);
}

} // namespace pelmora::shell
