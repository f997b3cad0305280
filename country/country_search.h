// Where the country file is found, and its bytes read: the first of the option's file, the
// environment's ORVALGRID_COUNTRY_FILE, one the user put in the user's data folder
// ($XDG_DATA_HOME/orvalgrid/ or ~/.local/share/orvalgrid/, %APPDATA%\Orvalgrid\), and the
// system's (/usr/share/hamradio-files/, beside the programs on Windows), cty.csv before cty.dat in
// each folder. The one part of the room that reads files: the tool and the windows share it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "country/country_file.h"

namespace orvalgrid::country {

// The file read, or the message that names the file that cannot be read, or says that none was
// found.
std::variant<CountryFile, std::string> LoadCountryFile(const std::optional<std::string>& option);

}  // namespace orvalgrid::country
