#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::php {

// The menus of a PHP project, in its folder: for every system of the project (the Sistema rows, in
// their order) menu<INDICE>.php, a fixed-top navigation bar of the system's active Menu rows that
// every page of the system includes, and once menu_horizontal1.php, a row of pills that switches
// between the systems. A project whose TIPOMENU is not "1" gets an empty menu_horizontal1.php and no
// system menu.
//
// Shows nothing; a file that cannot be saved throws GenerationError and ends the command. However it
// ends, Sistema goes back to its row and Menu is opened again on that system's active items.
void GeraMenuPHP(GenerationContext &context);

} // namespace pelmora::generation::php
