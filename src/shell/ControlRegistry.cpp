/*
 * Keeps controls by name and hands them out by reference. The header's add() creates a control and
 * passes it to adopt(), while control<T>() takes it from lookup(), casts it and ends in
 * throwWrongKind() when the cast fails. The vector holds the ownership and the order of
 * registration; the hash holds plain pointers to the same objects for finding them by name.
 */
#include "shell/ControlRegistry.h"

#include <stdexcept>

namespace pelmora::shell {

namespace {

// "pelmora::shell::Button" -> "Button"
QString kindName(const QMetaObject &meta)
{
    const QString className = QString::fromLatin1(meta.className());
    // Without a colon lastIndexOf gives -1, so the whole name is kept.
    return className.mid(className.lastIndexOf(u':') + 1);
}

} // namespace

void ControlRegistry::adopt(std::unique_ptr<Control> control)
{
    const QString name = control->name();
    if (m_byName.contains(name)) {
        throw std::invalid_argument(
            QStringLiteral("Control \"%1\" is already registered").arg(name).toStdString());
    }
    // The pointer is taken before the move empties control, and it stays valid when the vector
    // grows because the object itself does not move.
    m_byName.insert(name, control.get());
    m_controls.push_back(std::move(control));
}

Control &ControlRegistry::lookup(const QString &name) const
{
    const auto found = m_byName.constFind(name);
    if (found == m_byName.cend())
        throw std::out_of_range(QStringLiteral("Unknown control \"%1\"").arg(name).toStdString());
    return **found;
}

void ControlRegistry::throwWrongKind(const Control &control, const QMetaObject &wanted)
{
    throw std::out_of_range(
        QStringLiteral("Control \"%1\" is a %2, not a %3")
            .arg(control.name(), kindName(*control.metaObject()), kindName(wanted))
            .toStdString());
}

QList<Control *> ControlRegistry::controls() const
{
    QList<Control *> list;
    list.reserve(qsizetype(m_controls.size()));
    for (const auto &control : m_controls)
        list.append(control.get());
    return list;
}

} // namespace pelmora::shell
