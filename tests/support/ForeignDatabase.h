#pragma once

#include <QString>

// An application database shaped as databases made elsewhere are: no audit columns and no ARQUIVOS
// table; character and integer keys, a two-column and a three-column key; a computed and an array
// column; decimal and floating-point columns; a one-character column whose CHECK accepts only NULL
// or '*'; a text blob; domains; foreign keys to tables without a NOME column (PAIS shows its first
// text column, MOEDA, which has none, its key).
//
// PAIS: 'BRA' Brasil, 'USA' Estados Unidos, '000' Nenhum. MOEDA: 1 (taxa 1), 2 (taxa 5.25).
// PRODUTO: 'P-1' "Café Nobre" (preço 12.50, destaque '*', Brasil). PEDIDO: 10 (Brasil, moeda 1).
// ITEMPEDIDO: (10, 1) of 'P-1'. ESTOQUE: (1, 'P-1', 'A01').
inline QString foreignDatabaseScript()
{
    return QStringLiteral(
        "create domain DPRECO as numeric(9,2);\n"
        "create domain DTEXTO as varchar(80);\n"
        "create table PAIS (CODIGO char(3) not null primary key, DESCRICAO DTEXTO);\n"
        "create table MOEDA (ID integer not null primary key, TAXA double precision);\n"
        "create table PRODUTO (CODIGO varchar(20) not null primary key, DESCRICAO DTEXTO, PRECO DPRECO, "
        "CUSTO decimal(15,4), PESO float, VOLUME double precision, "
        "DESTAQUE char(1) check (DESTAQUE is null or DESTAQUE = '*'), NOTAS blob sub_type text, "
        "DOBRO computed by (PRECO * 2), MEDIDAS integer[3], PAIS char(3) references PAIS (CODIGO));\n"
        "create table PEDIDO (NUMERO integer not null primary key, EMISSAO date, PAIS char(3) references PAIS (CODIGO), "
        "MOEDA integer references MOEDA (ID), TOTAL numeric(15,2));\n"
        "create table ITEMPEDIDO (PEDIDO integer not null references PEDIDO (NUMERO), LINHA smallint not null, "
        "PRODUTO varchar(20), QUANTIDADE integer, primary key (PEDIDO, LINHA));\n"
        "create table ESTOQUE (LOJA integer not null, PRODUTO varchar(20) not null, LOTE char(3) not null, "
        "SALDO numeric(9,2), primary key (LOJA, PRODUTO, LOTE));\n"
        "insert into PAIS values ('BRA', 'Brasil');\n"
        "insert into PAIS values ('USA', 'Estados Unidos');\n"
        "insert into PAIS values ('000', 'Nenhum');\n"
        "insert into MOEDA values (1, 1);\n"
        "insert into MOEDA values (2, 5.25);\n"
        "insert into PRODUTO (CODIGO, DESCRICAO, PRECO, CUSTO, PESO, VOLUME, DESTAQUE, NOTAS, PAIS) "
        "values ('P-1', 'Café Nobre', 12.50, 3.1416, 1.5, 2.25, '*', 'Torrado', 'BRA');\n"
        "insert into PEDIDO values (10, '2024-05-06', 'BRA', 1, 25);\n"
        "insert into ITEMPEDIDO values (10, 1, 'P-1', 2);\n"
        "insert into ESTOQUE values (1, 'P-1', 'A01', 7);\n");
}
