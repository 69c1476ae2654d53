#pragma once

namespace runtime {
class Forms;
}

namespace launcher {

// Makes every screen of the launcher known to `forms`: Logo, MainMenu, ABOUT and the
// report screens of the Module table.
void declareScreens(runtime::Forms& forms);

} // namespace launcher
