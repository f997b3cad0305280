// Compiles a glibc locale into a private folder, so a test can run under it on a machine that
// has not generated it.
#pragma once

#include <string>

namespace orvalgrid::testing {

// The folder to give as LOCPATH, holding the locale `name` compiled from the source `source`
// (e.g. "de_DE") in UTF-8; empty if localedef failed. Built once per process.
std::string LocalePath(const std::string& source, const std::string& name);

}  // namespace orvalgrid::testing
