#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::shell {
class UserInterface;
}

// The report converter: the text form of a banded desktop report layout becomes the skeleton of a
// printable PHP page, one CSS class and one division per band.
namespace pelmora::generation::php {

// The first line of the memo that holds the text, from that occurrence to the end of the line; empty
// when no line holds it. Without case sensitivity both sides are compared in upper case.
QString BuscaTextoMemo(const QStringList &memo, const QString &texto, bool diferenciaMaiusculas);

// For a line "object <name>: <class>", the name; empty for any other line or one without ":".
QString ObtemNomeObjeto(const QString &linha);

// The PHP page's skeleton for the layout's lines; the author goes into the page's head.
QStringList EsqueletoPHP(const QStringList &layout, const QString &autor);

// The lines of a layout file: read as UTF-8 when it is valid UTF-8, else as Windows-1252; nothing when
// it cannot be read.
std::optional<QStringList> leLayout(const QString &caminho);

// The converter window's state: the file named in w_Arquivo, the loaded layout in MemoQRP and the
// skeleton in MemoPHP.
class TQRP_PHP
{
public:
    TQRP_PHP(shell::UserInterface &ui, QString autor);

    QString w_Arquivo = QStringLiteral("C:\\QUENROP\\ATENDIMENTO\\XFICHA_ZURUZAVAZA.TXT");
    QStringList MemoQRP = {QStringLiteral("MemoQRP")};
    QStringList MemoPHP = {QStringLiteral("Memo1")};

    // "Gerar": loads the file and writes the skeleton; a file that cannot be read is named to the user
    // and both memos stay as they were.
    void BitBtn1Click();

private:
    shell::UserInterface &m_ui;
    QString m_autor;
};

} // namespace pelmora::generation::php
