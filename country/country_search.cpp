/*
 * Finds the country file and loads it, giving either the parsed file or a message to show. A file
 * named by the option comes first, then one named by the environment, then the first found in the
 * usual folders. Whichever is chosen is final: if it cannot be read, its message is returned and
 * no other file is tried.
 */
#include "country/country_search.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "calc/problem_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvalgrid::country {
namespace {

// A country file is some hundreds of kB: anything far larger is not one, and is not read.
constexpr std::uintmax_t kLargestCountryFile = 16 << 20;
// Tried in this order within a folder before the next folder is looked at; cty.csv comes first and
// has the DXCC numbers that cty.dat lacks.
constexpr const char* kFileNames[] = {"cty.csv", "cty.dat"};

// The folders searched when neither the option nor the environment names a file, in order.
std::vector<std::filesystem::path> CountryFolders() {
  std::vector<std::filesystem::path> folders;
#ifdef _WIN32
  // A variable set to nothing counts as unset, here and for the others, or the path would be
  // relative to the working directory.
  if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != '\0') {
    folders.push_back(std::filesystem::path(appData) / "Orvalgrid");
  }
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  // A length of MAX_PATH means that the path was cut off, and 0 that the call failed.
  if (length > 0 && length < MAX_PATH)
    folders.push_back(std::filesystem::path(program).parent_path());
#else
  // HOME is only the fallback: with XDG_DATA_HOME set, the folder below HOME is not searched.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    folders.push_back(std::filesystem::path(data) / "orvalgrid");
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folders.push_back(std::filesystem::path(home) / ".local/share/orvalgrid");
  }
  folders.emplace_back("/usr/share/hamradio-files");
#endif
  return folders;
}

std::variant<CountryFile, std::string> ReadCountryFile(const std::filesystem::path& path) {
  const std::string named = "country file " + Quoted(path.string());
  std::error_code error;
  // With an error code a missing file becomes a message instead of an exception. The size is
  // checked before any byte is read into memory.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return named + ": " + error.message();
  if (size > kLargestCountryFile) return named + ": larger than 16 MiB, not a country file";
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened leaves the stream failed without end of file.
  if (!in && !in.eof()) return named + ": cannot be read";
  try {
    return CountryFile::Read(bytes);
  } catch (const CountryFileError& e) {
    return named + ": " + e.what();
  }
}

}  // namespace

std::variant<CountryFile, std::string> LoadCountryFile(const std::optional<std::string>& option) {
  if (option) return ReadCountryFile(*option);
  if (const char* named = std::getenv("ORVALGRID_COUNTRY_FILE");
      named != nullptr && *named != '\0') {
    return ReadCountryFile(named);
  }
  for (const std::filesystem::path& folder : CountryFolders()) {
    for (const char* name : kFileNames) {
      std::error_code error;
      // A folder or file that is missing or cannot be examined gives false here, and the search
      // goes on.
      if (std::filesystem::is_regular_file(folder / name, error))
        return ReadCountryFile(folder / name);
    }
  }
  return std::string(
      "no country file found: give one with --country-file FILE or ORVALGRID_COUNTRY_FILE, put "
      "cty.csv into the user's data folder, or install hamradio-files");
}

}  // namespace orvalgrid::country
