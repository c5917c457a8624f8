// The settings file's integrity key: read from the installation settings,
// where a missing key is added with the default that every installation
// shares (a file written by one installation opens in another only while
// both keep the same key).
#include "platform/sys/install_settings.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file_state.h"

#include "foundation/text_codecs.h"

namespace {

constexpr const char* kIntegrityKeySetting = "SettingsFileIntegrityKey";
constexpr const char* kIntegrityKeyDefault = "5A3C96E10F7B42D8A1C6E93B07F25D84C3E1970A6B5F28D4E09A17C3B86F4D21";

}  // namespace

std::string gIntegrityKeyText;

void SettingsFile_LoadIntegrityKey() {
  gIntegrityKeyText = Sys_Install_GetText(kIntegrityKeySetting, kIntegrityKeyDefault);
}

std::string SettingsFile_IntegrityKey() {
  if (gIntegrityKeyText.empty()) SettingsFile_LoadIntegrityKey();
  return Hex_To_Bytes(gIntegrityKeyText);
}
