// The tool following the digital-mode program: its UDP messages received, a pair line for each
// new pair worked, the antenna turned to each new DX grid, the QSOs logged to an ADIF file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/pair.h"
#include "digimode/receiver.h"
#include "rotator/line_channel.h"

namespace orvalgrid {

struct ListenOptions {
  rotator::Address address{std::string(digimode::kDefaultHost), digimode::kDefaultPort};
  std::optional<rotator::Address> turn;  // --rotate: the rotator daemon to turn
  std::optional<std::string> log;        // --log: the ADIF file the QSOs are appended to
};

// Listens until Ctrl+C (or SIGTERM). Whenever the program's DE or DX grid (or its DX call)
// changes, writes the DX call, a TAB and the pair's batch line (see PairLines: DE grid, DX grid,
// the results, "true centres" for grids not of six characters). Datagrams refused and turns
// that fail are said on err. Returns the exit status: 0, 1 when the port could not be opened or a
// QSO could not be written to the log.
int Listen(const ListenOptions& options, const PairOptions& pair, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
