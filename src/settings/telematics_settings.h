// The telematics settings record, product group 8: its Current and New
// instances, the single-instance fields, the fault-report word, the module
// daylight-saving rule (EcmClockTexts) and the PC clock view (gPcClock).
//
// Every field is declared once, in TELEM_FIELDS: a field that the module
// pages and files call gTelem_Foo_Cur is the member Foo of gTelemCur (its _New twin
// is Foo of gTelemNew); a field written gTelem_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in TELEM_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Telem_VisitFields and
// Telem_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// gTelem_1OrMoreEMailsConfigured_Cur, whose field name begins with a digit,
// is the member _1OrMoreEMailsConfigured.

// clang-format off
#define TELEM_FIELDS(X) \
  X(int32_t, _1OrMoreEMailsConfigured) \
  X(int32_t, Apps1And2FaultON) \
  X(int32_t, Apps1FaultON) \
  X(int32_t, Apps2FaultON) \
  X(int32_t, AppsAccuracyFaultON) \
  X(int32_t, AppsFaultSummary) \
  X(int32_t, AssignedVehicleGroupNo) \
  X(int32_t, AssignedVehicleID) \
  X(int32_t, CAN1FaultON) \
  X(int32_t, CAN2FaultON) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_2) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_3) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_4) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_5) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_6) \
  X(int32_t, CANAlarmsEngineCoolantLevelLow_7) \
  X(Real, CANAlarmsEngineCoolantLevelLow_8) \
  X(Real, CANAlarmsEngineOilLevelLowThre) \
  X(int32_t, CANAlarmsIncludeEngineCoolantT) \
  X(int32_t, CANAlarmsIncludeEngineOilPress) \
  X(int32_t, CANAlarmsIncludeFuelLevelSelec) \
  X(int32_t, CANAlarmsIncludeTransmissionFl) \
  X(int32_t, CANAlarmsIncludeVehicleIDSelec) \
  X(Real, CANAlarmsTransmissionFluidLeve) \
  X(int32_t, CANAlarmsWord1) \
  X(int32_t, CANAlarmsWord2) \
  X(int32_t, CANConfigured) \
  X(int32_t, CANCriticalAlarmParametersSet) \
  X(int32_t, CANCriticalAshLoadSelected) \
  X(int32_t, CANCriticalBatteryVoltageSelec) \
  X(Real, CANCriticalBatteryVoltageThres) \
  X(int32_t, CANCriticalCheckEngineLightSel) \
  X(Real, CANCriticalDPFSootLoadThreshol) \
  X(int32_t, CANCriticalEngineCoolantTempSe) \
  X(Real, CANCriticalEngineCoolantTempTh) \
  X(int32_t, CANCriticalEngineOilPressureSe) \
  X(Real, CANCriticalEngineOilPressureTh) \
  X(int32_t, CANCriticalFuelLevelSelected) \
  X(Real, CANCriticalFuelLevelThresholdP) \
  X(int32_t, CANCriticalHourMeterSelected) \
  X(int32_t, CANCriticalInchingSwitchStatus) \
  X(int32_t, CANCriticalOdometerSelected) \
  X(int32_t, CANCriticalSootLoadSelected) \
  X(int32_t, CANCriticalTotalFuelUsedSelect) \
  X(int32_t, CANCriticalTotalIdleTimeSelect) \
  X(int32_t, CANCriticalTransmissionFluidTe) \
  X(Real, CANCriticalTransmissionFluidTe_2) \
  X(int32_t, CANCriticalVINNoSelected) \
  X(int32_t, CANFaultON) \
  X(int32_t, CANFordSelected) \
  X(int32_t, CANGenericSelected) \
  X(int32_t, CANHSGMLANSelected) \
  X(int32_t, CANSAEJ1939Selected) \
  X(int32_t, CANSendOnImpactBrakePedalStatu) \
  X(int32_t, CANSendOnImpactEngineRPMSelect) \
  X(int32_t, CANSendOnImpactLandSpeedSelect) \
  X(int32_t, CANSendOnImpactPercentThrottle) \
  X(Real, CANSendOnImpactSeatBeltStatusS) \
  X(int32_t, CANSendOnImpactSeatSwitchStatu) \
  X(int32_t, CANSendOnImpactSteeringAngleSe) \
  X(int32_t, CANSendOnImpactTransmissionGea) \
  X(int32_t, CANSendOnImpactVehicleIDSelect) \
  X(int32_t, CANTurnedON) \
  X(int32_t, CANTypeTurnedON) \
  X(std::string, ClockDate) \
  X(std::string, ClockTime) \
  X(std::string, Company) \
  X(int32_t, DataPortAccessControlECMSelect) \
  X(int32_t, DataPortArdo1ECMSelected) \
  X(int32_t, DataPortConfigured) \
  X(int32_t, DataPortIncludeCurrentSpeedLim) \
  X(int32_t, DataPortIncludeHourMeterSelect) \
  X(int32_t, DataPortIncludeLandSpeedHzSele) \
  X(int32_t, DataPortIncludePercentThrottle) \
  X(int32_t, DataPortIncludeSeatSwitchSelec) \
  X(int32_t, DataPortIncludeVehcileTypeSele) \
  X(int32_t, DataPortIncludeXYImpactsSelect) \
  X(int32_t, DataPortIncludeZImpactsSelecte) \
  X(int32_t, DataPortTessarinECMSelected) \
  X(int32_t, DataPortTessarinECMSelected_2) \
  X(uint16_t, DataPortTurnedON) \
  X(int32_t, DataPortTypeTurnedON) \
  X(int32_t, DisplayConfigured) \
  X(int32_t, DisplayTurnedON) \
  X(int32_t, DstBiasMin) \
  X(std::string, EMailAddress1) \
  X(std::string, EMailAddress2) \
  X(std::string, EMailAddress3) \
  X(std::string, EMailAddress4) \
  X(std::string, EMailAddress5) \
  X(std::string, EMailBody) \
  X(std::string, EMailExtra1) \
  X(std::string, EMailExtra2) \
  X(std::string, EMailExtra3) \
  X(std::string, EMailExtra4) \
  X(std::string, EMailExtra5) \
  X(int32_t, EMailFaultON) \
  X(std::string, EMailFrom) \
  X(std::string, EMailPassword) \
  X(int32_t, EMailPortNo) \
  X(std::string, EMailServer) \
  X(std::string, EMailSubject) \
  X(int32_t, EMailTLSSecureTurnedON) \
  X(std::string, EMailUsername) \
  X(std::string, EcmDate) \
  X(std::string, EcmDateText) \
  X(int32_t, EcmDstBias) \
  X(std::string, EcmTime) \
  X(std::string, EcmTimeText) \
  X(int32_t, EcmTimeZoneBias) \
  X(uint16_t, EventCount) \
  X(std::string, FacilityName) \
  X(int32_t, FaultBit8) \
  X(uint16_t, FaultBits) \
  X(int32_t, FaultReportBit14) \
  X(int32_t, FaultReportBit15) \
  X(Real, HourMeter) \
  X(int32_t, HourMeterFlagBit0) \
  X(int32_t, HourMeterFlagBit1) \
  X(int32_t, HourMeterFlagBit10) \
  X(int32_t, HourMeterFlagBit11) \
  X(int32_t, HourMeterFlagBit12) \
  X(int32_t, HourMeterFlagBit13) \
  X(int32_t, HourMeterFlagBit2) \
  X(int32_t, HourMeterFlagBit3) \
  X(int32_t, HourMeterFlagBit5) \
  X(int32_t, HourMeterFlagBit6) \
  X(int32_t, HourMeterFlagBit7) \
  X(int32_t, HourMeterFlagBit8) \
  X(int32_t, HourMeterFlagBit9) \
  X(int32_t, HourMeterFlags) \
  X(int32_t, ImpactCalibrate) \
  X(int32_t, ImpactXYFaultExtra) \
  X(int32_t, ImpactXYFaultFlag2) \
  X(int32_t, ImpactXYFaultON) \
  X(int32_t, ImpactZFaultExtra) \
  X(int32_t, ImpactZFaultFlag2) \
  X(int32_t, ImpactZFaultON) \
  X(int32_t, InternalImpactSensorConfigured) \
  X(uint16_t, InternalImpactSensorTurnedON) \
  X(uint16_t, LoggedEventCount) \
  X(int32_t, MQTTFaultON) \
  X(int32_t, MQTTTLSSecureTurnedON) \
  X(int32_t, MaintenanceAnnuallyCalendar) \
  X(Real, MaintenanceAnnuallyCalendarDaysFromToday) \
  X(int32_t, MaintenanceAnnuallyHourMeter) \
  X(std::string, MaintenanceAnnuallyResetDate) \
  X(Real, MaintenanceAnnuallyTripOnCalen) \
  X(Real, MaintenanceAnnuallyTripOnCalen_2) \
  X(Real, MaintenanceAnnuallyTripOnHourM) \
  X(Real, MaintenanceAnnuallyTripOnHourM_2) \
  X(int32_t, MaintenanceBienniallyCalendar) \
  X(Real, MaintenanceBienniallyCalendarDaysFromToday) \
  X(int32_t, MaintenanceBienniallyHourMeter) \
  X(std::string, MaintenanceBienniallyResetDate) \
  X(Real, MaintenanceBienniallyTripOnCal) \
  X(Real, MaintenanceBienniallyTripOnCal_2) \
  X(Real, MaintenanceBienniallyTripOnHou) \
  X(Real, MaintenanceBienniallyTripOnHou_2) \
  X(int32_t, MaintenanceCustom1Calendar) \
  X(Real, MaintenanceCustom1CalendarDaysFromToday) \
  X(int32_t, MaintenanceCustom1HourMeter) \
  X(std::string, MaintenanceCustom1ResetDate) \
  X(Real, MaintenanceCustom1TripOnCalend) \
  X(Real, MaintenanceCustom1TripOnCalend_2) \
  X(Real, MaintenanceCustom1TripOnHourMe) \
  X(Real, MaintenanceCustom1TripOnHourMe_2) \
  X(int32_t, MaintenanceCustom2Calendar) \
  X(Real, MaintenanceCustom2CalendarDaysFromToday) \
  X(int32_t, MaintenanceCustom2HourMeter) \
  X(std::string, MaintenanceCustom2ResetDate) \
  X(Real, MaintenanceCustom2TripOnCalend) \
  X(Real, MaintenanceCustom2TripOnCalend_2) \
  X(Real, MaintenanceCustom2TripOnHourMe) \
  X(Real, MaintenanceCustom2TripOnHourMe_2) \
  X(std::string, MaintenanceMaintenanceReferenc) \
  X(std::string, MaintenanceMaintenanceReferenc_2) \
  X(Real, MaintenanceMaintenanceReferenc_3) \
  X(int32_t, MaintenanceMonthlyCalendar) \
  X(Real, MaintenanceMonthlyCalendarDaysFromToday) \
  X(int32_t, MaintenanceMonthlyHourMeter) \
  X(std::string, MaintenanceMonthlyResetDate) \
  X(Real, MaintenanceMonthlyTripOnCalend) \
  X(Real, MaintenanceMonthlyTripOnCalend_2) \
  X(Real, MaintenanceMonthlyTripOnHourMe) \
  X(Real, MaintenanceMonthlyTripOnHourMe_2) \
  X(int32_t, MaintenanceQuarterlyCalendar) \
  X(Real, MaintenanceQuarterlyCalendarDaysFromToday) \
  X(int32_t, MaintenanceQuarterlyHourMeter) \
  X(std::string, MaintenanceQuarterlyResetDate) \
  X(Real, MaintenanceQuarterlyTripOnCale) \
  X(Real, MaintenanceQuarterlyTripOnCale_2) \
  X(Real, MaintenanceQuarterlyTripOnHour) \
  X(Real, MaintenanceQuarterlyTripOnHour_2) \
  X(int32_t, MaintenanceSemiAnnuallyCalenda) \
  X(Real, MaintenanceSemiAnnuallyCalendarDaysFromToday) \
  X(int32_t, MaintenanceSemiAnnuallyHourMet) \
  X(std::string, MaintenanceSemiAnnuallyResetDate) \
  X(Real, MaintenanceSemiAnnuallyTripOnC) \
  X(Real, MaintenanceSemiAnnuallyTripOnC_2) \
  X(Real, MaintenanceSemiAnnuallyTripOnH) \
  X(Real, MaintenanceSemiAnnuallyTripOnH_2) \
  X(int32_t, MaintenanceSpeed4OnMaintExpira) \
  X(uint16_t, MaintenanceStatus) \
  X(uint16_t, MaintenanceTripFlags) \
  X(Real, MaintenanceWarnAtXPct) \
  X(int32_t, MaintenanceWarnAtXPctON) \
  X(int32_t, Option15On) \
  X(int32_t, OptionBits) \
  X(int32_t, PasswordHiddenTurnedON) \
  X(int32_t, ProductivityEngineAboveIdleTim) \
  X(int32_t, ProductivityEngineAtIdleTimeMi) \
  X(int32_t, ProductivityEngineOffTimeMin) \
  X(Real, ProductivityEngineOnTimeMin) \
  X(int32_t, ProductivityFlagBit0) \
  X(int32_t, ProductivityFlagBit1) \
  X(int32_t, ProductivityFlagBit2) \
  X(int32_t, ProductivityFlagBit3) \
  X(int32_t, ProductivityFlagBit4) \
  X(int32_t, ProductivityFlagBit5) \
  X(int32_t, ProductivityFlagBit6) \
  X(int32_t, ProductivityFlagBit7) \
  X(int32_t, ProductivityFlagBit8) \
  X(int32_t, ProductivityFootBrakeCounter) \
  X(int32_t, ProductivityGearShiftCounter) \
  X(int32_t, ProductivityMastOpsCounter) \
  X(int32_t, ProductivityThrottleOpsCounter) \
  X(int32_t, ProductivityTransmissionInGear) \
  X(int32_t, ReportSchedulerAlarmIncludeOpe) \
  X(int32_t, ReportSchedulerAlarmIncludeSel) \
  X(int32_t, ReportSchedulerAlarmIncludeSel_2) \
  X(int32_t, ReportSchedulerAlarmSendSelect) \
  X(int32_t, ReportSchedulerCriticalInclude) \
  X(int32_t, ReportSchedulerCriticalInclude_2) \
  X(int32_t, ReportSchedulerCriticalInclude_3) \
  X(int32_t, ReportSchedulerCriticalInclude_4) \
  X(int32_t, ReportSchedulerCriticalInclude_5) \
  X(int32_t, ReportSchedulerCriticalSendSel) \
  X(int32_t, ReportSchedulerImpactIncludeHo) \
  X(int32_t, ReportSchedulerImpactIncludeSe) \
  X(int32_t, ReportSchedulerImpactIncludeSe_2) \
  X(int32_t, ReportSchedulerImpactSendOnImp) \
  X(int32_t, ReportSchedulerImpactSendOnImp_2) \
  X(int32_t, ReportSchedulerImpactSendOnImp_3) \
  X(int32_t, ReportSchedulerLogIncludeAccel) \
  X(int32_t, ReportSchedulerLogIncludeOpera) \
  X(int32_t, ReportSchedulerLogIncludeSelec) \
  X(Real, ReportSchedulerLogLogDurationM) \
  X(int32_t, ReportSchedulerLogLogRepeatTim) \
  X(int32_t, ReportSchedulerLogNumberOfLogg) \
  X(int32_t, ReportSchedulerLogSendSelected) \
  X(int32_t, ReportSchedulerMaintenanceIncl) \
  X(int32_t, ReportSchedulerMaintenanceIncl_2) \
  X(int32_t, ReportSchedulerMaintenanceSend) \
  X(int32_t, ReportSchedulerOSHACheckListIn) \
  X(int32_t, ReportSchedulerOSHACheckListIn_2) \
  X(int32_t, ReportSchedulerOSHACheckListSe) \
  X(int32_t, ReportSchedulerProductivityInc) \
  X(int32_t, ReportSchedulerProductivityInc_2) \
  X(int32_t, ReportSchedulerProductivitySen) \
  X(int32_t, ReportSchedulerScheduleInclude) \
  X(int32_t, ReportSchedulerScheduleInclude_2) \
  X(int32_t, ReportSchedulerScheduleInclude_3) \
  X(int32_t, ReportSchedulerScheduleInclude_4) \
  X(int32_t, ReportSchedulerScheduleInclude_5) \
  X(int32_t, ReportSchedulerSendReportEvery) \
  X(Real, ReportSchedulerSendReportEvery_2) \
  X(int32_t, ReportSchedulerSendReportEvery_3) \
  X(int32_t, ReportSchedulerSendReportEvery_4) \
  X(int32_t, ReportSchedulerSendReportEvery_5) \
  X(int32_t, ReportSchedulerSendReportOnDay) \
  X(int32_t, ReportSchedulerSendReportOnDay_2) \
  X(uint8_t, ReportSchedulerSendReportOnHou) \
  X(uint8_t, ReportSchedulerSendReportOnMin) \
  X(int32_t, ReportSchedulerSendReportOnXIs) \
  X(int32_t, ReportSchedulerSendReportToLis) \
  X(int32_t, ReportSchedulerSendReportToLis_2) \
  X(int32_t, ReportSchedulerUseCANBasedHour) \
  X(std::string, ServerIPXxxXxxXxxXxx) \
  X(std::string, ServerPassWord) \
  X(int32_t, ServerPortNo) \
  X(std::string, ServerURL) \
  X(std::string, ServerUsername) \
  X(int32_t, SoftImpactXYFaultON) \
  X(int32_t, SoftImpactZFaultON) \
  X(std::string, SpareText1) \
  X(std::string, SpareText2) \
  X(std::string, SpareText3) \
  X(std::string, SpareText4) \
  X(std::string, SpareText5) \
  X(int32_t, TeleMFaultON) \
  X(int32_t, UtcBiasMin) \
  X(std::string, VINNo) \
  X(std::string, VehicleModel) \
  X(int32_t, WDTFaultON) \
  X(int32_t, WiFiConfigured) \
  X(int32_t, WiFiFaultON) \
  X(std::string, WiFiPassword) \
  X(std::string, WiFiPassword2) \
  X(std::string, WiFiSSID) \
  X(std::string, WiFiSSID2) \
  X(uint16_t, WiFiSecurity) \
  X(uint16_t, WiFiSecurity2) \
  X(int32_t, WiFiTurnedON) \
  X(std::string, WiFiUsername) \
  X(std::string, WiFiUsername2) \
  X(std::string, Xds2ImpactDateOfFileEdit) \
  X(uint16_t, Xds2ImpactFlags) \
  X(int32_t, Xds2ImpactHornOffTime10MSIncrements) \
  X(int32_t, Xds2ImpactHornOn) \
  X(int32_t, Xds2ImpactHornOnTime10MSIncrements) \
  X(int32_t, Xds2ImpactLimpSpeedPriority4On) \
  X(int32_t, Xds2ImpactMaxSoftImpactEventsPerMin) \
  X(int32_t, Xds2ImpactSoftXYOn) \
  X(Real, Xds2ImpactSoftXYThreshold) \
  X(int32_t, Xds2ImpactSoftZOn) \
  X(Real, Xds2ImpactSoftZThreshold) \
  X(int32_t, Xds2ImpactXYOn) \
  X(int32_t, Xds2ImpactXYPlaneOrientation) \
  X(Real, Xds2ImpactXYThreshold) \
  X(Real, Xds2ImpactZCompensation) \
  X(int32_t, Xds2ImpactZOn) \
  X(Real, Xds2ImpactZThreshold)

#define TELEM_SINGLE_FIELDS(X) \
  X(int32_t, gTelem_BlockAddress, Module) \
  X(int32_t, gTelem_EcmManualTimeZone, Program) \
  X(int32_t, gTelem_EcmUseDaylightSaving, Module) \
  X(int32_t, gTelem_FeatureWord, Module) \
  X(int32_t, gTelem_HourMeterFlags, New) \
  X(int32_t, gTelem_ImpactEventCount, Module) \
  X(int32_t, gTelem_InitiateReFlashMode, Module) \
  X(int32_t, gTelem_ManualDstBiasMin, Program) \
  X(int32_t, gTelem_ManualUtcBiasMin, Program) \
  X(int32_t, gTelem_ProgramEcmClock, Program) \
  X(uint16_t, gTelem_Xds2ImpactFlagsWord, Module) \
  X(int32_t, gTelem_Xds2ImpactMaxSoftImpactEventsPerMin, New)
// clang-format on

// Second names of members: A(type, alias, member). The settings file names
// the seven CAN alarm switches, the coolant alarm threshold and the
// shut-down data-port choice by the labels they are printed under
// (CANAlarmsEngineCoolantLevelLow_2 ... _8, DataPortTessarinECMSelected);
// the telematics screens by what they mean. The nine productivity switches
// are the bits of the module's productivity word (ProductivityFlagBit0 ..
// 8, as the module decoder and the productivity dialog name them); the
// image encoder names them ...On and the settings file ...Enabled. The
// group number the module reports (AssignedGroupID, as the module decoder
// and the vehicle settings loader name it) is the one the vehicle identity
// dialog edits and the image carries (AssignedVehicleGroupNo). One field
// each. The module decoder's maintenance status word (MaintenanceStatusBits)
// is the file's MaintenanceStatus. The second impact faults of the BigQuill
// fault word (bits 14 and 15) are one switch each: READ and the fault-word
// packing name them ...FaultFlag2, the block encoder ...Fault2.
// A maintenance period's last reset date is one field: the module decoder
// works it out (...CalendarDate: the due date less the period), the image
// encoder adds the counter's days to it (...RefDate), the maintenance
// dialog sets it at a reset (...ResetDate).
// clang-format off
#define TELEM_ALIASES(A) \
  A(int32_t, CANAlarmsAirCleaner, CANAlarmsEngineCoolantLevelLow_2) \
  A(int32_t, CANAlarmsTransFluidLevelLow, CANAlarmsEngineCoolantLevelLow_3) \
  A(int32_t, CANAlarmsFuelLine, CANAlarmsEngineCoolantLevelLow_4) \
  A(int32_t, CANAlarmsBrakeFluidLow, CANAlarmsEngineCoolantLevelLow_5) \
  A(int32_t, CANAlarmsLPGPressureSensor, CANAlarmsEngineCoolantLevelLow_6) \
  A(int32_t, CANAlarmsEngineOilLevelLow, CANAlarmsEngineCoolantLevelLow_7) \
  A(Real, CANAlarmsCoolantLevelLowThre, CANAlarmsEngineCoolantLevelLow_8) \
  A(int32_t, DataPortShutDownECMSelected, DataPortTessarinECMSelected) \
  A(int32_t, AssignedGroupID, AssignedVehicleGroupNo) \
  A(int32_t, ProductivityEngineOffTimeOn, ProductivityFlagBit8) \
  A(int32_t, ProductivityEngineOffTimeEnabled, ProductivityFlagBit8) \
  A(int32_t, ProductivityEngineOnTimeOn, ProductivityFlagBit7) \
  A(int32_t, ProductivityEngineOnTimeEnabled, ProductivityFlagBit7) \
  A(int32_t, ProductivityEngineIdleTimeOn, ProductivityFlagBit6) \
  A(int32_t, ProductivityEngineAtIdleTimeEnabled, ProductivityFlagBit6) \
  A(int32_t, ProductivityAboveIdleTimeOn, ProductivityFlagBit5) \
  A(int32_t, ProductivityEngineAboveIdleTimeEnabled, ProductivityFlagBit5) \
  A(int32_t, ProductivityGearEngagedTimeOn, ProductivityFlagBit4) \
  A(int32_t, ProductivityTransmissionInGearTimeEnabled, ProductivityFlagBit4) \
  A(int32_t, ProductivityThrottleOpsOn, ProductivityFlagBit3) \
  A(int32_t, ProductivityThrottleOpsCounterEnabled, ProductivityFlagBit3) \
  A(int32_t, ProductivityGearChangesOn, ProductivityFlagBit2) \
  A(int32_t, ProductivityGearShiftCounterEnabled, ProductivityFlagBit2) \
  A(int32_t, ProductivityServiceBrakeOpsOn, ProductivityFlagBit1) \
  A(int32_t, ProductivityFootBrakeCounterEnabled, ProductivityFlagBit1) \
  A(int32_t, ProductivityMastOpsOn, ProductivityFlagBit0) \
  A(int32_t, ProductivityMastOpsCounterEnabled, ProductivityFlagBit0) \
  A(std::string, MaintenanceMonthlyCalendarDate, MaintenanceMonthlyResetDate) \
  A(std::string, MaintenanceMonthlyRefDate, MaintenanceMonthlyResetDate) \
  A(std::string, MaintenanceQuarterlyCalendarDate, MaintenanceQuarterlyResetDate) \
  A(std::string, MaintenanceQuarterlyRefDate, MaintenanceQuarterlyResetDate) \
  A(std::string, MaintenanceSemiAnnuallyCalendarDate, MaintenanceSemiAnnuallyResetDate) \
  A(std::string, MaintenanceSemiAnnuallyRefDate, MaintenanceSemiAnnuallyResetDate) \
  A(std::string, MaintenanceAnnuallyCalendarDate, MaintenanceAnnuallyResetDate) \
  A(std::string, MaintenanceAnnuallyRefDate, MaintenanceAnnuallyResetDate) \
  A(std::string, MaintenanceBienniallyCalendarDate, MaintenanceBienniallyResetDate) \
  A(std::string, MaintenanceBienniallyRefDate, MaintenanceBienniallyResetDate) \
  A(std::string, MaintenanceCustom1CalendarDate, MaintenanceCustom1ResetDate) \
  A(std::string, MaintenanceCustom1RefDate, MaintenanceCustom1ResetDate) \
  A(std::string, MaintenanceCustom2CalendarDate, MaintenanceCustom2ResetDate) \
  A(std::string, MaintenanceCustom2RefDate, MaintenanceCustom2ResetDate) \
  A(uint16_t, MaintenanceStatusBits, MaintenanceStatus) \
  A(int32_t, ImpactXYFault2, ImpactXYFaultFlag2) \
  A(int32_t, ImpactZFault2, ImpactZFaultFlag2)
// clang-format on

struct TelematicsSettings {
#define TELEM_MEMBER(type, name) type name{};
  TELEM_FIELDS(TELEM_MEMBER)
#undef TELEM_MEMBER
#define TELEM_ALIAS(type, alias, member) type& alias = member;
  TELEM_ALIASES(TELEM_ALIAS)
#undef TELEM_ALIAS

  TelematicsSettings() = default;
  TelematicsSettings(const TelematicsSettings& other) { *this = other; }
  TelematicsSettings& operator=(const TelematicsSettings& other) {
#define TELEM_ASSIGN(type, name) name = other.name;
    TELEM_FIELDS(TELEM_ASSIGN)
#undef TELEM_ASSIGN
    return *this;
  }
};

extern TelematicsSettings gTelemCur, gTelemNew;

// The APPS fault-group switch is one switch under three names: bit 8 of the
// fault-report word, FaultBit8, which READ unpacks and PROGRAM packs
// (option_flags.cpp), is what the main window's and the fault screens'
// APPS-group clear writes as gTelem_AppsFaultGroupON_New or
// gTelem_FaultReportBit8_New.
inline int32_t& gTelem_AppsFaultGroupON_New = gTelemNew.FaultBit8;
inline int32_t& gTelem_FaultReportBit8_New = gTelemNew.FaultBit8;
inline int32_t& gTelem_FaultReportBit8_Cur = gTelemCur.FaultBit8;

#define TELEM_EXTERN(type, name, side) extern type name;
TELEM_SINGLE_FIELDS(TELEM_EXTERN)
#undef TELEM_EXTERN
// The module clock's single-instance switches under the names the block
// encoder and decoder, the clock dialog and the impact dialog use: one
// set-clock request (consumed by PROGRAM, cleared by READ), one
// daylight-saving switch and one manual-zone switch.
extern int32_t& gTelem_ProgramClock;
extern int32_t& gTelem_EcmClockSetPending;
extern int32_t& gTelem_UseDaylightSaving;
extern int32_t& gTelem_ManualTimeZoneConfig;

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Telem_VisitFields(TelematicsSettings& s, V&& v) {
#define TELEM_VISIT(type, name) v(#name, s.name);
  TELEM_FIELDS(TELEM_VISIT)
#undef TELEM_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Telem_VisitSingleFields(V&& v) {
#define TELEM_VISIT(type, name, side) v(#name, name);
  TELEM_SINGLE_FIELDS(TELEM_VISIT)
#undef TELEM_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Telem_VisitSingleFieldSides(V&& v) {
#define TELEM_VISIT(type, name, side) v(#name, name, FieldSide::side);
  TELEM_SINGLE_FIELDS(TELEM_VISIT)
#undef TELEM_VISIT
}

// TelemFaultReport: the fault-report switches that the module reports in one
// 16-bit word. They are members of the telematics record like every other
// gTelem_ field (gTelem_Apps1FaultON_Cur is gTelemCur.Apps1FaultON); this
// list names the subset so that the speed-control reset, which clears them
// too, and the encoders walk the same fields.
// clang-format off
#define TELEM_FAULT_REPORT_FIELDS(X) \
  X(int32_t, FaultBit8) \
  X(int32_t, AppsAccuracyFaultON) \
  X(int32_t, Apps1FaultON) \
  X(int32_t, Apps2FaultON) \
  X(int32_t, Apps1And2FaultON) \
  X(int32_t, CAN1FaultON) \
  X(int32_t, CAN2FaultON)
// clang-format on

// The fault-report word as read (Current) and as rebuilt by the encoders (New).
extern uint16_t gFaultReportBits_Cur, gFaultReportBits_New;

// EcmClockTexts: the daylight-saving rule of the telematics module. All zero
// and empty until a module reply or the date/time dialog fills them; no reset
// writes them and the settings file does not carry them.
struct EcmClockTexts {
  int32_t DstStartMonth{};    // 1 to 12
  int32_t DstStartWeekday{};  // 1 = Sunday to 7 = Saturday
  int32_t DstStartWeek{};     // occurrence in the month 1 to 4, 5 = the last
  std::string DstStartTime;   // HH:MM:SS
  int32_t DstStartBias{};     // minutes, signed
  int32_t DstEndMonth{};
  int32_t DstEndWeekday{};
  int32_t DstEndWeek{};
  std::string DstEndTime;
  int32_t DstEndBias{};
};
extern EcmClockTexts gEcmClockTexts;
// The rule's fields by the names the telematics blocks use; they exist once.
inline int32_t& gTelem_DstStartMonth = gEcmClockTexts.DstStartMonth;
inline int32_t& gTelem_DstStartWeekday = gEcmClockTexts.DstStartWeekday;
inline int32_t& gTelem_DstStartWeek = gEcmClockTexts.DstStartWeek;
inline std::string& gTelem_DstStartTime = gEcmClockTexts.DstStartTime;
inline int32_t& gTelem_DstEndMonth = gEcmClockTexts.DstEndMonth;
inline int32_t& gTelem_DstEndWeekday = gEcmClockTexts.DstEndWeekday;
inline int32_t& gTelem_DstEndWeek = gEcmClockTexts.DstEndWeek;
inline std::string& gTelem_DstEndTime = gEcmClockTexts.DstEndTime;

// A date-time record in the platform's SYSTEMTIME layout: eight unsigned
// 16-bit fields.
struct PcClockDateTime {
  uint16_t wYear{}, wMonth{}, wDayOfWeek{}, wDay{};
  uint16_t wHour{}, wMinute{}, wSecond{}, wMilliseconds{};
};

// The PC's time-zone record in the platform's TIME_ZONE_INFORMATION layout
// (biases in minutes, names as texts).
struct PcClockTimeZone {
  int32_t Bias{};
  std::string StandardName;
  PcClockDateTime StandardDate;
  int32_t StandardBias{};
  std::string DaylightName;
  PcClockDateTime DaylightDate;
  int32_t DaylightBias{};
};

// The clock view of the module date/time dialog, one instance beside the
// telematics settings: the PC clock in UTC and local time, the chosen zone,
// and per row a date text (MM-DD-YYYY), a day name and a time text
// (HH:MM:SS), with biases in minutes and in hours.
struct PcClockView {
  PcClockDateTime Utc, Local, ZoneTime;
  PcClockTimeZone TimeZone;
  int32_t DstInUse{};
  std::string UtcDateText, UtcDayName, UtcTimeText;
  std::string DstDateText, DstDayName, DstTimeText;
  std::string StdDateText, StdDayName, StdTimeText;
  std::string LocalDateText, LocalDayName, LocalTimeText;
  std::string ZoneDateText, ZoneDayName, ZoneTimeText;
  int32_t DstBias{}, StdBias{}, LocalOffset{}, ZoneBias{};
  Real DstBiasHours{}, StdBiasHours{}, LocalOffsetHours{}, ZoneBiasHours{};
  int32_t ZoneIndex{};  // row 1 to 38 of the zone list
};
extern PcClockView gPcClock;
