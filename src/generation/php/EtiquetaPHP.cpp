/*
 * Writes the PHP page of a printed wristband and saves it in the project's etiqueta folder.
 * GeraEtiquetaPHP reads the page's tables and SQL, turns down a design with faults before it
 * touches the disk, and hands the rest to Etiqueta. The PHP block at the top of the generated body
 * loads the record into variables named after the fields, and the HTML below it echoes those
 * variables, so both halves must name a field through variavel.
 */
#include "generation/php/EtiquetaPHP.h"

#include "generation/php/PaginasImpressas.h"
#include "generation/support/Refusals.h"
#include "generation/php/TelaDetalhesModelo.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"

#include <QDir>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
using namespace tela;

namespace {

// The page is 40 by 3.5 cm and the band 29 by 2.5 cm, which leaves 11 cm of length and 1 cm of
// height around it.
const char16_t *const EstiloDaPulseira = uR"css(<style>
body {
	font-family: Arial, sans-serif; /* Fonte da página */
	margin: 0;
	padding: 0;
	display: flex;
	justify-content: center; /* Centraliza na horizontal */
	align-items: center; /* Centraliza na vertical */
	background-color: #f0f0f0;
	height: 100%;
}
@page {
	size: 40cm 3.5cm; /* Tamanho da página */
	margin: 0; /* Sem margens */
}
.pulseira {
	width: 29cm; /* Largura da pulseira */
	height: 2.5cm; /* Altura da pulseira */
	background-color: white;
	justify-content: center;
	align-items: center;
}
.info {
	display: flex;
	flex-direction: column; /* Uma informação abaixo da outra */
	margin-bottom: 3px;
	text-align: center;
}
.nome, .id, .data {
	font-size: 16px; /* Tamanho do texto */
}
</style>)css";

// Gives a field's PHP variable, in lower case: NOME becomes $nome. Fields of two tables that share
// a name share the variable too.
QString variavel(const model::Field &c)
{
    return u'$' + c.campo.toLower();
}

class Etiqueta
{
public:
    Etiqueta(const QList<model::Table> &tabelas, const QString &sql, const QString &servidor)
        : m_tabelas(tabelas)
        , m_sql(sql)
        , m_servidor(servidor)
    {
    }

    LineBuffer escreve()
    {
        m_texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s
                << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"_s
                << u"<title>Pulseira</title>"_s << QString::fromUtf16(EstiloDaPulseira) << u"</head>"_s << u"<body>"_s
                << u"<div class=\"pulseira\">"_s;
        dados();
        layout();
        m_texto << u"</div>"_s << u"</body>"_s << u"</html>"_s;
        return m_texto;
    }

private:
    void dados()
    {
        m_texto << u"<?php"_s << QString() << u"if ( ! session_id() ) @ session_start();"_s;
        exigeUsuario(m_texto);
        m_texto << u"include \"../conexao.php\";"_s << u"include \"../funcoes.php\";"_s
                << u"$atitude = "_s + leituraDaAtitude() + u';';
        // The added condition names alias A, so the table's SQL has to call its main table A. The
        // one placeholder takes $atitude.
        consultaProtegida(m_texto, u"$tabela"_s, phpDoubleQuoted(comCondicao(m_sql, u"A.ID = ?"_s)), u"[$atitude]"_s);
        // Each variable gets an empty start value, once per name, so that the page still prints
        // its frame and titles when the query finds no row. Fields ID and NOME, and NOME again in
        // a second table, give $id and $nome.
        QStringList vistas;
        for (const model::Table &t : m_tabelas) {
            for (const model::Field &c : t.campos) {
                if (!vistas.contains(variavel(c)))
                    vistas += variavel(c);
            }
        }
        // The barcode reads $id, so it is declared even when no table has an ID field.
        if (!vistas.contains(u"$id"_s))
            vistas += u"$id"_s;
        for (const QString &v : vistas)
            m_texto << v + u" = '';"_s;
        // With several rows the last one stays in the variables, as each pass overwrites them.
        m_texto << u"foreach ($tabela as $row) {"_s;
        for (const model::Table &t : m_tabelas) {
            for (const model::Field &c : t.campos)
                m_texto << variavel(c) + u" = $row["_s + phpDoubleQuoted(c.campo) + u"] ?? '';"_s;
        }
        m_texto << u"}"_s << u"?>"_s;
    }

    void layout()
    {
        m_texto << u"<table style=\"font-weight: bold; margin-top: 10px;\">"_s << u"<tr>"_s << u"<td>"_s
                << u"<table style=\"margin-left: 100px;\"><tr><td><IMG src=\"/LOGO.jpg\" width=\"75\" height=\"75\"></td></tr></table>"_s
                << u"</td>"_s << u"<td>"_s;
        // Without a host the cell stays empty but is still written, so the columns after it keep
        // their place.
        if (!m_servidor.isEmpty())
            m_texto << u"<table style=\"margin-left: 30px;\"><tr><td><IMG src=\"https://%1/barcode.ashx?data=<?= "
                       "urlencode((string) $id) ?>\" width=\"75\" height=\"75\"></td></tr></table>"_s.arg(htmlEscaped(m_servidor));
        m_texto << u"</td>"_s << u"<td>"_s << u"<table style=\"margin-left: 100px; width: 100%;\">"_s << u"<tr></tr>"_s;
        linhas();
        m_texto << u"</table>"_s << u"</td>"_s << u"</tr>"_s << u"</table>"_s;
    }

    // From the first field: the runs of lines 1, 2 and 3, then the next field is passed over.
    void linhas()
    {
        // Only the last table's fields are printed, though dados loads those of every table.
        // GeraEtiquetaPHP has already returned if the list is empty.
        const QList<model::Field> &campos = m_tabelas.last().campos;
        qsizetype i = 0;
        while (i < campos.size()) {
            for (const int linha : {1, 2, 3}) {
                m_texto << u"<tr>"_s;
                // Takes a run of fields with the same LINHA: 1, 1, 2 gives a row of two cells, a
                // row of one and an empty third row. Both values go in through one arg call, so a
                // %2 inside a title stays text.
                for (; i < campos.size() && campos.at(i).linha.toInt() == linha; ++i)
                    m_texto << u"<td><span class=\"nome\">%1: %2</span></td>"_s.arg(htmlEscaped(campos.at(i).titulo),
                                                                                 ecoaEscapado(variavel(campos.at(i))));
                m_texto << u"</tr>"_s;
            }
            ++i;
        }
    }

    const QList<model::Table> &m_tabelas;
    QString m_sql;
    QString m_servidor;
    LineBuffer m_texto;
};

} // namespace

void GeraEtiquetaPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString arquivo = nomeArquivo.toLower() + u".php"_s;
    const QString sql = texto(dados.Tabelas, u"STRINGSQL"_s).trimmed();
    const QList<model::Table> tabelas = model::readTables(dados);
    if (tabelas.isEmpty())
        return;
    FaltasDoDesenho recusa;
    if (sql.isEmpty())
        recusa.faltas += u"a tabela %1 não tem SQL."_s.arg(tabelas.first().nome);
    for (const model::Table &t : tabelas) {
        // Each name becomes a PHP variable and an array key in the page.
        for (const model::Field &c : t.campos)
            recusa.anotaNome(c.campo);
    }
    if (!recusa.vazia()) {
        context.mensagem(recusa.mensagem(arquivo));
        return;
    }
    const QString servidor = dados.Configx.readString(u"main"_s, u"codigobarras"_s, QString()).trimmed();
    const OutputFolder output(texto(dados.Projeto, u"CAMINHO"_s));
    // The page includes ../conexao.php and ../funcoes.php, so it has to sit exactly one folder
    // below those files.
    const QString pasta = output.below({u"etiqueta"_s}, LetterCase::Lower);
    const QString caminho = output.below({u"etiqueta"_s, arquivo}, LetterCase::Lower);
    createOneLevel(context, pasta, QDir::toNativeSeparators(pasta));
    saveLines(caminho, Etiqueta(tabelas, sql, servidor).escreve().lines(), FileEncoding::Utf8WithBom);
    // A missing host is no refusal: the label is already saved, and the message only tells that
    // the barcode was left out.
    if (servidor.isEmpty())
        context.mensagem(u"A etiqueta %1 foi gerada sem o código de barras: o servidor das imagens não está "
                         "definido (config.ini, [main] codigobarras)."_s.arg(QDir::toNativeSeparators(caminho)));
}

} // namespace pelmora::generation::php
