#pragma once

#include "shell/Controls.h"

#include <QHash>

#include <memory>
#include <vector>

namespace pelmora::shell {

// Owns a window's members and finds them by their exact names. Looking up a name that is not
// registered, or a member as a kind it is not, throws std::out_of_range naming both.
class ControlRegistry
{
public:
    ControlRegistry() = default;
    ControlRegistry(const ControlRegistry &) = delete;
    ControlRegistry &operator=(const ControlRegistry &) = delete;

    // Creates and registers a member; a name may be registered once (std::invalid_argument).
    template <typename T> T &add(const QString &name)
    {
        auto control = std::make_unique<T>(name);
        T &added = *control;
        adopt(std::move(control));
        return added;
    }

    bool contains(const QString &name) const { return m_byName.contains(name); }

    template <typename T = Control> T &control(const QString &name) const
    {
        Control &found = lookup(name);
        if (T *typed = qobject_cast<T *>(&found))
            return *typed;
        throwWrongKind(found, T::staticMetaObject);
    }

    Button &button(const QString &name) const { return control<Button>(name); }
    CheckBox &checkBox(const QString &name) const { return control<CheckBox>(name); }
    Label &label(const QString &name) const { return control<Label>(name); }
    Panel &panel(const QString &name) const { return control<Panel>(name); }
    TabSheet &tabSheet(const QString &name) const { return control<TabSheet>(name); }
    PageControl &pageControl(const QString &name) const { return control<PageControl>(name); }
    Edit &edit(const QString &name) const { return control<Edit>(name); }
    Memo &memo(const QString &name) const { return control<Memo>(name); }
    ComboBox &comboBox(const QString &name) const { return control<ComboBox>(name); }
    StringGrid &stringGrid(const QString &name) const { return control<StringGrid>(name); }

    // Every member, in the order it was registered.
    QList<Control *> controls() const;

private:
    void adopt(std::unique_ptr<Control> control);
    Control &lookup(const QString &name) const;
    [[noreturn]] static void throwWrongKind(const Control &control, const QMetaObject &wanted);

    std::vector<std::unique_ptr<Control>> m_controls;
    QHash<QString, Control *> m_byName;
};

} // namespace pelmora::shell
