#pragma once

#include <QString>

namespace pelmora::shell {
class ControlRegistry;
}

namespace pelmora::designer {

class FirebirdAsp;

// Labels and shows the page commands of "Gerar Tela" (BitBtn16 the list or main page, BitBtn17 the
// edit page, BotaoDados the data script) and the field-property controls beside them by the open
// project's TIPO and the current page's TIPO; one setting also reads the current table row's
// EDITAVEL. Controls a setting does not name keep their state.
void MudaBotao(FirebirdAsp &window);
void MudaBotao(shell::ControlRegistry &controls, const QString &tipoProjeto, const QString &tipoPagina,
               const QString &editavel);

// Declares the field-property controls MudaBotao sets, as the main window's design has them: the group
// "Campo Checado?" (BotaoChecado), the check box w_CampoCheckBox, "Leitura Somente" (Label34) with
// DBComboBox4, "Linha" (Label47) with w_Linha, "Comprimento Edição" (Label53) with DBEdit14 and the
// group "Coordena Exata (CSS)" (GrupoCoordenadaExata).
void addPageCommandControls(shell::ControlRegistry &controls);

} // namespace pelmora::designer
