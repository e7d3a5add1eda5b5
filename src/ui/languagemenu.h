#pragma once

class LanguageManager;
class QMenu;

namespace LanguageMenu {

// Fills `menu` with one radio item per language of the manager, captioned
// with the language's English name and carrying its locale id as data. The
// item of the language in use is checked; choosing an item switches to its
// language. Items already in the menu are replaced.
void fill(QMenu *menu, LanguageManager &manager);

} // namespace LanguageMenu
