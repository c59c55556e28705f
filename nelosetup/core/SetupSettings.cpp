/*
 * Builds connection parameters from the wizard's fields.
 */
#include "SetupSettings.h"

TSetupConnectionParams ZetVerbinding(const TSetupSettings& settings) {
    TSetupConnectionParams params;
    params.DatabaseName =
        settings.IPAddress.empty() ? settings.FileName : settings.IPAddress + ":" + settings.FileName;
    params.UserName = settings.Username;
    params.Password = settings.Password;
    params.CharSet = settings.Charset;
    params.UseUnicode = settings.Unicode;
    return params;
}
