#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::app {

// The user administration form without its display: every user of the designer, whatever his state,
// with his rights and the projects granted to him. Its datasets are its own, on the repository
// connection; their audit stamps record the user id 1, and every post (and a user's delete) is made
// durable at once.
class CadUsuarios
{
public:
    // The form's name for the desktop.
    static inline const QString FormName = QStringLiteral("cad_usuarios");

    // A box of the form that stores "S" when ticked and "N" when not.
    struct Marcador
    {
        QString caption;
        QString column;
    };
    // The rights, in the order of the form.
    static const QList<Marcador> &direitos();
    // "Solicitar Alterar Senha".
    static const Marcador &solicitarSenha();

    // The radio group "Estado": captions and the ATIVO value each stores, in the same order.
    static const QStringList &estados();
    static const QStringList &valoresEstado();

    // Opens both datasets.
    CadUsuarios(repository::Dados &dados, shell::UserInterface &ui);

    db::Dataset Usuarios;
    db::Dataset Projeto_Usuario;
    db::DataSource xUsuarios {&Usuarios};
    db::DataSource xProjetoUsuario {&Projeto_Usuario};

    // What the form's edits do: the row enters edit and the column takes the value.
    void setColuna(const QString &column, const QVariant &value);

    bool marcado(const QString &column) const;
    void marcar(const QString &column, bool ticked);

    // Index into estados(), -1 for a state the group does not know.
    int estado() const;
    void setEstado(int index);

    // The password field: a new password for the user shown, stored in the protected form when the
    // row is posted. It never holds the stored value, and it is emptied whenever the row is posted,
    // cancelled or left.
    QString novaSenha() const { return m_novaSenha; }
    void setNovaSenha(const QString &text);

private:
    void attachUserRules();
    void attachGrantRules();
    void validateProject(db::Field &projeto);

    repository::Dados &m_dados;
    shell::UserInterface &m_ui;
    QString m_novaSenha;
};

} // namespace pelmora::app
