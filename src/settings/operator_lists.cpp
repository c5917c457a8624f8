// The operator lists (operator_lists.h).
#include "settings/operator_lists.h"

std::vector<AccessCardRec> AccessCardList;
std::vector<PasswordRec> PasswordList;
std::vector<ChecklistRec> ChecklistList;

void OperatorLists_Size() {
  AccessCardList.assign(kAccessCardListSize + 1, AccessCardRec{});
  PasswordList.assign(kPasswordListSize + 1, PasswordRec{});
  ChecklistList.assign(kChecklistListSize + 1, ChecklistRec{});
}
