// The event-log header the event tests store and write: a company, facility,
// vehicle, group, settings version 1.2.3.4, VIN and model.
#pragma once

#include "events/event_records.h"

inline void SampleLog_Header() {
  EventLogHeader& h = gEventLogHeader;
  h = EventLogHeader{};
  h.CompanyName = "Acme Lifts";
  h.FacilityId = 4321;
  h.FacilityName = "North Yard";
  h.VehicleId = 77;
  h.GroupId = 3;
  h.SettingsVersion = {4, 3, 2, 1};
  h.Vin = "1FTXW43F";
  h.VehicleModel = "Reach 3000";
}
