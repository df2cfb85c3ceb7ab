#pragma once

#include "designer/ScreenPreview.h"

#include "field_builder_fixture.h"

// The screen preview over page 1 "Clientes" of project 1 (whose USUARIO is the source's user),
// with the table row CLIENTE and its SELECT, and the source's edit boxes of the main window
// pointing at the field source. The source holds the clients 1 "Ana" and 2 "Bruno".
//
// The field rows, in their order on the screen (all edit-page fields except OBS):
//   ID     "Código"  LINHA 1, key, COMPRIMENTOEDIT 60          an edit
//   NOME   "Nome"    LINHA 1, COMPRIMENTOEDIT 200              an edit
//   EMAIL  "E-mail"  LINHA 1, TABELAORIGEM EMPRESA             a lookup box
//   ATIVO  " Ativo " LINHA 2, CHECKBOX "S" ("S"/"N")           a check box
//   SEXO   "Sexo"    LINHA 3, value list F, M, TIPOCAMPO "R"   a radio group
//   CIDADE "Cidade"  LINHA 3, value list, DROPDOWNCOUNT 2      a combo box
//   CPF    "CPF"     LINHA 4, TIPOCAMPO "I", TOPO 200, ESQUERDA 500, COLOR "$FF"   a picture
//   OBS    "Obs"     MARCADO1 "N"
class ScreenPreviewTest : public FieldDesignTest
{
protected:
    void SetUp() override;

    // Adds a field row of the table: the columns and their SQL values.
    void addField(const QString &campo, const QString &titulo, const QList<std::pair<QString, QString>> &columns);
    // Presses the shortcut button; the form's showing activates it.
    void openPreview();

    // The control of the data panel with that name; fails the test when there is none.
    const pelmora::designer::PreviewControl &control(const QString &name);
    int indexOf(const QString &name) { return preview->TestaComponente(name); }
    // A committed column of a field row of the table, as text.
    QString storedField(const QString &campo, const QString &column);

    int tabela = 0;
    pelmora::designer::ScreenPreview *preview = nullptr;
};
