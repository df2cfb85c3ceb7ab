/*
 * Hooks one menu item to a click handler that clears the work area before the converter is shown;
 * the handler holds the window by reference, so the window has to outlive the button's handler.
 */
#include "generation/commands/ConversorQRPMenu.h"

#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"
#include "designer/FirebirdAsp.h"

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;

void installConversorQRP(designer::FirebirdAsp &window)
{
    shell::ControlRegistry &c = window.controls();
    c.button(u"ConverterQRPparaPHP1"_s).setOnClick([&window](shell::Control &) {
        shell::ControlRegistry &controls = window.controls();
        controls.pageControl(u"PageControl1"_s).setVisible(false);
        controls.panel(u"PanelWeb"_s).setVisible(false);
        window.ui().showModal(ConversorQRPForm);
    });
}

} // namespace pelmora::generation::commands
