#include "languagemenu.h"

#include "dialogs.h"
#include "languagemanager.h"
#include "texts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace LanguageMenu {
namespace {

void markCurrent(QActionGroup *group, int localeId)
{
    for (QAction *item : group->actions())
        item->setChecked(item->data().toInt() == localeId);
}

// The window the menu belongs to, past the popups of its parent menus.
QWidget *ownerWindow(QMenu *menu)
{
    QWidget *widget = menu;
    while (qobject_cast<QMenu *>(widget))
        widget = widget->parentWidget();
    return widget ? widget->window() : nullptr;
}

} // namespace

void fill(QMenu *menu, LanguageManager &manager)
{
    menu->clear();
    // Earlier fills leave their group behind; one group per menu.
    for (QActionGroup *old : menu->findChildren<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const LanguageManager::Language &language : manager.languages()) {
        QAction *item = menu->addAction(language.englishName);
        item->setObjectName(QStringLiteral("mnuSprache%1").arg(language.localeId));
        item->setCheckable(true);
        item->setChecked(language.localeId == manager.currentLocaleId());
        item->setData(language.localeId);
        group->addAction(item);
        const int id = language.localeId;
        QObject::connect(item, &QAction::triggered, menu, [menu, group, &manager, id] {
            QString error;
            if (id == manager.currentLocaleId() || manager.switchTo(id, &error))
                return;
            // The language stays as it was, and so does the check mark.
            markCurrent(group, manager.currentLocaleId());
            Dialogs::inform(ownerWindow(menu), tx(TextId::SFehler), error);
        });
    }
    // The check mark follows every switch, also those not made from the menu.
    QObject::connect(&manager, &LanguageManager::languageChanged, group,
                     [group](int id) { markCurrent(group, id); });
}

} // namespace LanguageMenu
