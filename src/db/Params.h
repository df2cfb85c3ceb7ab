#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pelmora::db {

// A named parameter of a dataset's statement; an unbound parameter is NULL.
class Param
{
public:
    explicit Param(const QString &name) : m_name(name) {}

    QString name() const { return m_name; }
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    bool isNull() const { return m_value.isNull(); }
    void clear() { m_value = QVariant(); }
    QString asString() const { return m_value.toString(); }
    void setAsString(const QString &text) { m_value = text; }
    int asInteger() const { return m_value.toInt(); }
    void setAsInteger(int number) { m_value = number; }

private:
    QString m_name;
    QVariant m_value;
};

// The parameters of a statement by name (case-insensitive) and by position. Re-parsing keeps the
// values of the names that remain.
class Params
{
public:
    int count() const { return static_cast<int>(m_params.size()); }
    Param &at(int index);
    Param &byName(const QString &name);
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    QStringList names() const;

    void rebuild(const QStringList &names);

private:
    std::vector<Param> m_params;
};

} // namespace pelmora::db
