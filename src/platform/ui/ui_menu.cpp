// Menus: a menu bar with popups and items, attached to a dialog; items send
// UiMsg_Command(id, 0). Item state by command id or by position, as the
// screen-size submenu is checked and greyed by position. (Accelerators and
// hot keys are key handling, in ui_dialog.cpp.)
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/ui/ui_internal.h"

namespace {
struct UiMenuRec {
  QMenuBar* bar = nullptr;  // set for a bar
  QMenu* menu = nullptr;    // set for a popup
  UiHandle dlg = 0;         // the dialog it is attached to
  UiMenu parent = 0;
};
std::map<UiMenu, UiMenuRec> gUiMenus;
UiMenu gUiNextMenu = 0;

QWidget* UiQ_MenuWidget(UiMenu m) {
  auto it = gUiMenus.find(m);
  if (it == gUiMenus.end()) return nullptr;
  return it->second.bar ? static_cast<QWidget*>(it->second.bar) : it->second.menu;
}

// The item with a command id anywhere below a menu.
QAction* UiQ_FindItem(QWidget* w, int id) {
  if (!w) return nullptr;
  for (QAction* a : w->actions()) {
    if (a->menu()) {
      if (QAction* f = UiQ_FindItem(a->menu(), id)) return f;
    } else if (!a->isSeparator() && a->property("uiId").isValid() && a->property("uiId").toInt() == id) {
      return a;
    }
  }
  return nullptr;
}

QAction* UiQ_ItemAt(UiMenu m, int pos) {
  QWidget* w = UiQ_MenuWidget(m);
  if (!w || pos < 0 || pos >= w->actions().size()) return nullptr;
  return w->actions()[pos];
}

// The dialog a menu belongs to: its own attachment or its bar's.
UiHandle UiQ_MenuDialog(UiMenu m) {
  for (int guard = 0; guard < 100; ++guard) {
    auto it = gUiMenus.find(m);
    if (it == gUiMenus.end()) return 0;
    if (it->second.dlg) return it->second.dlg;
    m = it->second.parent;
  }
  return 0;
}
}  // namespace

UiMenu Ui_MenuCreateBar() {
  UiMenu h = ++gUiNextMenu;
  UiMenuRec r;
  r.bar = new QMenuBar;
  r.bar->setNativeMenuBar(false);
  gUiMenus[h] = r;
  return h;
}

UiMenu Ui_MenuAddPopup(UiMenu parent, const std::string& text) {
  auto it = gUiMenus.find(parent);
  if (it == gUiMenus.end()) return 0;
  QMenu* m = it->second.bar ? it->second.bar->addMenu(UiQ_Str(text)) : it->second.menu->addMenu(UiQ_Str(text));
  UiMenu h = ++gUiNextMenu;
  UiMenuRec r;
  r.menu = m;
  r.parent = parent;
  gUiMenus[h] = r;
  return h;
}

void Ui_MenuAddItem(UiMenu menu, int id, const std::string& text) {
  QWidget* w = UiQ_MenuWidget(menu);
  if (!w) return;
  auto* a = new QAction(w);
  if (text == "-") {
    a->setSeparator(true);
  } else {
    a->setText(UiQ_Str(text));
    a->setProperty("uiId", id);
    QObject::connect(a, &QAction::triggered, a, [menu, id] {
      UiHandle dlg = UiQ_MenuDialog(menu);
      if (dlg) UiQ_Command(dlg, id, UiCode_Clicked);
    });
  }
  w->addAction(a);
}

void Ui_MenuAttach(UiHandle dlg, UiMenu bar) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  auto it = gUiMenus.find(bar);
  if (!d || !d->w || it == gUiMenus.end() || !it->second.bar) return;
  if (d->style & UiD_Child) return;
  it->second.dlg = dlg;
  d->menu = bar;
  d->menuBar = it->second.bar;
  // The window grows by the bar's height, so that the client area (where
  // the controls are) keeps the size the dialog asked for.
  it->second.bar->setParent(d->w);
  int mh = it->second.bar->sizeHint().height();
  QSize s = d->client ? d->client->size() : d->w->size();
  d->w->setFixedSize(s.width(), s.height() + mh);
  it->second.bar->setGeometry(0, 0, s.width(), mh);
  if (d->client) d->client->setGeometry(0, mh, s.width(), s.height());
  it->second.bar->show();
}

// One pass for a whole destroyed subtree: each menu's dialog is resolved
// before any record goes, so that a popup whose bar goes in the same pass
// still finds its dialog and goes too.
void UiQ_DestroyMenusOf(const std::vector<UiHandle>& dialogs) {
  std::vector<UiMenu> gone;
  for (const auto& [m, r] : gUiMenus) {
    const UiHandle dlg = UiQ_MenuDialog(m);
    if (dlg && std::find(dialogs.begin(), dialogs.end(), dlg) != dialogs.end()) gone.push_back(m);
  }
  for (UiMenu m : gone) gUiMenus.erase(m);
}

void Ui_MenuSetText(UiMenu menu, int id, const std::string& text) {
  if (QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id)) a->setText(UiQ_Str(text));
}

std::string Ui_MenuText(UiMenu menu, int id) {
  QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id);
  return a ? UiQ_Std(a->text()) : std::string();
}

void Ui_MenuCheck(UiMenu menu, int id, bool on) {
  if (QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id)) {
    a->setCheckable(true);
    a->setChecked(on);
  }
}

bool Ui_MenuIsChecked(UiMenu menu, int id) {
  QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id);
  return a && a->isChecked();
}

void Ui_MenuEnable(UiMenu menu, int id, bool on) {
  if (QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id)) a->setEnabled(on);
}

bool Ui_MenuIsEnabled(UiMenu menu, int id) {
  QAction* a = UiQ_FindItem(UiQ_MenuWidget(menu), id);
  return a && a->isEnabled();
}

void Ui_MenuCheckAt(UiMenu menu, int pos, bool on) {
  if (QAction* a = UiQ_ItemAt(menu, pos)) {
    a->setCheckable(true);
    a->setChecked(on);
  }
}

void Ui_MenuEnableAt(UiMenu menu, int pos, bool on) {
  if (QAction* a = UiQ_ItemAt(menu, pos)) a->setEnabled(on);
}

int Ui_MenuItemCount(UiMenu menu) {
  QWidget* w = UiQ_MenuWidget(menu);
  return w ? static_cast<int>(w->actions().size()) : 0;
}

int Ui_MenuIdAt(UiMenu menu, int pos) {
  QAction* a = UiQ_ItemAt(menu, pos);
  if (!a || a->isSeparator() || a->menu()) return 0;
  return a->property("uiId").toInt();
}

// The harness chooses items through the same action a click would trigger.
bool UiQ_MenuTrigger(UiHandle dlg, int id) {
  UiDlgRec* d = UiQ_Dlg(dlg);
  if (!d || !d->menu) return false;
  QAction* a = UiQ_FindItem(UiQ_MenuWidget(d->menu), id);
  if (!a || !a->isEnabled()) return false;
  a->trigger();
  return true;
}
