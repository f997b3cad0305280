#include "tests/locale_builder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace orvalgrid::testing {
namespace {

// A folder of this process's own, removed when the process ends.
struct LocaleFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orvalgrid-locales-" + std::to_string(getpid()));
  std::map<std::string, std::string> built;
  ~LocaleFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string LocalePath(const std::string& source, const std::string& name) {
  static LocaleFolder folder;
  if (auto it = folder.built.find(name); it != folder.built.end()) return it->second;
  std::filesystem::create_directories(folder.path);
  const std::filesystem::path target = folder.path / name;
  const std::string command =
      "localedef -i " + source + " -f UTF-8 '" + target.string() + "' >/dev/null 2>&1";
  // localedef exits 1 on mere warnings with a usable result: only a missing result fails.
  [[maybe_unused]] const int status = std::system(command.c_str());
  return folder.built[name] = std::filesystem::exists(target) ? folder.path.string() : "";
}

}  // namespace orvalgrid::testing
