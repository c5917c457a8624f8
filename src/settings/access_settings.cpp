// The access-control settings instances and single-instance fields, defined once.
#include "settings/access_settings.h"

// Holds the storage behind the access-control settings: two whole records for the module's side
// and the edited side, plus the values that exist once. Many globals here are references, so
// several names reach one stored value and a write through one shows through the others. The two
// image encoders read the New record, the single values and the unsuffixed list descriptors, and
// reach the authorization codes through the pointer table at the end.
AccessCtrlSettings gAccCur, gAccNew;
AccessCtrlSettings& gAccessCtrlCur = gAccCur;
AccessCtrlSettings& gAccessCtrlNew = gAccNew;
std::string& gAcc_ImpactDataEditDate = gAccNew.ImpactDataEditDate;
// The target is defined further down; the header's extern declaration makes it nameable here, and
// binding needs only its address, not its value.
int32_t& gAcc_ChecklistEngineOffCount = gAcc_ChecklistGroup1Count;
int32_t& gAcc_ChecklistFontSizeCode = gAcc_ChecklistMode;
int32_t& gAcc_ProgramEcmClock = gAcc_SetEcmDateTime;
int32_t& gAcc_ProgramEcmWithDateAndTime = gAcc_SetEcmDateTime;
uint16_t& gAcc_VehicleAccessAuthorizationG1Copy = gAcc_Group1Code1Mirror;

// These eight bytes are stored apart from the OperatorActions array. Chk_AccessCtrl_ExtDs2 copies
// the array, so a change made only here does not reach that image.
uint8_t gAcc_AccessOperatorActionsCritic{};
uint8_t gAcc_AccessOperatorActionsCritic2{};
uint8_t gAcc_AccessOperatorActionsLicExp{};
uint8_t gAcc_AccessOperatorActionsLicExp2{};
uint8_t gAcc_AccessOperatorActionsNewDri{};
uint8_t gAcc_AccessOperatorActionsNewDri2{};
uint8_t gAcc_AccessOperatorActionsServic{};
uint8_t gAcc_AccessOperatorActionsServic2{};
int32_t gAcc_CalibrateOrientationChecked{};
int32_t gAcc_ChecklistGroup1Count{};
// The encoder does not send this count. It derives the engine-running items as gChecklistCount
// less the engine-off count, for example 20 - 12 = 8.
int32_t gAcc_ChecklistGroup2Count{};
int32_t gAcc_ChecklistMode{};
int32_t gAcc_ChecklistRandomize{};
uint16_t gAcc_ChecklistWord61{};
int32_t gAcc_FeatureWord{};
// Not in gAccAuthorizationCodes, so changing it leaves the encoded codes as they are.
uint16_t gAcc_Group1Code1Mirror{};
// Both encoders send this global, not the RFIDCardType member of gAccNew.
uint16_t gAcc_RFIDCardType{};
uint16_t gAcc_ResetAuthorizationCode1{};
uint16_t gAcc_ResetAuthorizationCode2{};
uint16_t gAcc_ResetAuthorizationCode3{};
uint16_t gAcc_ResetAuthorizationCode4{};
int32_t gAcc_SetEcmDateTime{};
// The definitions run in name order, with G10 ahead of G2; the sending order comes from the
// pointer table alone.
uint16_t gAcc_VehicleAccessAuthorizationG{};
uint16_t gAcc_VehicleAccessAuthorizationG10{};
uint16_t gAcc_VehicleAccessAuthorizationG11{};
uint16_t gAcc_VehicleAccessAuthorizationG12{};
uint16_t gAcc_VehicleAccessAuthorizationG13{};
uint16_t gAcc_VehicleAccessAuthorizationG14{};
uint16_t gAcc_VehicleAccessAuthorizationG15{};
uint16_t gAcc_VehicleAccessAuthorizationG16{};
uint16_t gAcc_VehicleAccessAuthorizationG17{};
uint16_t gAcc_VehicleAccessAuthorizationG18{};
uint16_t gAcc_VehicleAccessAuthorizationG19{};
uint16_t gAcc_VehicleAccessAuthorizationG2{};
uint16_t gAcc_VehicleAccessAuthorizationG20{};
uint16_t gAcc_VehicleAccessAuthorizationG21{};
uint16_t gAcc_VehicleAccessAuthorizationG22{};
uint16_t gAcc_VehicleAccessAuthorizationG23{};
uint16_t gAcc_VehicleAccessAuthorizationG24{};
uint16_t gAcc_VehicleAccessAuthorizationG3{};
uint16_t gAcc_VehicleAccessAuthorizationG4{};
uint16_t gAcc_VehicleAccessAuthorizationG5{};
uint16_t gAcc_VehicleAccessAuthorizationG6{};
uint16_t gAcc_VehicleAccessAuthorizationG7{};
uint16_t gAcc_VehicleAccessAuthorizationG8{};
uint16_t gAcc_VehicleAccessAuthorizationG9{};
// Separate storage from gAcc_ChecklistWord61; this is the word the generation-2 image carries.
uint16_t gAcc_Xds2Word61{};

int32_t gAccessCardCount_Cur, gAccessCardCount;
int32_t gPasswordCount_Cur, gPasswordCount;
int32_t gChecklistCount_Cur, gChecklistCount;
// The encoders read month at characters 1-2, day at 4-5 and year from 7, so "03/15/2024" gives 3,
// 15, 2024. An empty text gives three zeros.
std::string gAccessCardListDate_Cur, gAccessCardListDate;
std::string gPasswordListDate_Cur, gPasswordListDate;
std::string gChecklistListDate_Cur, gChecklistListDate;
std::string& gAccessCardFileDate_Cur = gAccessCardListDate_Cur;
std::string& gAccessCardFileDate = gAccessCardListDate;
std::string& gPasswordFileDate_Cur = gPasswordListDate_Cur;
std::string& gPasswordFileDate = gPasswordListDate;
std::string& gChecklistFileDate_Cur = gChecklistListDate_Cur;
std::string& gChecklistFileDate = gChecklistListDate;
int32_t& gChecklistEngOffCount = gAcc_ChecklistGroup1Count;
int32_t& gChecklistEngOnCount = gAcc_ChecklistGroup2Count;
int32_t& gChecklistFontCode = gAcc_ChecklistMode;
int32_t& gChecklistRandomize = gAcc_ChecklistRandomize;

// Position decides the byte: entry i goes to 57 + i in the first structure and 27 + i in the
// second, so entry 4 lands on 61 or 31. Only the low byte is sent, 0x0134 as 0x34. Keep all 28
// entries filled, since a missing one becomes a null pointer that Codes dereferences.
uint16_t* const gAccAuthorizationCodes[kAccAuthorizationCodeCount] = {
    &gAcc_ResetAuthorizationCode1,       &gAcc_ResetAuthorizationCode2,       &gAcc_ResetAuthorizationCode3,
    &gAcc_ResetAuthorizationCode4,       &gAcc_VehicleAccessAuthorizationG,   &gAcc_VehicleAccessAuthorizationG2,
    &gAcc_VehicleAccessAuthorizationG3,  &gAcc_VehicleAccessAuthorizationG4,  &gAcc_VehicleAccessAuthorizationG5,
    &gAcc_VehicleAccessAuthorizationG6,  &gAcc_VehicleAccessAuthorizationG7,  &gAcc_VehicleAccessAuthorizationG8,
    &gAcc_VehicleAccessAuthorizationG9,  &gAcc_VehicleAccessAuthorizationG10, &gAcc_VehicleAccessAuthorizationG11,
    &gAcc_VehicleAccessAuthorizationG12, &gAcc_VehicleAccessAuthorizationG13, &gAcc_VehicleAccessAuthorizationG14,
    &gAcc_VehicleAccessAuthorizationG15, &gAcc_VehicleAccessAuthorizationG16, &gAcc_VehicleAccessAuthorizationG17,
    &gAcc_VehicleAccessAuthorizationG18, &gAcc_VehicleAccessAuthorizationG19, &gAcc_VehicleAccessAuthorizationG20,
    &gAcc_VehicleAccessAuthorizationG21, &gAcc_VehicleAccessAuthorizationG22, &gAcc_VehicleAccessAuthorizationG23,
    &gAcc_VehicleAccessAuthorizationG24};
