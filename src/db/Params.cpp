/*
 * Looks parameters up by position or name and rebuilds the list when a statement's names change;
 * at and byName throw where find returns null.
 */
#include "Params.h"

#include "Error.h"

namespace pelmora::db {

Param &Params::at(int index)
{
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("Parâmetro %1 fora dos limites").arg(index));
    return m_params[static_cast<size_t>(index)];
}

Param &Params::byName(const QString &name)
{
    if (Param *param = find(name))
        return *param;
    throw Error(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

Param *Params::find(const QString &name)
{
    // With repeated names the first one wins.
    for (Param &param : m_params) {
        if (param.name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

QStringList Params::names() const
{
    QStringList list;
    for (const Param &param : m_params)
        list.append(param.name());
    return list;
}

void Params::rebuild(const QStringList &names)
{
    std::vector<Param> rebuilt;
    rebuilt.reserve(static_cast<size_t>(names.size()));
    for (const QString &name : names) {
        Param param(name);
        // The lookup still sees the old list, since m_params is replaced only at the end. That
        // replacement invalidates references and pointers obtained earlier from at, byName or
        // find.
        if (const Param *previous = find(name))
            param.setValue(previous->value());
        rebuilt.push_back(param);
    }
    m_params = std::move(rebuilt);
}

} // namespace pelmora::db
