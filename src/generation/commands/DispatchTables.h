#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::generation::commands {

// What a row of a dispatch table says about one of the page's texts: any value, one of a list of
// values, or none of them. The texts compare exactly; an empty column is the empty text.
class Match
{
public:
    static Match any() { return Match(Kind::Any, {}); }
    static Match oneOf(const QStringList &values) { return Match(Kind::OneOf, values); }
    static Match noneOf(const QStringList &values) { return Match(Kind::NoneOf, values); }

    bool matches(const QString &value) const;

private:
    enum class Kind { Any, OneOf, NoneOf };

    Match(Kind kind, const QStringList &values)
        : m_kind(kind)
        , m_values(values)
    {
    }

    Kind m_kind;
    QStringList m_values;
};

// The texts a page command chooses by: Projeto.TIPO, Paginas.LINGUAGEM and Paginas.TIPO.
struct PageKey
{
    QString projeto;
    QString linguagem;
    QString tipo;
};

// One thing a row has done: a writer called by its id, a main-window button pressed, or a check box
// ticked (when it is not ticked yet).
struct Step
{
    enum class Kind { Writer, Press, Tick };

    Kind kind;
    QString name;
};

struct DispatchRow
{
    Match projeto;
    Match linguagem;
    Match tipo;
    // The writer needs the classic site's support files and runs guarded (see the list-page command).
    bool classicSupport = false;
    QList<Step> steps;
};

// Rows are tried in order; the first that matches the page wins. Every table has a row for every
// page.
using DispatchTable = QList<DispatchRow>;

// The list-page command (BitBtn16).
const DispatchTable &listPageTable();
// The edit-page command (BitBtn17).
const DispatchTable &editPageTable();
// The data-script command (BotaoDados).
const DispatchTable &dataScriptTable();
// The "Tudo" command (BotaoTudo, BotaoGeraPagina).
const DispatchTable &wholePageTable();

const DispatchRow &rowFor(const DispatchTable &table, const PageKey &key);

} // namespace pelmora::generation::commands
