// The tool following the digital-mode program: its UDP messages received, a pair line for each
// new pair worked, the antenna turned to each new DX grid, the QSOs logged to an ADIF file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/pair.h"
#include "digimode/listen_address.h"
#include "net/address.h"

namespace orvalgrid {

struct ListenOptions {
  net::Address address = digimode::DefaultListenAddress();
  std::optional<net::Address> turn;        // --rotate: the rotator daemon to turn
  std::optional<std::string> log;          // --log: the ADIF file the QSOs are appended to
  std::optional<std::string> countryFile;  // --country-file, for DX calls without a grid
};

// Listens until Ctrl+C (or SIGTERM, or SIGHUP), or until out can no longer be written; what has
// arrived by then is taken, and the QSOs held are written. Whenever the pair worked changes (the
// DX call, the DE or the DX grid, all three known), writes the DX call, a TAB and the pair's batch
// line (see PairLines: DE grid, DX grid, the results, "true centres" for grids not of six
// characters); a DX call whose grid is not known yet is placed at its country (the line's last
// field "country", the DX grid empty; see country::LoadCountryFile). Datagrams refused, turns that
// fail and QSOs not written as they came are said on err. Returns the exit status: 0, 1 when the
// port or the log could not be opened, a QSO could not be written to the log or a line to out.
int Listen(const ListenOptions& options, const PairOptions& pair, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
