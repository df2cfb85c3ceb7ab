#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace pelmora::shell {

class Control;

// A click handler gets the control that was clicked or pressed; several controls may share one.
using ClickHandler = std::function<void(Control &sender)>;

// The state of one window member that commands read, change or click, without a display. The
// widget that shows it follows `changed` and forwards the user's clicks to `click`.
class Control : public QObject
{
    Q_OBJECT

public:
    enum class Property {
        Caption,
        Hint,
        Visible,
        Enabled,
        Checked,
        Text,
        Password,
        Items,
        ItemIndex,
        Cells,
        Tabs,
        ActiveTab,
    };
    Q_ENUM(Property)

    explicit Control(const QString &name);

    // The member's exact name, as code looks it up.
    QString name() const { return objectName(); }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QString hint() const { return m_hint; }
    void setHint(const QString &hint);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setOnClick(ClickHandler handler);
    bool hasOnClick() const { return bool(m_onClick); }

    // A user's click: runs the click handler only while the control is enabled and visible.
    virtual void click();

signals:
    void changed(pelmora::shell::Control::Property property);

protected:
    // Runs the click handler, if there is one, with this control as the sender.
    void runClickHandler();

    // Assigns `value` to `member` and announces `property` when the value differs.
    template <typename T> void update(T &member, const T &value, Property property)
    {
        if (member == value)
            return;
        member = value;
        emit changed(property);
    }

private:
    QString m_caption;
    QString m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    ClickHandler m_onClick;
};

} // namespace pelmora::shell
